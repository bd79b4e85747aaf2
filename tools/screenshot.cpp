// Renders the editor's window, or one of its boxes, into a PNG for the README:
//   kestran-screenshot OUTPUT.png [en|es] [SCENE]
// With "es" the window is switched to Spanish first. The scenes:
//   window    the window as it opens (the default)
//   saved     the window after a save to a FAT32 stick labelled RACK 5, with
//             profile 5: the strip's receipt and its Eject link
//   failure   the error box of a save to a write-protected stick
//   not-fat32 the question before a save to a stick formatted as exFAT
// The boxes are the window's own, built by its code from the core's words
// for such a save; the tool takes the picture as the box opens and closes it.
#include "core/stick/save_outcome.h"
#include "core/stick/save_plan.h"
#include "platform/error_number.h"
#include "ui/main.h"
#include "ui/save_boxes.h"
#include "ui/save_status_strip.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace {

using kestran::SaveStatusStrip;

// The set profile 5 gives, as the files hold it, on a stick that says who it is.
kestran::SavedSet profileFiveOnRack5() {
  kestran::SavedSet set;
  set.contents = {"TV ZEK 5   ", "5", "2214"};
  set.volume = {"RACK 5", "1A2B-3C4D"};
  return set;
}

const char *const StickRoot = "/media/tech/RACK 5";

// Waits until the strip has heard whether the drive can be ejected.
void settle(const SaveStatusStrip &strip) {
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents();
  } while (strip.isAsking() && waited.elapsed() < 5000);
  QApplication::processEvents();
}

bool showSaved(TForm1 &window) {
  // The profile spinner's up arrow, four times, as a click makes it: profile 5.
  auto *spinner = window.findChild<kestran::UpDownSpinner *>(QStringLiteral("ProfileUpdown"));
  if (!spinner) return false;
  for (int step = 0; step < 4; ++step) spinner->step(kestran::UpDownSpinner::Button::Up);
  // The save's button had the focus last, as after a click on it.
  if (auto *save = window.findChild<QWidget *>(QStringLiteral("Bsave"))) save->setFocus();
  auto *strip = window.findChild<SaveStatusStrip *>(QStringLiteral("SaveStatus"));
  if (!strip) return false;
  strip->setDriveOperations([](const std::filesystem::path &) { return true; },
                            [](const std::filesystem::path &) { return kestran::EjectOutcome{}; });
  kestran::StickFormat fat32{kestran::FormatVerdict::Fat32, "FAT32", true};
  strip->showSaved(
      kestran::describeSave(kestran::SaveReport(), StickRoot, fat32, profileFiveOnRack5()));
  settle(*strip);
  return true;
}

// Takes the picture of the next message box as it opens, then closes it
// with No (or OK, where that is its one button).
class BoxPicture : public QObject {
 public:
  explicit BoxPicture(QPixmap *picture) : picture_(picture) {
    connect(&poll_, &QTimer::timeout, this, [this] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll_.stop();
      *picture_ = box->grab();
      box->done(box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    });
    poll_.start(50);
  }

 private:
  QPixmap *picture_;
  QTimer poll_;
};

// All three files refused by a stick that is write-protected.
kestran::SaveOutcome writeProtectedSave() {
  kestran::SaveReport report;
  for (const char *name : {"ProgName.txt", "SID.txt", "TSID.txt"})
    report.failures.push_back({name, kestran::io_error::WriteProtected});
  return kestran::describeSave(report, StickRoot,
                               kestran::StickFormat{kestran::FormatVerdict::Fat32, "FAT32", true},
                               profileFiveOnRack5());
}

// The question before a save to a stick formatted as exFAT.
kestran::SavePlan saveToExfat() {
  kestran::SavePlan plan;
  plan.verdict = kestran::SavePlan::Verdict::Ask;
  plan.format = {kestran::FormatVerdict::OtherStickFormat, "exFAT", true};
  plan.questions.push_back(kestran::formatQuestion(StickRoot, plan.format));
  return plan;
}

}  // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: kestran-screenshot OUTPUT.png [en|es] [window|saved|failure|not-fat32]\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  const bool spanish = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("es");
  const QString scene = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("window");
  TForm1 window;
  window.show();
  if (spanish) {
    auto *language = window.findChild<QComboBox *>(QStringLiteral("Cbidioma"));
    language->setCurrentIndex(1);
    emit language->activated(1);
  }
  QApplication::processEvents();

  QPixmap picture;
  if (scene == QLatin1String("window")) {
    picture = window.grab();
  } else if (scene == QLatin1String("saved")) {
    if (!showSaved(window)) {
      std::fprintf(stderr, "kestran-screenshot: the window has no status strip\n");
      return 1;
    }
    picture = window.grab();
  } else if (scene == QLatin1String("failure")) {
    const BoxPicture box(&picture);
    kestran::SaveBoxes::showNotSaved(&window, writeProtectedSave());
  } else if (scene == QLatin1String("not-fat32")) {
    const BoxPicture box(&picture);
    kestran::SaveBoxes::confirmQuestions(&window, saveToExfat());
  } else {
    std::fprintf(stderr, "kestran-screenshot: no scene %s\n", qPrintable(scene));
    return 2;
  }
  const bool saved = !picture.isNull() && picture.save(output);
  if (!saved) std::fprintf(stderr, "kestran-screenshot: could not write %s\n", argv[1]);
  return saved ? 0 : 1;
}
