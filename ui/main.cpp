#include "ui/main.h"

#include "export/io_error.h"
#include "export/parameter_files.h"
#include "params/readable_number.h"
#include "ui/drive_location.h"
#include "ui/instructions.h"
#include "ui/text_table.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>

using namespace kestran;

namespace {

QString Text(int row, TextId id) { return QString::fromUtf8(TextTable[row][id]); }

// Message boxes carry the program file's name, without folder and extension.
QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
  setupUi(this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  setWindowIcon(QIcon(QStringLiteral(":/kestran/icon.png")));

  MEMO_EN->setPlainText(InstructionText(English));
  MEMO_ES->setPlainText(InstructionText(Spanish));
  MEMO_ES->hide();

  ProfileUpdown->setBuddy(Eprofile);
  ProfileUpdown->setRange(1, 99);
  ProfileUpdown->setPosition(1);

  Image1->setPixmap(QPixmap(QStringLiteral(":/kestran/logo.png")));

  SelectDirectoryDialog1 = new QFileDialog(this);
  SelectDirectoryDialog1->setObjectName(QStringLiteral("SelectDirectoryDialog1"));
  SelectDirectoryDialog1->setFileMode(QFileDialog::Directory);
  SelectDirectoryDialog1->setOption(QFileDialog::ShowDirsOnly);
  SelectDirectoryDialog1->setDirectory(QStringLiteral("C:/"));
  SelectDirectoryDialog1->setWindowTitle(Text(English, PickerTitle));

  FitLabelsToCaptions();
  WireEvents();

  Eprofile->setFocus();
  Eprofile->selectAll();
}

TForm1::~TForm1() = default;

void TForm1::FitLabelsToCaptions() {
  // Labels size themselves to their caption, as a longer Spanish caption needs.
  for (QLabel *label : {LIdioma, LProfile, LserviceName, LTSID, LServiceID}) label->adjustSize();
}

void TForm1::WireEvents() {
  connect(Bsave, &QPushButton::clicked, this, [this] { BsaveClick(Bsave); });
}

void TForm1::showEvent(QShowEvent *event) {
  if (!placed_) {
    placed_ = true;
    if (const QScreen *shown = screen())
      move(shown->availableGeometry().center() - rect().center());
  }
  QWidget::showEvent(event);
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
  box.exec();
}

void TForm1::ShowSaveFailures(const std::vector<FailedFile> &failures) {
  const SaveFailureText &texts = SaveFailureTexts[TextRow()];
  QStringList lines{QString::fromUtf8(texts.heading)};
  for (const FailedFile &failure : failures) {
    lines << QString::fromStdString(failure.fileName) + QStringLiteral(": ") +
                 QString::fromStdString(InOutErrorMessage(failure.errorNumber));
  }
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), lines.join(QLatin1Char('\n')),
                  QMessageBox::Ok, this);
  box.setInformativeText(QString::fromUtf8(texts.advice));
  box.exec();
}

void TForm1::BsaveClick(QObject *) {
  if (!CheckParameters()) {
    ShowMessage(Text(TextRow(), VerifyParametersMessage));
    return;
  }
  const ParameterContents contents = BuildParameterContents(
      SNAME->text().toStdString(), ServiceId->text().toStdString(), ETSID->text().toStdString());

  PointPickerAtDrives(*SelectDirectoryDialog1);
  if (SelectDirectoryDialog1->exec() != QDialog::Accepted) return;
  const QStringList chosen = SelectDirectoryDialog1->selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return;

  const QString root = ParameterRootFor(chosen.first());
  const std::vector<FailedFile> failures =
      WriteParameterFiles(ToFilesystemPath(root), contents, stdout);
  // The error lines go to standard output, which a windowed program usually
  // does not have: a save that lost files must not end like one that worked.
  if (!failures.empty()) ShowSaveFailures(failures);
}
