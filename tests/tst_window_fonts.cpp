// The window with the usual desktop fonts from 9 to 14 points, in both
// languages: every caption and every message of the status strip shows
// whole (judged by the ink its letters put down), the captions are as large
// as the boxes' text, nothing lies on anything else, and at a font the
// design has room for, every control stays where the design puts it.
#include "ui/main.h"
#include "ui/save_status_strip.h"

#include "core/stick/save_outcome.h"
#include "support/label_ink.h"
#include "support/strip_link.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

using kestran::EjectOutcome;
using kestran::EjectResult;

namespace {

// The design's left and top of every control in the left panel.
const QList<QPair<QString, QPoint>> DesignPlaces = {
    {"LIdioma", {14, 13}},     {"Cbidioma", {14, 32}},      {"LProfile", {14, 70}},
    {"Eprofile", {14, 90}},    {"ProfileUpdown", {96, 90}}, {"LserviceName", {13, 128}},
    {"SNAME", {13, 147}},      {"LTSID", {14, 186}},        {"ETSID", {14, 205}},
    {"LServiceID", {13, 247}}, {"ServiceId", {14, 262}},    {"Bsave", {13, 307}},
    {"Image1", {1, 373}},      {"StaticText1", {1, 422}},
};

// A stick mounted where a long label puts it: the strip has to shorten it.
const QString LongRoot =
    QStringLiteral("/media/technician/KESTRAN HEAD-END STICK 2026 SPARE NUMBER 2");

struct StripMessage {
  QString english;
  QString spanish;
};

}  // namespace

class TestWindowFonts : public QObject {
  Q_OBJECT

 private slots:
  void fitsTheFont_data();
  void fitsTheFont();
  void followsAFontChangeWhileOpen();

 private:
  void verifyColumn(const WindowDriver &window, bool keepsDesign);
  void verifyStrip(const WindowDriver &window, const StripMessage &start, const StripMessage &end,
                   bool spanish);
};

void TestWindowFonts::fitsTheFont_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("pointSize");
  QTest::addColumn<bool>("keepsDesign");

  // Debian's usual desktop fonts (script/bootstrap installs them), at the
  // sizes desktops offer. DejaVu Sans is the widest: at 9 points its Spanish
  // service name caption needs a second line, so the column moves.
  for (const QString family : {"DejaVu Sans", "Noto Sans", "Cantarell", "Liberation Sans"}) {
    for (int size : {9, 10, 11, 12, 14}) {
      const bool keepsDesign = size == 9 && family != QStringLiteral("DejaVu Sans");
      QTest::addRow("%s %d", qPrintable(family), size) << family << size << keepsDesign;
    }
  }
}

void TestWindowFonts::fitsTheFont() {
  QFETCH(QString, family);
  QFETCH(int, pointSize);
  QFETCH(bool, keepsDesign);
  const QFont font(family, pointSize);
  if (QFontInfo(font).family() != family) QSKIP(qPrintable(family + " is not installed"));
  const QFont before = QApplication::font();
  QApplication::setFont(font);
  const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
  WindowDriver window;
  QVERIFY(window.open());

  verifyColumn(window, keepsDesign);
  if (QTest::currentTestFailed()) return;
  verifyStrip(window, {"Saved and checked: ", "Guardado y comprobado: "},
              {"Not ejected: ", "No expulsada: "}, false);
  if (QTest::currentTestFailed()) return;
  window.chooseLanguage(1);
  if (QTest::currentTestFailed()) return;
  verifyColumn(window, keepsDesign);
  if (QTest::currentTestFailed()) return;
  verifyStrip(window, {"Saved and checked: ", "Guardado y comprobado: "},
              {"Not ejected: ", "No expulsada: "}, true);
}

void TestWindowFonts::followsAFontChangeWhileOpen() {
  // The desktop's font setting changed with the window open.
  const QFont before = QApplication::font();
  const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
  WindowDriver driver;
  QVERIFY(driver.open());
  const TForm1 &window = *driver.window();
  const QSize designSize = window.size();
  QPushButton *save = driver.saveButton();
  const QPoint designSave = save->pos();

  // Qt hands a new application font to the widgets from its event loop.
  QApplication::setFont(QFont(QStringLiteral("Noto Sans"), 14));
  QTRY_COMPARE(QFontInfo(window.font()).pointSize(), 14);
  verifyColumn(driver, false);
  if (QTest::currentTestFailed()) return;
  QVERIFY2(window.height() > designSize.height(), "the window did not grow for 14 points");
  QCOMPARE(window.width(), designSize.width());

  // Back to the usual font, the design's places come back.
  QApplication::setFont(before);
  QTRY_COMPARE(window.size(), designSize);
  QCOMPARE(save->pos(), designSave);
}

void TestWindowFonts::verifyColumn(const WindowDriver &window, bool keepsDesign) {
  auto *panel = window.control<QFrame>(QStringLiteral("Panel2"));
  const QRect inside = panel->contentsRect();
  const QFontInfo boxText(window.nameBox()->font());
  QList<QWidget *> controls;
  for (const auto &[name, place] : DesignPlaces) {
    QWidget *control = window.control<QWidget>(name);
    QVERIFY2(control->parentWidget() == panel, qPrintable(name + " is not in the left panel"));
    if (keepsDesign) QCOMPARE(control->pos(), place);
    // Columns keep their left edges whatever the font.
    QCOMPARE(control->x(), place.x());
    controls << control;
    QVERIFY2(inside.contains(control->geometry()), qPrintable(name + " runs out of the panel"));
    auto *label = qobject_cast<QLabel *>(control);
    if (label && label != window.strip()) {
      QVERIFY2(textShowsWhole(label), qPrintable(name));
      QCOMPARE(QFontInfo(label->font()).pointSizeF(), boxText.pointSizeF());
    } else if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control) ||
               qobject_cast<QPushButton *>(control)) {
      QVERIFY2(control->height() >= control->sizeHint().height(),
               qPrintable(name + " is lower than its font needs"));
    }
  }
  QComboBox *language = window.languageBox();
  QVERIFY2(language->width() >= language->sizeHint().width(), "the language list cuts its items");
  QCOMPARE(window.profileSpinner()->height(), window.profileBox()->height());
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j)
      QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
               qPrintable(controls[i]->objectName() + " overlaps " + controls[j]->objectName()));
  // The panels and the memos reach the window's bottom edge.
  QCOMPARE(panel->height(), window.window()->height());
  QCOMPARE(window.control<QFrame>(QStringLiteral("Panel1"))->height(), window.window()->height());
}

void TestWindowFonts::verifyStrip(const WindowDriver &window, const StripMessage &start,
                                  const StripMessage &end, bool spanish) {
  QLabel *strip = window.strip();
  kestran::SaveStatusStrip *status = window.saveStatus();
  const QString link = spanish ? QStringLiteral("Expulsar") : QStringLiteral("Eject");
  const int height = strip->height();
  // The longest messages of each kind: a long root with the link, the busy
  // answer with the link, a long reason from the system with the link.
  int presses = 0;
  status->setDriveOperations([](const std::filesystem::path &) { return true; },
                             [&presses](const std::filesystem::path &) {
                               return ++presses == 1
                                          ? EjectOutcome{EjectResult::Busy, {}}
                                          : EjectOutcome{EjectResult::Failed,
                                                         "Unable to eject: the device is still "
                                                         "in use by another program"};
                             });
  // The widest values a receipt holds, and a stick with no label named by
  // its long folder: every word of it shows whole, on as many lines as it
  // takes, and the controls make room for it.
  kestran::SavedSet widest;
  widest.contents = {"WWWWWWWWWWW", "9999", "9999"};
  status->showSaved(kestran::describeSave(kestran::SaveReport(), LongRoot.toStdString(),
                                          kestran::StickFormat(), widest));
  QTRY_VERIFY(!status->isAsking());
  const QString receipt =
      (spanish ? start.spanish : start.english) +
      QString::fromUtf8("WWWWWWWWWWW · SID 9999 · TS ID 9999 %1 ").arg(spanish ? "en" : "on") +
      QFileInfo(LongRoot).fileName();
  QCOMPARE(stripText(strip).remove(QChar(0x200B)), receipt + QLatin1Char(' ') + link);
  QVERIFY(stripFits(strip));
  QCOMPARE(strip->toolTip(), QDir::toNativeSeparators(LongRoot));
  verifyColumn(window, false);
  if (QTest::currentTestFailed()) return;
  const int receiptHeight = strip->height();

  QVERIFY(clickStripLink(strip));
  QTRY_VERIFY(!status->isAsking());
  QCOMPARE(stripText(strip), spanish ? QStringLiteral("Archivo abierto en la memoria. Expulsar")
                                     : QStringLiteral("A file on the USB disk is open. Eject"));
  QVERIFY(stripFits(strip));

  QVERIFY(clickStripLink(strip));
  QTRY_VERIFY(!status->isAsking());
  QVERIFY2(stripText(strip).startsWith(spanish ? end.spanish : end.english),
           qPrintable(stripText(strip)));
  QVERIFY2(stripText(strip).endsWith(QLatin1Char(' ') + link), qPrintable(stripText(strip)));
  QVERIFY(stripFits(strip));
  // The strip is as tall as its longest message: it never jumped, but for
  // the receipt, which may take more lines than any other message.
  QCOMPARE(strip->height(), height);
  QVERIFY(receiptHeight >= height);
  status->clear();
}

QTEST_MAIN(TestWindowFonts)
#include "tst_window_fonts.moc"
