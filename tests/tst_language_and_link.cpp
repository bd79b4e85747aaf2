// The language switch as the user makes it (keyboard, list, typing) and the
// logo link.
#include "ui/main.h"
#include "ui/maker_link.h"
#include "ui/proportional_image.h"

#include "support/modal_dialogs.h"
#include "support/opened_pages.h"
#include "support/system_answers.h"
#include "support/tmpfs_mount.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

using namespace kestran;

namespace {

struct Row {
  QString language, profile, serviceName, tsId, serviceId, save, pickerTitle;
  // The name box's tool tip and what a screen reader tells of it.
  QString nameBytes;
};

const Row EnglishRow{"Language",
                     "Profile (1-99)",
                     "Service Name (Max. 11 Characters)",
                     "TS ID (1-9999)",
                     "Service ID (1-9999)",
                     "Save",
                     "Select USB disk",
                     QString::fromUtf8("The modulator reads 11 bytes of the name. A letter such as "
                                       "\"\xC3\xB1\" takes two of them, so a name with such "
                                       "letters holds fewer than 11.")};
const Row SpanishRow{
    "Idioma",
    "Perfil (1-99)",
    "Nombre del servicio (Max. 11 Caracteres)",
    "TS ID (1-9999)",
    "ID del servicio (1-9999)",
    "Guardar",
    "Seleccionar unidad USB",
    QString::fromUtf8("El modulador lee 11 bytes del nombre. Una letra como "
                      "\xC2\xAB\xC3\xB1\xC2\xBB ocupa dos de ellos, as\xC3\xAD que "
                      "un nombre con esas letras tiene menos de 11.")};

}  // namespace

class TestLanguageAndLink : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsInEnglish();
  void keyboardSwitchesToSpanishAndBack();
  void listClickSwitchesToSpanish();
  void openListIsTheListOfAnEditableBox();
  void switchingLeavesParametersAndMemoEditsAlone();
  void typedTextThatIsNoItemChangesNothing();
  void typedItemTextChoosesThatItem();
  void verifyMessageFollowsTheLanguage();
  void saveFailureBoxFollowsTheLanguage();
  void qtOwnTextsFollowTheLanguage();

  void logoPressOpensTheMakerPage_data();
  void logoPressOpensTheMakerPage();
  void doubleClickOpensTwice();
  void pointerIsAHandOverTheZoneOnly_data();
  void pointerIsAHandOverTheZoneOnly();

 private:
  QLabel *caption(const char *name) const {
    return window_.control<QLabel>(QString::fromLatin1(name));
  }
  QComboBox *languageBox() const { return window_.languageBox(); }
  void verifyRow(const Row &row, bool spanishMemo);
  // Presses Save with Cancel as the picker's answer, and gives the title
  // the picker had.
  QString shownPickerTitle();
  // Opens a combo box's list, records how it looks and closes it again.
  void pictureOfOpenList(QComboBox *box, QImage *picture, QStringList *traits);
  QStringList qtTextsSeen();

  WindowDriver window_;
};

void TestLanguageAndLink::init() { QVERIFY(window_.open()); }

void TestLanguageAndLink::cleanup() { window_.close(); }

void TestLanguageAndLink::verifyRow(const Row &row, bool spanishMemo) {
  QCOMPARE(caption("LIdioma")->text(), row.language);
  QCOMPARE(caption("LProfile")->text(), row.profile);
  QCOMPARE(caption("LserviceName")->text(), row.serviceName);
  QCOMPARE(caption("LTSID")->text(), row.tsId);
  QCOMPARE(caption("LServiceID")->text(), row.serviceId);
  QCOMPARE(window_.saveButton()->text(), row.save);
  // A longer caption makes its label wider.
  QLabel *name = caption("LserviceName");
  QVERIFY(name->width() >= name->sizeHint().width());
  // The caption keeps its "11 Characters"; the box says what they count.
  auto *nameBox = window_.control<QLineEdit>(QStringLiteral("SNAME"));
  QVERIFY(nameBox);
  QCOMPARE(nameBox->toolTip(), row.nameBytes);
  QAccessibleInterface *told = QAccessible::queryAccessibleInterface(nameBox);
  QVERIFY(told);
  QCOMPARE(told->text(QAccessible::Description), row.nameBytes);
  QCOMPARE(told->text(QAccessible::Name), row.serviceName);
  QCOMPARE(languageBox()->count(), 2);
  QCOMPARE(languageBox()->itemText(0), QStringLiteral("English"));
  QCOMPARE(languageBox()->itemText(1), QString::fromUtf8("Español"));
  QCOMPARE(languageBox()->currentIndex(), spanishMemo ? 1 : 0);
  QCOMPARE(window_.spanishMemo()->isVisible(), spanishMemo);
  QCOMPARE(window_.englishMemo()->isVisible(), !spanishMemo);
  QCOMPARE(shownPickerTitle(), row.pickerTitle);
}

QString TestLanguageAndLink::shownPickerTitle() {
  const qsizetype before = window_.pickers().size();
  window_.cancelPicker();
  window_.clickSave();
  const auto pickers = window_.pickers();
  if (pickers.size() != before + 1 || !window_.dialogMismatches().isEmpty())
    return QStringLiteral("<no picker shown>");
  return pickers.last().title;
}

void TestLanguageAndLink::startsInEnglish() { verifyRow(EnglishRow, false); }

void TestLanguageAndLink::keyboardSwitchesToSpanishAndBack() {
  window_.chooseLanguage(1);
  verifyRow(SpanishRow, true);
  QCOMPARE(window_.spanishMemo()->geometry(), QRect(1, 1, 388, 438));
  window_.chooseLanguage(0);
  verifyRow(EnglishRow, false);
}

void TestLanguageAndLink::listClickSwitchesToSpanish() {
  QComboBox *box = languageBox();
  box->showPopup();
  QAbstractItemView *list = box->view();
  QTRY_VERIFY(list->isVisible());
  const QRect item = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
  QTRY_VERIFY(!list->isVisible());
  verifyRow(SpanishRow, true);
}

void TestLanguageAndLink::pictureOfOpenList(QComboBox *box, QImage *picture, QStringList *traits) {
  box->showPopup();
  QAbstractItemView *list = box->view();
  QTRY_VERIFY(list->isVisible());
  auto *frame = qobject_cast<QFrame *>(list->parentWidget());
  QVERIFY(frame);
  *picture = frame->grab().toImage();
  *traits << QStringLiteral("size %1x%2").arg(frame->width()).arg(frame->height())
          << QStringLiteral("frame %1 %2").arg(frame->frameStyle()).arg(frame->lineWidth())
          << QStringLiteral("delegate %1").arg(box->itemDelegate()->metaObject()->className())
          << QStringLiteral("scroll bars %1 %2")
                 .arg(list->horizontalScrollBarPolicy())
                 .arg(list->verticalScrollBarPolicy())
          << QStringLiteral("tracking %1").arg(list->hasMouseTracking());
  box->hidePopup();
  QTRY_VERIFY(!list->isVisible());
}

void TestLanguageAndLink::openListIsTheListOfAnEditableBox() {
  // The language box is given its line edit directly, so that its list is
  // built only when first opened. Open, the list must be the one Qt gives a
  // box made editable the usual way, with the same size, font and items.
  QComboBox *language = languageBox();
  QVERIFY(language->isEditable());
  QWidget host;
  auto *usual = new QComboBox(&host);
  usual->setFont(language->font());
  usual->setPalette(language->palette());
  usual->setGeometry(QRect(QPoint(0, 0), language->size()));
  usual->setEditable(true);
  usual->setInsertPolicy(language->insertPolicy());
  usual->setCompleter(nullptr);
  for (int item = 0; item < language->count(); ++item) usual->addItem(language->itemText(item));
  usual->setCurrentIndex(language->currentIndex());
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));

  QImage languageList, usualList;
  QStringList languageTraits, usualTraits;
  pictureOfOpenList(language, &languageList, &languageTraits);
  if (QTest::currentTestFailed()) return;
  pictureOfOpenList(usual, &usualList, &usualTraits);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(languageTraits, usualTraits);
  QCOMPARE(languageList, usualList);
}

void TestLanguageAndLink::switchingLeavesParametersAndMemoEditsAlone() {
  const QList<QLineEdit *> boxes{window_.profileBox(), window_.nameBox(), window_.tsIdBox(),
                                 window_.serviceIdBox()};
  QStringList before;
  for (QLineEdit *edit : boxes) {
    edit->setText(edit->text() + "7");
    before << edit->text();
  }
  QPlainTextEdit *english = window_.englishMemo();
  english->appendPlainText(QStringLiteral("Note: channel 42 on site B"));
  const QString memoText = english->toPlainText();

  window_.chooseLanguage(1);
  window_.chooseLanguage(0);

  QStringList after;
  for (const QLineEdit *edit : boxes) after << edit->text();
  QCOMPARE(after, before);
  QCOMPARE(english->toPlainText(), memoText);
  QVERIFY(english->isVisible());
}

void TestLanguageAndLink::typedTextThatIsNoItemChangesNothing() {
  window_.chooseLanguage(1);
  QLineEdit *typing = languageBox()->lineEdit();
  typing->selectAll();
  QTest::keyClicks(typing, QStringLiteral("Fran"));
  QCOMPARE(typing->text(), QStringLiteral("Fran"));
  QCOMPARE(languageBox()->currentIndex(), -1);
  // Still Spanish everywhere but the selection.
  QCOMPARE(caption("LIdioma")->text(), SpanishRow.language);
  QCOMPARE(window_.saveButton()->text(), SpanishRow.save);
  QVERIFY(window_.spanishMemo()->isVisible());
  QVERIFY(!window_.englishMemo()->isVisible());
  QCOMPARE(shownPickerTitle(), SpanishRow.pickerTitle);
}

void TestLanguageAndLink::typedItemTextChoosesThatItem() {
  QLineEdit *typing = languageBox()->lineEdit();
  languageBox()->setFocus(Qt::TabFocusReason);
  typing->selectAll();
  WindowDriver::typeKeys(typing, QString::fromUtf8("Español"));
  verifyRow(SpanishRow, true);
  QCOMPARE(typing->text(), QString::fromUtf8("Español"));
}

void TestLanguageAndLink::verifyMessageFollowsTheLanguage() {
  window_.serviceIdBox()->setText(QString());

  window_.chooseLanguage(1);
  window_.answerMessage();
  window_.clickSave();
  QCOMPARE(window_.messages().value(0).text, QString::fromUtf8("Verificar parámetros"));

  // A typed text that is no item: the message keeps the language last applied.
  languageBox()->lineEdit()->selectAll();
  QTest::keyClicks(languageBox()->lineEdit(), QStringLiteral("xx"));
  QCOMPARE(languageBox()->currentIndex(), -1);
  window_.answerMessage();
  window_.clickSave();
  QCOMPARE(window_.messages().value(1).text, QString::fromUtf8("Verificar parámetros"));

  languageBox()->lineEdit()->selectAll();
  QTest::keyClicks(languageBox()->lineEdit(), QStringLiteral("English"));
  window_.answerMessage();
  window_.clickSave();
  QCOMPARE(window_.messages().value(2).text, QStringLiteral("Verify parameters"));
  QCOMPARE(window_.messages().size(), 3);
  QCOMPARE(window_.dialogMismatches(), QStringList());
}

void TestLanguageAndLink::saveFailureBoxFollowsTheLanguage() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  window_.chooseLanguage(1);

  window_.answerPicker(stick.path());
  window_.answerMessage();
  window_.clickSavePrinting();  // the three error lines are checked elsewhere

  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(window_.pickers().value(0).title, SpanishRow.pickerTitle);
  const auto failure = window_.messages().value(0);
  QCOMPARE(failure.text.section(QLatin1Char('\n'), 0, 0),
           QString::fromUtf8("No se han podido guardar estos archivos de parámetros:"));
  // Each file's line too, with the error number kept for support (Wine
  // reports the read-only stick as access denied).
  QCOMPARE(failure.text.section(QLatin1Char('\n'), 1, 1),
           writeProtectedErrorNumber() == 150
               ? QString::fromUtf8(
                     "ProgName.txt: no escrito: La memoria está protegida contra escritura. "
                     "(error 150)")
               : QString::fromUtf8(
                     "ProgName.txt: no escrito: La memoria no permite escribir este archivo. "
                     "(error 5)"));
  QVERIFY(failure.informativeText.startsWith(QString::fromUtf8("La memoria USB")));
}

// What Qt itself writes on the message box's button and in the picker (its
// title, accept and cancel buttons, the "Look in:" label, the side bar's
// entry for the computer, the Type column's word for a folder), as the user
// meets them in the real dialogs.
QStringList TestLanguageAndLink::qtTextsSeen() {
  QLineEdit *serviceId = window_.serviceIdBox();
  const QString kept = serviceId->text();
  QStringList seen;

  window_.dialogs().expect([&seen](QWidget *dialog) {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    QVERIFY(box);
    seen << box->button(QMessageBox::Ok)->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  serviceId->setText(QString());  // unreadable: the save stops at a message
  window_.clickSave();
  serviceId->setText(kept);

  window_.dialogs().expect([&seen](QWidget *dialog) {
    auto *picker = qobject_cast<QFileDialog *>(dialog);
    QVERIFY(picker);
    seen << picker->windowTitle() << picker->labelText(QFileDialog::Accept)
         << picker->labelText(QFileDialog::Reject) << picker->labelText(QFileDialog::LookIn);
    // The side bar's entries have no accessor of their own.
    auto *sideBar = picker->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
    QVERIFY(sideBar);
    seen << sideBar->model()->index(0, 0).data().toString();
    // What its Type column says of a folder.
    seen << picker->iconProvider()->type(QFileInfo(QDir::tempPath()));
    QTest::keyClick(picker, Qt::Key_Escape);
  });
  window_.clickSave();
  if (!window_.dialogMismatches().isEmpty()) return window_.dialogMismatches();
  return seen;
}

void TestLanguageAndLink::qtOwnTextsFollowTheLanguage() {
  const PickerPlaceWords englishPlaces = qtPickerPlaceWords(QLocale::English);
  const PickerPlaceWords spanishPlaces = qtPickerPlaceWords(QLocale::Spanish);
  const QStringList english{"OK",       EnglishRow.pickerTitle, "&Choose",           "Cancel",
                            "Look in:", englishPlaces.computer, englishPlaces.folder};
  const QStringList spanish{"Aceptar", SpanishRow.pickerTitle, "&Seleccionar",      "Cancelar",
                            "Ver en:", spanishPlaces.computer, spanishPlaces.folder};
  QCOMPARE(qtTextsSeen(), english);
  window_.chooseLanguage(1);
  QCOMPARE(qtTextsSeen(), spanish);
  window_.chooseLanguage(0);
  QCOMPARE(qtTextsSeen(), english);
}

void TestLanguageAndLink::logoPressOpensTheMakerPage_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("x");  // in the control's device pixels
  QTest::addColumn<int>("opened");

  QTest::newRow("left at 15") << int(Qt::LeftButton) << 15 << 0;
  QTest::newRow("left at 16") << int(Qt::LeftButton) << 16 << 1;
  QTest::newRow("left at 80") << int(Qt::LeftButton) << 80 << 1;
  QTest::newRow("left at 151") << int(Qt::LeftButton) << 151 << 1;
  QTest::newRow("left at 152, logo still drawn") << int(Qt::LeftButton) << 152 << 0;
  QTest::newRow("left at 160") << int(Qt::LeftButton) << 160 << 0;
  QTest::newRow("right in the zone") << int(Qt::RightButton) << 80 << 0;
  QTest::newRow("middle in the zone") << int(Qt::MiddleButton) << 80 << 0;
}

void TestLanguageAndLink::logoPressOpensTheMakerPage() {
  // Also registered with QT_SCALE_FACTOR=1.25 (a 120 dpi screen), where the
  // zone is the same device pixels but fewer logical ones.
  QFETCH(int, button);
  QFETCH(int, x);
  QFETCH(int, opened);
  OpenedPages pages(window_.window());
  ProportionalImage *logo = window_.logo();
  // Events carry logical pixels: press at the first logical pixel that falls
  // on device pixel x, and check that it does.
  const qreal ratio = logo->devicePixelRatioF();
  const int logicalX = qCeil(x / ratio - 1e-9);
  QCOMPARE(qFloor(logicalX * ratio), x);
  QTest::mousePress(logo, Qt::MouseButton(button), Qt::NoModifier, QPoint(logicalX, 20));
  // The page opens on the press, not the release.
  QCOMPARE(pages.pages.size(), opened);
  QTest::mouseRelease(logo, Qt::MouseButton(button), Qt::NoModifier, QPoint(logicalX, 20));
  QCOMPARE(pages.pages.size(), opened);
  if (opened) QCOMPARE(pages.pages.first(), QUrl(QStringLiteral("https://kestran.example/")));
}

void TestLanguageAndLink::doubleClickOpensTwice() {
  OpenedPages pages(window_.window());
  // A widget sees a double click as press, release, double-click, release;
  // QTest::mouseDClick sends only the last two.
  ProportionalImage *logo = window_.logo();
  QTest::mouseClick(logo, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
  QTest::mouseDClick(logo, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
  QCOMPARE(pages.pages.size(), 2);
  // Qt still counts the left button as held after QTest's double click, and
  // would take the next test's moves for a drag: let it go, as a user does.
  QTest::mouseRelease(logo, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
  QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
  QCOMPARE(pages.pages.size(), 2);
}

void TestLanguageAndLink::pointerIsAHandOverTheZoneOnly_data() {
  QTest::addColumn<int>("x");  // in the control's device pixels
  QTest::addColumn<bool>("hand");

  QTest::newRow("at 15") << 15 << false;
  QTest::newRow("at 16") << 16 << true;
  QTest::newRow("at 80") << 80 << true;
  QTest::newRow("at 151") << 151 << true;
  QTest::newRow("at 152, logo still drawn") << 152 << false;
}

void TestLanguageAndLink::pointerIsAHandOverTheZoneOnly() {
  // Also registered with QT_SCALE_FACTOR=1.25, as the press is.
  QFETCH(int, x);
  QFETCH(bool, hand);
  ProportionalImage *logo = window_.logo();
  const qreal ratio = logo->devicePixelRatioF();
  // Events carry logical pixels: the first logical pixel on device pixel x.
  const auto moveTo = [&](int deviceX) {
    const int logicalX = qCeil(deviceX / ratio - 1e-9);
    QCOMPARE(qFloor(logicalX * ratio), deviceX);
    QTest::mouseMove(logo, QPoint(logicalX, 20));
  };
  // From the other side of the band's edge first, so that the move has to
  // change the pointer either way.
  moveTo(hand ? 0 : 80);
  QCOMPARE(logo->cursor().shape(), hand ? Qt::ArrowCursor : Qt::PointingHandCursor);
  moveTo(x);
  QCOMPARE(logo->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QTEST_MAIN(TestLanguageAndLink)
#include "tst_language_and_link.moc"
