// The language switch as the user makes it (keyboard, list, typing) and the
// logo link.
#include "ui/main.h"
#include "ui/maker_link.h"
#include "ui/proportional_image.h"

#include "support/modal_dialogs.h"
#include "support/stdout_capture.h"
#include "support/tmpfs_mount.h"

#include <QtTest>
#include <QtWidgets>

#ifdef Q_OS_WIN
#include <windows.h>

#include "platform/windows/shell_open.h"
#endif

namespace {

struct Row {
  QString language, profile, serviceName, tsId, serviceId, save, pickerTitle;
};

const Row EnglishRow{"Language", "Profile (1-99)", "Service Name (Max. 11 Characters)",
                     "TS ID (1-9999)", "Service ID (1-9999)", "Save", "Select USB disk"};
const Row SpanishRow{"Idioma",           "Perfil (1-99)", "Nombre del servicio (Max. 11 Caracteres)",
                     "TS ID (1-9999)",   "ID del servicio (1-9999)", "Guardar",
                     "Seleccionar unidad USB"};

}  // namespace

// Records the pages the logo asks the system to open, in place of the system:
// on Windows the shell call (whose other arguments it checks), elsewhere the
// desktop's handler for https links.
class OpenedPages : public QObject {
  Q_OBJECT

 public:
  explicit OpenedPages(QWidget *window) {
#ifdef Q_OS_WIN
    expectedOwner_ = reinterpret_cast<void *>(window->winId());
    current_ = this;
    kestran::shellExecuteForMakerPage = &OpenedPages::shellExecute;
#else
    Q_UNUSED(window);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
#endif
  }
  ~OpenedPages() override {
#ifdef Q_OS_WIN
    kestran::shellExecuteForMakerPage = systemCall_;
    current_ = nullptr;
#else
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
#endif
  }

  QList<QUrl> pages;

 public slots:
  void open(const QUrl &url) { pages << url; }

#ifdef Q_OS_WIN
 private:
  static void shellExecute(void *owner, const char *verb, const char *file, const char *parameters,
                           const char *directory, int show) {
    // The window owns the call, the verb is "Open", and the shell starts the
    // browser without showing a window of its own.
    QCOMPARE(owner, current_->expectedOwner_);
    QCOMPARE(QByteArray(verb), QByteArray("Open"));
    QVERIFY(!parameters);
    QVERIFY(!directory);
    QCOMPARE(show, SW_HIDE);
    current_->open(QUrl(QString::fromLatin1(file)));
  }

  void *expectedOwner_ = nullptr;
  kestran::ShellExecuteCall systemCall_ = kestran::shellExecuteForMakerPage;
  static inline OpenedPages *current_ = nullptr;
#endif
};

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

 private:
  template <typename T> T *control(const char *name) const {
    return window_->findChild<T *>(QString::fromLatin1(name));
  }
  QComboBox *languageBox() const { return control<QComboBox>("Cbidioma"); }
  void verifyRow(const Row &row, bool spanishMemo);
  // Opens the picker with Save, cancels it and gives the title it showed.
  QString shownPickerTitle();
  void chooseWithKeyboard(int index);
  // Opens a combo box's list, records how it looks and closes it again.
  void pictureOfOpenList(QComboBox *box, QImage *picture, QStringList *traits);
  QStringList qtTextsSeen();

  TForm1 *window_ = nullptr;
};

void TestLanguageAndLink::init() {
  window_ = new TForm1;
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_));
}

void TestLanguageAndLink::cleanup() {
  delete window_;
  window_ = nullptr;
}

void TestLanguageAndLink::verifyRow(const Row &row, bool spanishMemo) {
  QCOMPARE(control<QLabel>("LIdioma")->text(), row.language);
  QCOMPARE(control<QLabel>("LProfile")->text(), row.profile);
  QCOMPARE(control<QLabel>("LserviceName")->text(), row.serviceName);
  QCOMPARE(control<QLabel>("LTSID")->text(), row.tsId);
  QCOMPARE(control<QLabel>("LServiceID")->text(), row.serviceId);
  QCOMPARE(control<QPushButton>("Bsave")->text(), row.save);
  // A longer caption makes its label wider.
  QLabel *name = control<QLabel>("LserviceName");
  QVERIFY(name->width() >= name->sizeHint().width());
  QCOMPARE(languageBox()->count(), 2);
  QCOMPARE(languageBox()->itemText(0), QStringLiteral("English"));
  QCOMPARE(languageBox()->itemText(1), QString::fromUtf8("Español"));
  QCOMPARE(languageBox()->currentIndex(), spanishMemo ? 1 : 0);
  QCOMPARE(control<QPlainTextEdit>("MEMO_ES")->isVisible(), spanishMemo);
  QCOMPARE(control<QPlainTextEdit>("MEMO_EN")->isVisible(), !spanishMemo);
  QCOMPARE(shownPickerTitle(), row.pickerTitle);
}

QString TestLanguageAndLink::shownPickerTitle() {
  ModalDialogs dialogs;
  ModalDialogs::SeenPicker picker;
  dialogs.expect(ModalDialogs::cancelFolderPicker(&picker));
  control<QPushButton>("Bsave")->click();
  if (!picker.wasPicker || dialogs.handled() != 1) return QStringLiteral("<no picker shown>");
  return picker.title;
}

void TestLanguageAndLink::chooseWithKeyboard(int index) {
  languageBox()->setFocus(Qt::TabFocusReason);
  const int from = languageBox()->currentIndex();
  QTest::keyClick(languageBox(), index > from ? Qt::Key_Down : Qt::Key_Up);
}

void TestLanguageAndLink::startsInEnglish() { verifyRow(EnglishRow, false); }

void TestLanguageAndLink::keyboardSwitchesToSpanishAndBack() {
  chooseWithKeyboard(1);
  verifyRow(SpanishRow, true);
  QCOMPARE(control<QPlainTextEdit>("MEMO_ES")->geometry(), QRect(1, 1, 388, 438));
  chooseWithKeyboard(0);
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
  const QStringList boxes{"Eprofile", "SNAME", "ETSID", "ServiceId"};
  QStringList before;
  for (const QString &name : boxes) {
    auto *edit = window_->findChild<QLineEdit *>(name);
    edit->setText(edit->text() + "7");
    before << edit->text();
  }
  QPlainTextEdit *english = control<QPlainTextEdit>("MEMO_EN");
  english->appendPlainText(QStringLiteral("Note: channel 42 on site B"));
  const QString memoText = english->toPlainText();

  chooseWithKeyboard(1);
  chooseWithKeyboard(0);

  QStringList after;
  for (const QString &name : boxes) after << window_->findChild<QLineEdit *>(name)->text();
  QCOMPARE(after, before);
  QCOMPARE(english->toPlainText(), memoText);
  QVERIFY(english->isVisible());
}

void TestLanguageAndLink::typedTextThatIsNoItemChangesNothing() {
  chooseWithKeyboard(1);
  QLineEdit *typing = languageBox()->lineEdit();
  typing->selectAll();
  QTest::keyClicks(typing, QStringLiteral("Fran"));
  QCOMPARE(typing->text(), QStringLiteral("Fran"));
  QCOMPARE(languageBox()->currentIndex(), -1);
  // Still Spanish everywhere but the selection.
  QCOMPARE(control<QLabel>("LIdioma")->text(), SpanishRow.language);
  QCOMPARE(control<QPushButton>("Bsave")->text(), SpanishRow.save);
  QVERIFY(control<QPlainTextEdit>("MEMO_ES")->isVisible());
  QVERIFY(!control<QPlainTextEdit>("MEMO_EN")->isVisible());
  QCOMPARE(shownPickerTitle(), SpanishRow.pickerTitle);
}

void TestLanguageAndLink::typedItemTextChoosesThatItem() {
  QLineEdit *typing = languageBox()->lineEdit();
  languageBox()->setFocus(Qt::TabFocusReason);
  typing->selectAll();
  QTest::keyClicks(typing, QStringLiteral("Espa"));
  QTest::sendKeyEvent(QTest::Click, typing, Qt::Key_unknown, QString::fromUtf8("ñ"), Qt::NoModifier);
  QTest::keyClicks(typing, QStringLiteral("ol"));
  verifyRow(SpanishRow, true);
  QCOMPARE(typing->text(), QString::fromUtf8("Español"));
}

void TestLanguageAndLink::verifyMessageFollowsTheLanguage() {
  window_->findChild<QLineEdit *>("ServiceId")->setText(QString());
  QPushButton *save = control<QPushButton>("Bsave");
  ModalDialogs dialogs;
  ModalDialogs::SeenMessage spanish, stillSpanish, english;

  chooseWithKeyboard(1);
  dialogs.expect(ModalDialogs::acknowledgeMessage(&spanish));
  save->click();
  QCOMPARE(spanish.text, QString::fromUtf8("Verificar parámetros"));

  // A typed text that is no item: the message keeps the language last applied.
  languageBox()->lineEdit()->selectAll();
  QTest::keyClicks(languageBox()->lineEdit(), QStringLiteral("xx"));
  QCOMPARE(languageBox()->currentIndex(), -1);
  dialogs.expect(ModalDialogs::acknowledgeMessage(&stillSpanish));
  save->click();
  QCOMPARE(stillSpanish.text, QString::fromUtf8("Verificar parámetros"));

  languageBox()->lineEdit()->selectAll();
  QTest::keyClicks(languageBox()->lineEdit(), QStringLiteral("English"));
  dialogs.expect(ModalDialogs::acknowledgeMessage(&english));
  save->click();
  QCOMPARE(english.text, QStringLiteral("Verify parameters"));
  QCOMPARE(dialogs.unexpected(), QStringList());
}

void TestLanguageAndLink::saveFailureBoxFollowsTheLanguage() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  chooseWithKeyboard(1);

  ModalDialogs dialogs;
  ModalDialogs::SeenMessage failure;
  QString pickerTitle;
  dialogs.expect(ModalDialogs::chooseFolder(stick.path(), &pickerTitle));
  dialogs.expect(ModalDialogs::acknowledgeMessage(&failure));
  StdoutCapture quiet;  // the three error lines are checked elsewhere
  control<QPushButton>("Bsave")->click();

  QVERIFY(dialogs.allHandled());
  QCOMPARE(pickerTitle, SpanishRow.pickerTitle);
  QCOMPARE(failure.text.section(QLatin1Char('\n'), 0, 0),
           QString::fromUtf8("No se han podido guardar estos archivos de parámetros:"));
  // Each file's line too, with the error number kept for support (Wine
  // reports the read-only stick as access denied).
#ifndef Q_OS_WIN
  QCOMPARE(failure.text.section(QLatin1Char('\n'), 1, 1),
           QString::fromUtf8("ProgName.txt: La memoria está protegida contra escritura. (error 150)"));
#endif
  QVERIFY(failure.informativeText.startsWith(QString::fromUtf8("La memoria USB")));
}

// What Qt itself writes on the message box's button and in the picker (its
// accept and cancel buttons, the "Look in:" label, the side bar's entry for
// the computer, the Type column's word for a folder), as the user meets them.
QStringList TestLanguageAndLink::qtTextsSeen() {
  QPushButton *save = control<QPushButton>("Bsave");
  QLineEdit *serviceId = control<QLineEdit>("ServiceId");
  const QString kept = serviceId->text();
  QStringList seen;
  ModalDialogs dialogs;

  dialogs.expect([&seen](QWidget *dialog) {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    QVERIFY(box);
    seen << box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  serviceId->setText(QString());  // unreadable: the save stops at a message
  save->click();
  serviceId->setText(kept);

  dialogs.expect([&seen](QWidget *dialog) {
    auto *picker = qobject_cast<QFileDialog *>(dialog);
    QVERIFY(picker);
    auto *buttons = picker->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    seen << buttons->button(QDialogButtonBox::Open)->text()
         << buttons->button(QDialogButtonBox::Cancel)->text()
         << picker->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text();
    auto *sideBar = picker->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
    QVERIFY(sideBar);
    seen << sideBar->model()->index(0, 0).data().toString();
    // What its Type column says of a folder.
    seen << picker->iconProvider()->type(QFileInfo(QDir::tempPath()));
    picker->reject();
  });
  save->click();
  if (!dialogs.allHandled() || !dialogs.unexpected().isEmpty()) return {};
  return seen;
}

void TestLanguageAndLink::qtOwnTextsFollowTheLanguage() {
  // Windows names the computer and a folder as its Explorer does.
#ifdef Q_OS_WIN
  const QStringList english{"OK", "&Choose", "Cancel", "Look in:", "My Computer", "File Folder"};
  const QStringList spanish{"Aceptar", "&Seleccionar", "Cancelar", "Ver en:", "Mi Equipo",
                            "Carpeta de archivos"};
#else
  const QStringList english{"OK", "&Choose", "Cancel", "Look in:", "Computer", "Folder"};
  const QStringList spanish{"Aceptar", "&Seleccionar", "Cancelar", "Ver en:", "Equipo", "Carpeta"};
#endif
  QCOMPARE(qtTextsSeen(), english);
  chooseWithKeyboard(1);
  QCOMPARE(qtTextsSeen(), spanish);
  chooseWithKeyboard(0);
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
  OpenedPages pages(window_);
  auto *logo = control<ProportionalImage>("Image1");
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
  OpenedPages pages(window_);
  // A widget sees a double click as press, release, double-click, release;
  // QTest::mouseDClick sends only the last two.
  auto *logo = control<ProportionalImage>("Image1");
  QTest::mouseClick(logo, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
  QTest::mouseDClick(logo, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
  QCOMPARE(pages.pages.size(), 2);
}

QTEST_MAIN(TestLanguageAndLink)
#include "tst_language_and_link.moc"
