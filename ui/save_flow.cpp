#include "ui/save_flow.h"

#include "core/output/quiet_output.h"
#include "core/stick/save_outcome.h"
#include "ui/message_boxes.h"
#include "ui/save_boxes.h"
#include "ui/save_run.h"
#include "ui/save_status_strip.h"

#include <QWidget>

#include <cstdio>

namespace kestran {

SaveFlow::SaveFlow(QWidget *window, SaveStatusStrip *strip, std::function<QString()> valuesRefused)
    : QObject(window),
      window_(window),
      strip_(strip),
      run_(new SaveRun(this)),
      valuesRefused_(std::move(valuesRefused)) {
  connect(run_, &SaveRun::planned, this, &SaveFlow::planned);
  connect(run_, &SaveRun::ended, this,
          [this](const std::shared_ptr<SaveOutcome> &outcome) { finished(*outcome); });
  // A sign of life puts back the plain "saving" words; none for a while
  // tells the technician that the stick does not answer and must stay in.
  connect(run_, &SaveRun::progressed, this, &SaveFlow::showRunning);
  connect(run_, &SaveRun::silent, this, &SaveFlow::showRunning);
}

void SaveFlow::forgetLast() {
  if (!isRunning()) strip_->clear();
}

void SaveFlow::start(const std::filesystem::path &chosen, const SaveValues &values) {
  if (isRunning()) return;
  // Everything that touches the stick, even to look at it, runs off the
  // window's thread: a stick that does not answer must not stop the window.
  stage_ = Stage::Planning;
  root_ = chosen;
  showRunning();
  run_->plan(chosen, values);
}

void SaveFlow::planned(const std::shared_ptr<SavePlan> &plan) {
  plan_ = plan;
  root_ = plan->folder.root.path();
  switch (plan->verdict) {
    case SavePlan::Verdict::Refuse:
      strip_->showNothingSaved();
      // A value the boxes could not hold: the same message as an unreadable one.
      if (plan->refusals.front().kind == PlanFinding::Kind::ValueRefused)
        MessageBoxes::tell(window_, QMessageBox::NoIcon, valuesRefused_());
      else
        SaveBoxes::showRefusals(window_, plan->refusals);
      return end();
    case SavePlan::Verdict::Ask:
      stage_ = Stage::Asking;
      // Nothing is being saved while the question is open.
      showRunning();
      // A close while the plan was made is a No to its questions.
      if (closeAfter_ || !SaveBoxes::confirmQuestions(window_, *plan)) {
        strip_->showNothingSaved();
        return end();
      }
      break;
    case SavePlan::Verdict::Go:
      break;
  }
  stage_ = Stage::Writing;
  showRunning();
  run_->carryOut(plan);
}

void SaveFlow::finished(const SaveOutcome &outcome) {
  plan_.reset();  // the root is let go
  // One line per failed file on standard output, as the window has always
  // written them, for whoever started it from a console.
  for (const std::string &line : outcome.errorLines()) printLineQuietly(stdout, line);
  if (outcome.saved()) {
    // A format the modulator may not read: the strip keeps saying so.
    strip_->showSaved(outcome);
  } else {
    // Standard output is one a windowed program usually does not have: a
    // save that did not save must not end like one that did. One that
    // wrote nothing says so; after a failed file the box says what is on
    // the stick.
    if (outcome.nothingTried())
      strip_->showNothingSaved();
    else
      strip_->clear();
    SaveBoxes::showNotSaved(window_, outcome);
  }
  end();
}

void SaveFlow::end() {
  stage_ = Stage::Idle;
  plan_.reset();  // the root is let go
  emit ended();
  if (closeAfter_) {
    closeAfter_ = false;
    window_->close();
  }
}

void SaveFlow::showRunning() {
  if (!isRunning()) return;
  if (stage_ == Stage::Asking)
    strip_->clear();
  else if (run_->isSilent())
    strip_->showNotAnswering(root_);
  else if (closeAfter_)
    strip_->showClosingAfterSave(root_);
  else if (stage_ == Stage::Planning)
    strip_->showChecking(root_);
  else
    strip_->showSaving(root_);
}

bool SaveFlow::mayClose() {
  if (!isRunning()) return true;
  // A close during a save is kept, not lost: the window closes once the
  // files are written and checked, so the set is never cut.
  if (!run_->isSilent()) {
    closeAfter_ = true;
    showRunning();
    return false;
  }
  // The stick does not answer: the technician may still close, told what
  // that means.
  if (SaveBoxes::closeWhileSilent(window_, root_)) return true;
  // Waiting: the window closes once the save ends.
  closeAfter_ = true;
  return false;
}

}  // namespace kestran
