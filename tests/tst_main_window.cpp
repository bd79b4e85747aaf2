// The window as it opens: controls, defaults, texts, geometry, focus.
#include "identity.h"
#include "ui/main.h"
#include "ui/proportional_image.h"

#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

using namespace kestran;

namespace {

// A picture's pixels alone, premultiplied as painting uses them. The drawings'
// PNGs carry gamma and chromaticity tags, which Qt keeps with an image but
// never paints with; the window's built-in copies carry none.
QImage argbPixels(const QImage &picture) {
  QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  pixels.setColorSpace(QColorSpace());
  return pixels;
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void defaults_data();
  void defaults();
  void englishCaptions_data();
  void englishCaptions();
  void languageList();
  void instructionLines_data();
  void instructionLines();
  void englishInstructionsShown();
  void instructionsScrollOnlyWhenTheyOverflow_data();
  void instructionsScrollOnlyWhenTheyOverflow();
  void geometryAt96Dpi_data();
  void geometryAt96Dpi();
  void windowIsFixedWithOnlyACloseBox();
  void devicePixelsWhenScaled();
  void startsInTheProfileBoxWithItsTextSelected();
  void tabOrderSelectsEachBoxWhole();
  void enterOnTheFocusedSaveButtonSaves_data();
  void enterOnTheFocusedSaveButtonSaves();
  void tabInAMemoMovesTheFocus_data();
  void tabInAMemoMovesTheFocus();
  void nonTabStops_data();
  void nonTabStops();
  void logoAndIcon();
  void logoReadableOnAnyPalette_data();
  void logoReadableOnAnyPalette();
  void windowIconSizes_data();
  void windowIconSizes();
  void pickerIsAFolderPicker();

 private:
  QString focusedControl() const;

  WindowDriver window_;
};

void TestMainWindow::init() { QVERIFY(window_.open()); }

void TestMainWindow::cleanup() { window_.close(); }

QString TestMainWindow::focusedControl() const {
  // An editable combo box passes the focus to its inner line edit.
  for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
      return widget->objectName();
  return {};
}

void TestMainWindow::defaults_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("maxLength");

  QTest::newRow("profile") << "Eprofile"
                           << "1" << 2;
  QTest::newRow("service name") << "SNAME"
                                << "TV ZEK 1" << 11;
  QTest::newRow("TS ID") << "ETSID"
                         << "2210" << 4;
  QTest::newRow("Service ID") << "ServiceId"
                              << "1" << 4;
}

void TestMainWindow::defaults() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(int, maxLength);
  QLineEdit *box = window_.control<QLineEdit>(name);
  QCOMPARE(box->text(), text);
  QCOMPARE(box->maxLength(), maxLength);
}

void TestMainWindow::englishCaptions_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");

  QTest::newRow("language") << "LIdioma"
                            << "Language";
  QTest::newRow("profile") << "LProfile"
                           << "Profile (1-99)";
  QTest::newRow("service name") << "LserviceName"
                                << "Service Name (Max. 11 Characters)";
  QTest::newRow("TS ID") << "LTSID"
                         << "TS ID (1-9999)";
  QTest::newRow("Service ID") << "LServiceID"
                              << "Service ID (1-9999)";
}

void TestMainWindow::englishCaptions() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QLabel *label = window_.control<QLabel>(name);
  QCOMPARE(label->text(), caption);
  // Labels size themselves to their caption and show no accelerators.
  QVERIFY(label->width() >= label->sizeHint().width());
  QCOMPARE(label->textFormat(), Qt::PlainText);
  QCOMPARE(window_.saveButton()->text(), QStringLiteral("Save"));
  QCOMPARE(window_.window()->windowTitle(), QStringLiteral("KESTRAN editor  v1.0.0"));
}

void TestMainWindow::languageList() {
  QComboBox *language = window_.languageBox();
  QCOMPARE(language->count(), 2);
  QCOMPARE(language->itemText(0), QStringLiteral("English"));
  QCOMPARE(language->itemText(1), QString::fromUtf8("Español"));
  QCOMPARE(language->currentIndex(), 0);
  QVERIFY(language->isEditable());
}

void TestMainWindow::instructionLines_data() {
  QTest::addColumn<QString>("memo");
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("text");

  QTest::newRow("EN heading") << "MEMO_EN" << 0 << "Instructions:";
  QTest::newRow("EN 1") << "MEMO_EN" << 1
                        << "1. Select a Profile between 1 and 99 to set automatically the "
                           "ProgName, SID and TSID.";
  QTest::newRow("EN 7") << "MEMO_EN" << 7
                        << "7. The program save 3 files in the root directory of the USB disk. "
                           "ProgName.txt, SID.txt, TSID.txt.";
  QTest::newRow("EN 9 two blanks") << "MEMO_EN" << 9 << "9.  Turn off the modulator KESTRAN.";
  QTest::newRow("EN 11 blank before stop") << "MEMO_EN" << 11 << "11. Turn on the modulator .";
  QTest::newRow("EN 14") << "MEMO_EN" << 14
                         << "14. Turn the modulator off and turn on again to load the new "
                            "parameters in the modulator.";
  QTest::newRow("ES heading") << "MEMO_ES" << 0 << "Instrucciones:";
  QTest::newRow("ES 1 tab and two blanks")
      << "MEMO_ES" << 1
      << QString::fromUtf8(
             "1.\tSeleccione un Perfil entre 1 y 99.  Para ajustar automáticamente "
             "ProgName, SID y TSID.");
  QTest::newRow("ES 4 no stop") << "MEMO_ES" << 4
                                << "4.\tID del servicio: Es el identificador de servicio. "
                                   "Introduzca un valor entre 1-9999";
  QTest::newRow("ES 6 accents")
      << "MEMO_ES" << 6
      << QString::fromUtf8(
             "6.\tPulse el botón Guardar y en el cuadro de diálogo seleccione la "
             "unidad de la memoria USB.");
  QTest::newRow("ES 12") << "MEMO_ES" << 12
                         << QString::fromUtf8(
                                "12.\tEsperar hasta que el display de 7 segmentos muestre "
                                "secuencialmente los parámetros de configuración como la "
                                "frecuencia, canal, etc.");
  QTest::newRow("ES 13 no stop") << "MEMO_ES" << 13 << "13.\tExtraer la memoria USB del modulador";
  QTest::newRow("ES 14") << "MEMO_ES" << 14
                         << QString::fromUtf8(
                                "14.\tApagar y encender el modulador para que los "
                                "nuevos parámetros sean cargados por el modulador.");
}

void TestMainWindow::instructionLines() {
  QFETCH(QString, memo);
  QFETCH(int, line);
  QFETCH(QString, text);
  auto *edit = window_.control<QPlainTextEdit>(memo);
  const QStringList lines = edit->toPlainText().split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 15);
  QCOMPARE(lines.at(line), text);
  QVERIFY(!edit->isReadOnly());
  QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestMainWindow::englishInstructionsShown() {
  QVERIFY(window_.englishMemo()->isVisible());
  QVERIFY(!window_.spanishMemo()->isVisible());
}

void TestMainWindow::instructionsScrollOnlyWhenTheyOverflow_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<int>("pointSize");
  QTest::addColumn<bool>("scrolls");

  // Sizes far from the edge on any desktop's fonts. The Spanish memo is
  // shown for the first time when its language is chosen.
  QTest::newRow("English, small font") << 0 << 6 << false;
  QTest::newRow("Spanish, small font") << 1 << 6 << false;
  QTest::newRow("English, large font") << 0 << 16 << true;
  QTest::newRow("Spanish, large font") << 1 << 16 << true;
}

void TestMainWindow::instructionsScrollOnlyWhenTheyOverflow() {
  QFETCH(int, language);
  QFETCH(int, pointSize);
  QFETCH(bool, scrolls);
  const QFont desktopFont = QApplication::font();
  const auto restoreFont = qScopeGuard([&] { QApplication::setFont(desktopFont); });
  QFont font = desktopFont;
  font.setPointSize(pointSize);
  QApplication::setFont(font);
  QVERIFY(window_.open());
  if (language) window_.chooseLanguage(language);
  QPlainTextEdit *memo = language ? window_.spanishMemo() : window_.englishMemo();
  QVERIFY(memo->isVisible());

  const QScrollBar *bar = memo->verticalScrollBar();
  QCOMPARE(bar->isVisible(), scrolls);
  QCOMPARE(bar->maximum() > 0, scrolls);
  // The text takes the memo's whole width, or what the bar leaves of it.
  QCOMPARE(memo->viewport()->width(), memo->contentsRect().width() - (scrolls ? bar->width() : 0));
  // Scrolled to the end, the last line shows.
  memo->moveCursor(QTextCursor::End);
  QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));
}

void TestMainWindow::geometryAt96Dpi_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("geometry");

  // The 120 dpi design times 0.8.
  QTest::newRow("Panel2") << "Panel2"
                          << "Form1" << QRect(0, 0, 250, 440);
  QTest::newRow("Panel1") << "Panel1"
                          << "Form1" << QRect(250, 0, 390, 440);
  QTest::newRow("MEMO_EN") << "MEMO_EN"
                           << "Panel1" << QRect(1, 1, 388, 438);
  QTest::newRow("MEMO_ES") << "MEMO_ES"
                           << "Panel1" << QRect(1, 1, 388, 438);
  QTest::newRow("Cbidioma") << "Cbidioma"
                            << "Panel2" << QRect(14, 32, 100, 22);
  QTest::newRow("Eprofile") << "Eprofile"
                            << "Panel2" << QRect(14, 90, 82, 22);
  QTest::newRow("ProfileUpdown") << "ProfileUpdown"
                                 << "Panel2" << QRect(96, 90, 17, 22);
  QTest::newRow("SNAME") << "SNAME"
                         << "Panel2" << QRect(13, 147, 109, 22);
  QTest::newRow("ETSID") << "ETSID"
                         << "Panel2" << QRect(14, 205, 80, 22);
  QTest::newRow("ServiceId") << "ServiceId"
                             << "Panel2" << QRect(14, 262, 80, 22);
  QTest::newRow("Bsave") << "Bsave"
                         << "Panel2" << QRect(13, 307, 109, 30);
  QTest::newRow("Image1") << "Image1"
                          << "Panel2" << QRect(1, 373, 248, 49);
  QTest::newRow("StaticText1") << "StaticText1"
                               << "Panel2" << QRect(1, 422, 248, 17);
  QTest::newRow("LIdioma") << "LIdioma"
                           << "Panel2" << QRect(14, 13, 0, 0);
  QTest::newRow("LProfile") << "LProfile"
                            << "Panel2" << QRect(14, 70, 0, 0);
  QTest::newRow("LserviceName") << "LserviceName"
                                << "Panel2" << QRect(13, 128, 0, 0);
  QTest::newRow("LTSID") << "LTSID"
                         << "Panel2" << QRect(14, 186, 0, 0);
  QTest::newRow("LServiceID") << "LServiceID"
                              << "Panel2" << QRect(13, 247, 0, 0);
}

void TestMainWindow::geometryAt96Dpi() {
  QFETCH(QString, name);
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  QWidget *widget = window_.control<QWidget>(name);
  QCOMPARE(widget->parentWidget()->objectName(), parent);
  if (geometry.size().isEmpty()) {
    // Labels: only the place is fixed; their size follows the caption.
    QCOMPARE(widget->pos(), geometry.topLeft());
  } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) ||
             name == QLatin1String("ProfileUpdown")) {
    // Boxes: at least the design's height, taller where their font needs it.
    QCOMPARE(widget->pos(), geometry.topLeft());
    QCOMPARE(widget->width(), geometry.width());
    QVERIFY(widget->height() >= geometry.height());
  } else {
    QCOMPARE(widget->geometry(), geometry);
  }
}

void TestMainWindow::windowIsFixedWithOnlyACloseBox() {
  const TForm1 *form = window_.window();
  QCOMPARE(form->objectName(), QStringLiteral("Form1"));
  QCOMPARE(form->size(), QSize(640, 440));
  QCOMPARE(form->minimumSize(), QSize(640, 440));
  QCOMPARE(form->maximumSize(), QSize(640, 440));
  const Qt::WindowFlags flags = form->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  for (const char *name : {"Panel1", "Panel2"}) {
    auto *panel = window_.control<QFrame>(name);
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(panel->lineWidth(), 1);
  }
  // Centred on the screen it opens on, give or take the window frame, which
  // is not known before the window is first shown.
  const QPoint offset = form->geometry().center() - form->screen()->availableGeometry().center();
  const QSize frame = form->frameGeometry().size() - form->size();
  QVERIFY2(qAbs(offset.x()) <= frame.width() + 1 && qAbs(offset.y()) <= frame.height() + 1,
           qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestMainWindow::devicePixelsWhenScaled() {
  // Registered a second time with QT_SCALE_FACTOR=1.25, a 120 dpi screen.
  if (qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("1.25"))
    QSKIP("runs with QT_SCALE_FACTOR=1.25 (tst_main_window_120dpi)");
  QCOMPARE(window_.window()->devicePixelRatioF(), 1.25);
  const QPixmap shot = window_.window()->grab();
  QCOMPARE(shot.size(), QSize(800, 550));
}

void TestMainWindow::startsInTheProfileBoxWithItsTextSelected() {
  QCOMPARE(focusedControl(), QStringLiteral("Eprofile"));
  QCOMPARE(window_.profileBox()->selectedText(), QStringLiteral("1"));
}

void TestMainWindow::tabOrderSelectsEachBoxWhole() {
  const QStringList expected{"SNAME", "ETSID", "ServiceId", "Bsave", "Cbidioma", "Eprofile"};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    window_.pressTab();
    visited << focusedControl();
    if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
      QCOMPARE(box->selectedText(), box->text());
    }
  }
  QCOMPARE(visited, expected);
}

void TestMainWindow::enterOnTheFocusedSaveButtonSaves_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");

  QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestMainWindow::enterOnTheFocusedSaveButtonSaves() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QPushButton *save = window_.saveButton();
  // Reached as a user does, with Tab from the Service ID box.
  window_.selectAllIn(window_.serviceIdBox());
  window_.pressTab();
  QCOMPARE(QApplication::focusWidget(), save);

  window_.cancelPicker();
  QSignalSpy clicks(save, &QPushButton::clicked);
  QTest::keyClick(save, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(window_.pickers().size(), 1);
  QCOMPARE(window_.dialogMismatches(), QStringList());
}

void TestMainWindow::tabInAMemoMovesTheFocus_data() {
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Tab") << int(Qt::NoModifier);
  QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier);
}

void TestMainWindow::tabInAMemoMovesTheFocus() {
  QFETCH(int, modifiers);
  QPlainTextEdit *memo = window_.englishMemo();
  const QString instructions = memo->toPlainText();
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
  QCOMPARE(QApplication::focusWidget(), memo);
  const Qt::Key key = modifiers ? Qt::Key_Backtab : Qt::Key_Tab;
  QTest::keyClick(memo, key, Qt::KeyboardModifiers(modifiers));
  QCOMPARE(memo->toPlainText(), instructions);
  QVERIFY(QApplication::focusWidget() != memo);
}

void TestMainWindow::nonTabStops_data() {
  QTest::addColumn<QString>("name");
  for (const char *name :
       {"ProfileUpdown", "MEMO_EN", "MEMO_ES", "Panel1", "Panel2", "StaticText1", "Image1"})
    QTest::newRow(name) << name;
}

void TestMainWindow::nonTabStops() {
  QFETCH(QString, name);
  QVERIFY(!(window_.control<QWidget>(name)->focusPolicy() & Qt::TabFocus));
}

void TestMainWindow::logoAndIcon() {
  ProportionalImage *logo = window_.logo();
  QCOMPARE(logo->pixmap().size(), QSize(310, 110));
  QVERIFY(logo->pixmap().hasAlphaChannel());
  // The built-in picture is the drawing, pixel for pixel.
  const QImage drawnLogo(QStringLiteral(":/drawn/logo.png"));
  QCOMPARE(drawnLogo.size(), QSize(310, 110));
  QCOMPARE(argbPixels(logo->pixmap().toImage()), argbPixels(drawnLogo));
  // 310 x 110 fitted into 248 x 49: as wide as 49 / 110 allows, at the left.
  QCOMPARE(logo->pictureRect(), QRect(0, 0, 138, 49));
  // The window icon offers every drawn size.
  const QList<QSize> offered = window_.window()->windowIcon().availableSizes();
  QCOMPARE(offered.size(), int(std::size(kestran::IconSizes)));
  for (int size : kestran::IconSizes)
    QVERIFY2(offered.contains(QSize(size, size)), qPrintable(QString::number(size)));
}

void TestMainWindow::logoReadableOnAnyPalette_data() {
  QTest::addColumn<QColor>("panel");
  QTest::addColumn<QColor>("text");
  QTest::addColumn<bool>("lightGround");  // drawn on a light ground of its own

  QTest::newRow("dark grey") << QColor(0x30, 0x30, 0x30) << QColor(Qt::white) << true;
  QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white) << true;
  QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white) << true;
  // A light panel is the ground the drawing was made for: it shows through.
  QTest::newRow("light grey") << QColor(0xef, 0xef, 0xef) << QColor(Qt::black) << false;
  QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black) << false;
}

void TestMainWindow::logoReadableOnAnyPalette() {
  QFETCH(QColor, panel);
  QFETCH(QColor, text);
  QFETCH(bool, lightGround);
  TForm1 *form = window_.window();
  QPalette palette = form->palette();
  palette.setColor(QPalette::Window, panel);
  palette.setColor(QPalette::WindowText, text);
  form->setPalette(palette);
  ProportionalImage *logo = window_.logo();
  const QRect picture = logo->pictureRect();
  // As the screen shows it: the window's picture where the logo is.
  const QImage shown = form->grab(QRect(logo->mapTo(form, QPoint(0, 0)), logo->size()))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.size(), logo->size());
  // Where the drawing, as scaled, is wholly see-through, the ground shows.
  const QImage scaled = logo->pixmap().toImage().scaled(picture.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation);
  int ground = 0;
  for (int y = 0; y < scaled.height(); ++y)
    for (int x = 0; x < scaled.width(); ++x) {
      if (qAlpha(scaled.pixel(x, y)) != 0) continue;
      const QColor seen = shown.pixelColor(picture.topLeft() + QPoint(x, y));
      if (lightGround)
        QVERIFY2(seen.lightness() > 200,
                 qPrintable(QStringLiteral("dark ground at %1,%2").arg(x).arg(y)));
      else
        QCOMPARE(seen, panel);
      ++ground;
    }
  QVERIFY(ground > 0);
  // Beside the picture the panel is left as the palette has it.
  QCOMPARE(shown.pixelColor(picture.right() + 2, picture.center().y()), panel);
}

void TestMainWindow::windowIconSizes_data() {
  QTest::addColumn<QSize>("asked");
  QTest::addColumn<int>("drawnSize");  // the picture it comes from
  QTest::addColumn<QSize>("given");
  for (int size : kestran::IconSizes)
    QTest::addRow("drawn %d", size) << QSize(size, size) << size << QSize(size, size);
  // Between drawn sizes: the next larger picture, scaled down, never up.
  QTest::newRow("20 from 24") << QSize(20, 20) << 24 << QSize(20, 20);
  QTest::newRow("40 from 48") << QSize(40, 40) << 48 << QSize(40, 40);
  QTest::newRow("wide 64x32 from 64") << QSize(64, 32) << 64 << QSize(32, 32);
  // Larger than any: the largest, at its own size.
  QTest::newRow("512 gives 256") << QSize(512, 512) << 256 << QSize(256, 256);
  QTest::newRow("8 from 16") << QSize(8, 8) << 16 << QSize(8, 8);
}

void TestMainWindow::windowIconSizes() {
  QFETCH(QSize, asked);
  QFETCH(int, drawnSize);
  QFETCH(QSize, given);
  const QIcon icon = window_.window()->windowIcon();
  QCOMPARE(icon.actualSize(asked), given);
  const QImage shown = argbPixels(icon.pixmap(asked, 1.0).toImage());
  QCOMPARE(shown.size(), given);
  QImage drawn = argbPixels(QImage(QStringLiteral(":/drawn/icons/icon-%1.png").arg(drawnSize)));
  QCOMPARE(drawn.size(), QSize(drawnSize, drawnSize));
  if (given != drawn.size())
    drawn = drawn.scaled(given, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QCOMPARE(shown, drawn);
  // A disabled icon is a different picture of the same size.
  const QPixmap disabled = icon.pixmap(asked, 1.0, QIcon::Disabled);
  QCOMPARE(disabled.size(), given);
  QVERIFY(argbPixels(disabled.toImage()) != shown);
}

void TestMainWindow::pickerIsAFolderPicker() {
  // Save shows it; a second Save shows a picker of its own, built the same
  // way, and none is left behind once it has closed. The real picker.
  ModalDialogs::SeenPicker first, second;
  window_.dialogs().expect(ModalDialogs::cancelFolderPicker(&first));
  window_.clickSave();
  window_.dialogs().expect(ModalDialogs::cancelFolderPicker(&second));
  window_.clickSave();

  QCOMPARE(window_.dialogs().handled(), 2);
  QCOMPARE(window_.dialogMismatches(), QStringList());
  for (const ModalDialogs::SeenPicker *picker : {&first, &second}) {
    QVERIFY(picker->wasPicker);
    QCOMPARE(picker->objectName, QStringLiteral("SelectDirectoryDialog1"));
    QCOMPARE(picker->parent, window_.window());
    QCOMPARE(picker->fileMode, int(QFileDialog::Directory));
    QVERIFY(picker->dirsOnly);
    QCOMPARE(picker->title, QStringLiteral("Select USB disk"));
  }
  QTRY_VERIFY(!first.dialog && !second.dialog);
  QCOMPARE(window_.window()->findChildren<QFileDialog *>(), QList<QFileDialog *>());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
