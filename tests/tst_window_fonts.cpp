// The window with the usual desktop fonts, in both languages: every caption
// whole inside its panel, every box as tall as its font needs, nothing on top
// of anything else, and every control where the design puts it.
#include "ui/main.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// The design's left and top of every control in the left panel.
const QList<QPair<QString, QPoint>> DesignPlaces = {
    {"LIdioma", {14, 13}},   {"Cbidioma", {14, 32}},     {"LProfile", {14, 70}},
    {"Eprofile", {14, 90}},  {"ProfileUpdown", {96, 90}}, {"LserviceName", {13, 128}},
    {"SNAME", {13, 147}},    {"LTSID", {14, 186}},       {"ETSID", {14, 205}},
    {"LServiceID", {13, 247}}, {"ServiceId", {14, 262}}, {"Bsave", {13, 307}},
    {"Image1", {1, 373}},    {"StaticText1", {1, 422}},
};

}  // namespace

class TestWindowFonts : public QObject {
  Q_OBJECT

 private slots:
  void fitsTheFont_data();
  void fitsTheFont();

 private:
  void verifyLayout(TForm1 *window, const QString &language);
};

void TestWindowFonts::fitsTheFont_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("pointSize");

  // DejaVu Sans comes with the set-up; the others are Debian's usual desktop
  // fonts (script/bootstrap installs them for these tests).
  QTest::newRow("DejaVu Sans 9") << "DejaVu Sans" << 9;
  QTest::newRow("DejaVu Sans 10") << "DejaVu Sans" << 10;
  QTest::newRow("Noto Sans 10") << "Noto Sans" << 10;
  QTest::newRow("Cantarell 11") << "Cantarell" << 11;
  QTest::newRow("Liberation Sans 9") << "Liberation Sans" << 9;
  QTest::newRow("Liberation Sans 11") << "Liberation Sans" << 11;
}

void TestWindowFonts::fitsTheFont() {
  QFETCH(QString, family);
  QFETCH(int, pointSize);
  const QFont font(family, pointSize);
  if (QFontInfo(font).family() != family) QSKIP(qPrintable(family + " is not installed"));
  const QFont before = QApplication::font();
  QApplication::setFont(font);
  auto *window = new TForm1;
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));

  verifyLayout(window, QStringLiteral("English"));
  auto *language = window->findChild<QComboBox *>(QStringLiteral("Cbidioma"));
  language->setFocus(Qt::TabFocusReason);
  QTest::keyClick(language, Qt::Key_Down);
  QCOMPARE(language->currentIndex(), 1);
  verifyLayout(window, QStringLiteral("Spanish"));

  delete window;
  QApplication::setFont(before);
}

void TestWindowFonts::verifyLayout(TForm1 *window, const QString &language) {
  auto *panel = window->findChild<QFrame *>(QStringLiteral("Panel2"));
  const QRect inside = panel->contentsRect();
  QList<QWidget *> controls;
  for (const auto &[name, place] : DesignPlaces) {
    auto *control = panel->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->pos(), place);
    controls << control;
    const QString what = language + QLatin1Char(' ') + name;
    auto *label = qobject_cast<QLabel *>(control);
    if (label && !label->text().isEmpty()) {
      // The whole caption shows, inside the panel.
      QVERIFY2(label->width() >= label->sizeHint().width() &&
                   label->height() >= label->sizeHint().height(),
               qPrintable(what + " is smaller than its caption"));
      QVERIFY2(inside.contains(label->geometry()), qPrintable(what + " runs out of the panel"));
    } else if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)) {
      QVERIFY2(control->height() >= control->sizeHint().height(),
               qPrintable(what + " is lower than its font needs"));
    }
  }
  QCOMPARE(panel->findChild<QWidget *>("ProfileUpdown")->height(),
           panel->findChild<QWidget *>("Eprofile")->height());
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j)
      QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
               qPrintable(language + ": " + controls[i]->objectName() + " overlaps " +
                          controls[j]->objectName()));
}

QTEST_MAIN(TestWindowFonts)
#include "tst_window_fonts.moc"
