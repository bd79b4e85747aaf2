#include "ui/main.h"

#include "app/identity.h"
#include "export/drive_root.h"
#include "export/io_error.h"
#include "export/parameter_files.h"
#include "params/numeric_key.h"
#include "params/profile.h"
#include "params/readable_number.h"
#include "params/value_range.h"
#include "ui/accessible_controls.h"
#include "ui/dialog_answers.h"
#include "ui/drive_location.h"
#include "ui/font_layout.h"
#include "ui/instructions.h"
#include "ui/lazy_icon.h"
#include "ui/maker_link.h"
#include "ui/one_line_input.h"
#include "ui/pam_picture.h"
#include "ui/save_status_strip.h"
#include "ui/text_table.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

using namespace kestran;

namespace {

QString Text(int row, TextId id) { return QString::fromUtf8(TextTable[row][id]); }

// Message boxes carry the program file's name, without folder and extension.
QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// Every drawn size, so that no size is scaled from another.
QIcon ApplicationIcon() {
  return LazyIcon(QStringLiteral(":/kestran/icons/icon-%1.pam"), {16, 24, 32, 48, 64, 128, 256});
}

// Texts of Qt's folder picker (its Type column) that Qt's own Spanish
// catalogue lacks: listed here, they go into the program's catalogue.
struct UntranslatedQtText {
  const char *source;
  const char *comment;
};
[[maybe_unused]] constexpr UntranslatedQtText PickerTypeTexts[] = {
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
    // Windows names a folder as its Explorer does.
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "File Folder", "Match Windows Explorer"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Drive", ""),
};

}  // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
  setupUi(this);
  // The caption carries the version the program was built as.
  setWindowTitle(QString::fromUtf8(WindowCaption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  setWindowIcon(ApplicationIcon());

  MEMO_EN->setPlainText(InstructionText(English));
  MEMO_ES->setPlainText(InstructionText(Spanish));
  ShowInstructions(English);
  // Tab stops every eight average characters, as in a Windows edit box; the
  // Spanish steps are numbered with a tab.
  for (QPlainTextEdit *memo : {MEMO_EN, MEMO_ES})
    memo->setTabStopDistance(QFontMetricsF(memo->font()).averageCharWidth() * 8);
  // The language box takes typing. Its line edit is handed over directly:
  // setEditable() would also build the drop-down list now, which most runs
  // never open; Qt builds it, for an editable box, when it is first shown.
  auto *typing = new QLineEdit(Cbidioma);
  typing->setPalette(Cbidioma->palette());
  Cbidioma->setLineEdit(typing);
  // Typing into the language box is plain typing, no completion.
  Cbidioma->setCompleter(nullptr);

  for (QLineEdit *box : {Eprofile, ETSID, ServiceId}) OneLineInput::Install(box);
  // The modulator reads the name's first 11 bytes: the box holds no more, so
  // the name it shows is the name the modulator will show.
  OneLineInput::Install(SNAME, int(NameFieldWidth));

  ProfileUpdown->setBuddy(Eprofile);
  ProfileUpdown->setRange(ProfileFirst, ProfileLast);
  // The box lengths are rules the command-line tool checks too.
  SNAME->setMaxLength(NameMaxCharacters);
  ETSID->setMaxLength(IdentifierMaxCharacters);
  ServiceId->setMaxLength(IdentifierMaxCharacters);
  ProfileUpdown->setPosition(1);

  Image1->setPixmap(QPixmap::fromImage(ReadPam(QStringLiteral(":/kestran/logo.pam"))));
  // The strip's Eject link, while it shows, is reached by Tab right after
  // Save. Qt places in the tab order only a control that takes the focus: the
  // strip does so here, and the strip's handler decides when from now on.
  StaticText1->setFocusPolicy(Qt::StrongFocus);
  QWidget::setTabOrder(Bsave, StaticText1);
  QWidget::setTabOrder(StaticText1, Cbidioma);
  SaveStatus = new SaveStatusStrip(StaticText1);
  Image1->setLink(true);
  InstallAccessibleControls();

  LayOutForTheFont();
  WireEvents();

  Eprofile->setFocus();
  Eprofile->selectAll();
}

TForm1::~TForm1() {
  // Children lose the focus while they are destroyed; no exit check then.
  for (QWidget *control : std::initializer_list<QWidget *>{Eprofile, ETSID, ServiceId, Bsave})
    control->removeEventFilter(this);
  // Nor may the spinner look at its box while that is half destroyed.
  ProfileUpdown->setBuddy(nullptr);
}

void TForm1::LayOutForTheFont() {
  // Every layout starts from the design's places, taken before anything
  // moved, so a smaller font or a shorter caption gives the room back.
  if (designPlaces_.isEmpty()) {
    for (QWidget *control : Panel2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
      designPlaces_.append({control, control->geometry()});
    designSize_ = size();
  }
  const int panelRight = Panel2->contentsRect().right() + 1;
  QList<ColumnPlace> column;
  for (const auto &[control, design] : std::as_const(designPlaces_)) {
    QSize size = design.size();
    if (control == StaticText1) {
      size.setHeight(std::max(size.height(), SaveStatus->NeededHeight(design.width())));
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
      // A caption sizes itself to its text, as a longer Spanish one needs,
      // and takes a second line where the panel is too narrow for one.
      size = FitCaption(label, panelRight - design.left());
    } else if (control == ProfileUpdown) {
      // As tall as the box it is bound to.
      size.setHeight(std::max(size.height(), Eprofile->sizeHint().height()));
    } else if (control != Image1) {
      // Boxes and the button are as tall as their font needs; the language
      // list and the button as wide as their texts need.
      const QSize hint = control->sizeHint();
      size.setHeight(std::max(size.height(), hint.height()));
      if (control == Cbidioma || control == Bsave)
        size.setWidth(std::clamp(hint.width(), size.width(), panelRight - design.left()));
    }
    column.append({control, design, size});
  }
  const int grown = LayOutColumn(column);
  // The window, both panels and the memos grow by what the column needed
  // below the design; the width stays.
  const QSize window(designSize_.width(), designSize_.height() + grown);
  setFixedSize(window);
  Panel2->resize(Panel2->width(), window.height());
  Panel1->resize(Panel1->width(), window.height());
  for (QPlainTextEdit *memo : {MEMO_EN, MEMO_ES})
    memo->resize(memo->width(), Panel1->contentsRect().height());
}

void TForm1::changeEvent(QEvent *event) {
  // The desktop's font changed while the program runs (its settings, or the
  // application's font): the controls take their new sizes.
  if (event->type() == QEvent::FontChange && !designPlaces_.isEmpty()) LayOutForTheFont();
  QWidget::changeEvent(event);
}

void TForm1::WireEvents() {
  connect(Bsave, &QPushButton::clicked, this, [this] { BsaveClick(Bsave); });
  Bsave->installEventFilter(this);
  // Only the user's changes of the language raise CbidiomaChange: refilling
  // or selecting items from code does not.
  connect(Cbidioma, &QComboBox::activated, this, [this] { CbidiomaChange(Cbidioma); });
  connect(Cbidioma->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) {
    SelectLanguageByTypedText(typed);
    CbidiomaChange(Cbidioma);
  });
  connect(Image1, &ProportionalImage::mousePressed, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
            Image1MouseDown(Image1, button, modifiers, at.x(), at.y());
          });
  // A screen reader's "press" on the logo follows the link.
  connect(Image1, &ProportionalImage::linkActivated, this, [this] { OpenMakerWebPage(this); });
  connect(ProfileUpdown, &UpDownSpinner::clicked, this,
          [this](UpDownSpinner::Button button) { ProfileUpdownClick(ProfileUpdown, button); });
  // Typed characters and leaving a box reach the handlers through this
  // window's event filter.
  for (QLineEdit *box : {Eprofile, ETSID, ServiceId}) {
    box->installEventFilter(this);
    box->setInputMethodHints(Qt::ImhDigitsOnly);
    // A drop would pass the key filter and, not moving the focus, the exit
    // check too; the service name box keeps taking drops.
    box->setAcceptDrops(false);
  }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
  if (watched == Bsave) {
    // The press whose focus move repaired a box never reaches the button, so
    // it cannot click: the user sees the repaired value before any save.
    if (event->type() == QEvent::MouseButtonPress && saveStoppedByRepair_) return true;
    // Enter on the focused button presses it, as on Windows (held, it
    // presses once).
    if (event->type() == QEvent::KeyPress) {
      auto *key = static_cast<QKeyEvent *>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
        Bsave->click();
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }
  const bool numericBox = watched == Eprofile || watched == ETSID || watched == ServiceId;
  if (!numericBox) return QWidget::eventFilter(watched, event);

  switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == repairedBox_) repairedBox_->selectAll();
      break;
    case QEvent::MouseButtonPress:
      if (watched == repairedBox_) repairedBox_ = nullptr;
      break;
    case QEvent::KeyPress: {
      if (watched == repairedBox_) repairedBox_ = nullptr;
      auto *key = static_cast<QKeyEvent *>(event);
      // Shortcuts (Ctrl or Cmd, but not AltGr, which reports Ctrl+Alt on
      // Windows) and the Delete key are editing commands, not typed text.
      const Qt::KeyboardModifiers mods = key->modifiers();
      const bool shortcut = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
      if (shortcut || key->key() == Qt::Key_Delete) break;
      return FilterTypedText(watched, key->text());
    }
    case QEvent::InputMethod:
      return FilterTypedText(watched, static_cast<QInputMethodEvent *>(event)->commitString());
    case QEvent::FocusOut: {
      // Leaving for another control runs the exit check; a context menu or a
      // switch to another application does not leave the box.
      const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
      auto *box = static_cast<QLineEdit *>(watched);
      const QString before = box->text();
      if (watched == Eprofile)
        EprofileExit(watched);
      else
        ETSIDExit(watched);
      // A mouse press on Save moves the focus before the button sees the
      // press. When leaving the box repaired it, that press does not save:
      // the user sees the repaired value, selected, and presses again.
      if (reason == Qt::MouseFocusReason && QApplication::focusWidget() == Bsave &&
          box->text() != before) {
        saveStoppedByRepair_ = true;
        RefocusRepaired(box);
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::FilterTypedText(QObject *box, const QString &typed) {
  for (QChar character : typed) {
    QChar key = character;
    ETSIDKeyPress(box, key);
    if (key.isNull()) return true;  // swallowed
  }
  return false;
}

bool TForm1::IsNumericKey(QChar Key) { return kestran::IsNumericKey(Key.unicode()); }

void TForm1::ETSIDKeyPress(QObject *, QChar &Key) {
  if (!IsNumericKey(Key)) Key = QChar(0);
}

void TForm1::RefocusRepaired(QLineEdit *box) {
  box->selectAll();
  repairedBox_ = box;
  // The focus is still on its way to the next control while this runs; take
  // it back once that move has finished.
  QTimer::singleShot(0, box, [this, box] {
    saveStoppedByRepair_ = false;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
  });
}

void TForm1::EprofileExit(QObject *Sender) {
  auto *box = qobject_cast<QLineEdit *>(Sender);
  if (!box) return;
  if (const std::optional<std::int32_t> value = ReadWholeNumber(box->text().toStdString())) {
    if (*value < ProfileUpdown->minimum())
      box->setText(QString::number(ProfileUpdown->minimum()));
    else if (*value > ProfileUpdown->maximum())
      box->setText(QString::number(ProfileUpdown->maximum()));
    return;
  }
  // Unreadable: back to the profile of the spinner's last step.
  const int position = ProfileUpdown->readPosition();
  box->setText(QString::number(position));
  RefocusRepaired(box);
}

void TForm1::ETSIDExit(QObject *Sender) {
  auto *box = qobject_cast<QLineEdit *>(Sender);
  if (!box) return;
  if (const std::optional<std::int32_t> value = ReadWholeNumber(box->text().toStdString())) {
    // No upper check: four characters hold the value at 9999 at most.
    if (*value < 1) box->setText(QStringLiteral("1"));
    return;
  }
  box->setText(QStringLiteral("1"));
  RefocusRepaired(box);
}

void TForm1::ProfileUpdownClick(QObject *, UpDownSpinner::Button) {
  const ProfileParameters derived = DeriveProfile(ProfileUpdown->readPosition());
  ServiceId->setText(QString::fromStdString(derived.serviceId));
  ETSID->setText(QString::fromStdString(derived.tsId));
  SNAME->setText(QString::fromStdString(derived.serviceName));
}

void TForm1::showEvent(QShowEvent *event) {
  if (!placed_) {
    placed_ = true;
    FormShow(this);
    if (const QScreen *shown = screen())
      move(shown->availableGeometry().center() - rect().center());
  }
  QWidget::showEvent(event);
}

void TForm1::FormShow(QObject *) {
  CbidiomaChange(Cbidioma);
  // Whatever the selection, the window opens on the English instructions.
  ShowInstructions(English);
}

void TForm1::ShowInstructions(int language) {
  // The memos lie on top of each other; they are only hidden and shown, never
  // refilled, so text typed into one stays there.
  QPlainTextEdit *shown = language == Spanish ? MEMO_ES : MEMO_EN;
  QPlainTextEdit *hidden = language == Spanish ? MEMO_EN : MEMO_ES;
  hidden->hide();
  shown->show();
}

void TForm1::SetLanguage(int Index) {
  // The program's own catalogue, then Qt's texts, which deliver the change
  // to every widget; the window's texts are then set over Qt's.
  ApplyOwnTexts(Index);
  qtTexts_.apply(Index);
  LIdioma->setText(Text(Index, LanguageCaption));
  LProfile->setText(Text(Index, ProfileCaption));
  LserviceName->setText(Text(Index, ServiceNameCaption));
  LTSID->setText(Text(Index, TsIdCaption));
  LServiceID->setText(Text(Index, ServiceIdCaption));
  Bsave->setText(Text(Index, SaveCaption));
  // What a screen reader announces follows the language shown.
  ProfileUpdown->setAccessibleName(tr("Profile up/down"));
  Image1->setAccessibleName(tr("KESTRAN web site"));
  // The strip's height is that of its longest message in this language.
  LayOutForTheFont();
  SaveStatus->Retranslate();

  // One batch: the list is redrawn once, at the end.
  Cbidioma->setUpdatesEnabled(false);
  Cbidioma->clear();
  Cbidioma->addItem(Text(Index, EnglishItem));
  Cbidioma->addItem(Text(Index, SpanishItem));
  Cbidioma->setCurrentIndex(Index);
  Cbidioma->setUpdatesEnabled(true);
  appliedLanguage_ = Index;
}

void TForm1::ApplyOwnTexts(int language) {
  const bool spanish = language == Spanish;
  if (spanish && !ownSpanish_) {
    // Read the first time Spanish is chosen, never at start-up.
    ownSpanish_ = new QTranslator(this);
    if (!ownSpanish_->load(QStringLiteral(":/kestran/i18n/kestran_es.qm"))) {
      delete ownSpanish_;
      ownSpanish_ = nullptr;
      return;
    }
  }
  if (!ownSpanish_) return;
  if (spanish)
    QCoreApplication::installTranslator(ownSpanish_);
  else
    QCoreApplication::removeTranslator(ownSpanish_);
}

void TForm1::SelectLanguageByTypedText(const QString &typed) {
  const int match = Cbidioma->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (match == Cbidioma->currentIndex()) return;
  if (match >= 0) {
    Cbidioma->setCurrentIndex(match);
    return;
  }
  // Deselecting clears an editable combo box's text; keep what the user typed.
  QLineEdit *edit = Cbidioma->lineEdit();
  const int cursor = edit->cursorPosition();
  Cbidioma->setCurrentIndex(-1);
  edit->setText(typed);
  edit->setCursorPosition(cursor);
}

void TForm1::CbidiomaChange(QObject *) {
  const int index = LanguageIndex();
  // A text that is no item (index -1) changes nothing: the window keeps the
  // language last applied.
  if (index != English && index != Spanish) return;
  SetLanguage(index);
  ShowInstructions(index);
}

void TForm1::Image1MouseDown(QObject *, Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                             int) {
  // The logo is drawn over this band of the picture; the numbers are the
  // control's own device pixels (X is one), not scaled to the screen.
  constexpr int LinkZoneLeft = 16;
  constexpr int LinkZoneRight = 151;
  if (Button != Qt::LeftButton) return;
  if (X < LinkZoneLeft || X > LinkZoneRight) return;
  OpenMakerWebPage(this);
}

int TForm1::LanguageIndex() const { return Cbidioma->currentIndex(); }

int TForm1::TextRow() const {
  const int index = LanguageIndex();
  return index >= 0 && index < LanguageCount ? index : appliedLanguage_;
}

bool TForm1::CheckParameters() const {
  return ReadWholeNumber(ETSID->text().toStdString()).has_value() &&
         ReadWholeNumber(ServiceId->text().toStdString()).has_value();
}

void TForm1::ShowMessage(const QString &text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, this);
  DialogAnswers::exec(box);
}

QString TForm1::FailureInPlainWords(int errorNumber) {
  switch (errorNumber) {
    case io_error::WriteProtected:
      return tr("The stick is write-protected.");
    case io_error::DiskFull:
      return tr("The stick is full.");
    case io_error::DeviceNotReady:
    case io_error::InvalidDrive:
    case io_error::FileNotFound:
      return tr("The stick was removed.");
    case io_error::DeviceFailure:
      return tr("The stick does not answer: it was removed or is faulty.");
    case io_error::ReadBackDiffers:
      return tr("The stick did not keep what was written.");
    case io_error::AccessDenied:
      return tr("The stick does not allow this file to be written.");
    default:
      return tr("The file could not be written.");
  }
}

void TForm1::ShowSaveFailures(const std::vector<FailedFile> &failures) {
  QStringList lines{tr("These parameter files could not be saved:")};
  // What happened, in words to act on, and the number for whoever supports it.
  for (const FailedFile &failure : failures) {
    lines << tr("%1: %2 (error %3)")
                 .arg(QString::fromStdString(failure.fileName),
                      FailureInPlainWords(failure.errorNumber))
                 .arg(failure.errorNumber);
  }
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), lines.join(QLatin1Char('\n')),
                  QMessageBox::Ok, this);
  box.setInformativeText(
      tr("The USB disk is not ready for the modulator. Check the disk and save again."));
  DialogAnswers::exec(box);
}

void TForm1::ShowRefusal(const QString &text) {
  QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::Ok, this);
  DialogAnswers::exec(box);
}

bool TForm1::ConfirmSystemDisk(const QString &chosen, const QString &root) {
  // No is the safe answer: it is the default button and the Escape answer.
  const QString question =
      chosen == root
          ? tr("%1 is on the computer's own system disk, not on a USB disk.\n"
               "Save the three parameter files in %1 anyway?")
                .arg(root)
          // A folder left behind by a stick that was pulled out, say.
          : tr("%1 is not a mounted USB disk: the files would go to %2 on this computer.\n"
               "Save the three parameter files in %2 anyway?")
                .arg(chosen, root);
  QMessageBox box(QMessageBox::Question, ApplicationTitle(), question,
                  QMessageBox::Yes | QMessageBox::No, this);
  box.button(QMessageBox::Yes)->setText(tr("&Yes"));
  box.button(QMessageBox::No)->setText(tr("&No"));
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return DialogAnswers::exec(box) == QMessageBox::Yes;
}

QString TForm1::RunFolderPicker() {
  // A picker of its own for every Save. One kept between saves would open on
  // the last stick's folder, typed in and selected, for Return to write to
  // that stick again; its side bar would keep the language it was built in;
  // and Return while its completion list is open would hide it with the list
  // still up over this window, taking the next click and keys.
  SelectDirectoryDialog1 = new QFileDialog(this);
  SelectDirectoryDialog1->setObjectName(QStringLiteral("SelectDirectoryDialog1"));
  SelectDirectoryDialog1->setFileMode(QFileDialog::Directory);
  SelectDirectoryDialog1->setOption(QFileDialog::ShowDirsOnly);
  SelectDirectoryDialog1->setWindowTitle(Text(TextRow(), PickerTitle));
  PointPickerAtDrives(*SelectDirectoryDialog1);
  QString chosen;
  if (const std::optional<QString> given = DialogAnswers::answerFor(*SelectDirectoryDialog1)) {
    chosen = *given;
  } else if (SelectDirectoryDialog1->exec() == QDialog::Accepted) {
    const QStringList selected = SelectDirectoryDialog1->selectedFiles();
    if (!selected.isEmpty()) chosen = selected.first();
  }
  // Its completion list goes with it.
  delete SelectDirectoryDialog1;
  // The picker was the active window. Not every system hands the activation
  // back when it closes (Qt's offscreen platform does not), and then no
  // control here would show the focus or get the keys; activated, the window
  // gives the focus back to the control that had it.
  activateWindow();
  return chosen;
}

void TForm1::BsaveClick(QObject *) {
  // Whatever the last save said is no longer news.
  SaveStatus->Clear();
  if (!CheckParameters()) {
    ShowMessage(Text(TextRow(), VerifyParametersMessage));
    return;
  }
  const ParameterContents contents = BuildParameterContents(
      SNAME->text().toStdString(), ServiceId->text().toStdString(), ETSID->text().toStdString());

  // Cancelled, or Windows' This PC, which has no path: that picker has said so
  // in a box of its own.
  const QString chosen = RunFolderPicker();
  if (chosen.isEmpty()) return;

  // The root is resolved and held once: every file goes to that file system.
  const ChosenFolder target = ResolveChosenFolder(ToFilesystemPath(chosen));
  // A folder that only holds the drives' mount points is no drive, like This PC.
  if (target.kind == RootKind::MountContainer) {
    ShowRefusal(tr("%1 only lists the drives; it is not a USB disk. Nothing was saved.\n"
                   "Press Save again and pick the USB disk itself.")
                    .arg(ToDisplayedPath(ToFilesystemPath(chosen))));
    return;
  }
  const QString root = ToDisplayedPath(target.root.path());
  if (target.kind == RootKind::VirtualFileSystem) {
    // %2: the type of its file system.
    ShowRefusal(tr("%1 is not a disk but a view of the system (%2). Nothing was saved.\n"
                   "Press Save again and pick the USB disk.")
                    .arg(root, QString::fromStdString(target.fileSystemType)));
    return;
  }
  if (target.kind == RootKind::SystemDisk &&
      !ConfirmSystemDisk(ToDisplayedPath(target.shown), root))
    return;

  SaveReport report;
  {
    // A save waits for another save to the same stick to end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    report = SaveParameterFiles(target.root, contents, stdout);
  }
  if (report.busy) {
    ShowRefusal(tr("Another save to %1 is still running. Nothing was saved.\n"
                   "Wait for it to end, then press Save again.")
                    .arg(root));
    return;
  }
  // The error lines go to standard output, which a windowed program usually
  // does not have: a save that lost files must not end like one that worked.
  if (!report.saved())
    ShowSaveFailures(report.failures);
  else
    SaveStatus->ShowSaved(target.root.path());
}
