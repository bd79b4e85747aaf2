#include "ui/save_boxes.h"

#include "core/stick/save_outcome.h"
#include "core/stick/save_plan.h"
#include "ui/drive_location.h"
#include "ui/message_boxes.h"
#include "ui/shown_words.h"

#include <QStringList>

namespace kestran {

void SaveBoxes::showRefusals(QWidget *parent, const std::vector<PlanFinding> &refusals) {
  QStringList facts;
  QStringList advice;
  for (const PlanFinding &refusal : refusals) {
    facts << shownWords(refusal.fact);
    const QString todo = shownWords(refusal.advice);
    if (!todo.isEmpty() && !advice.contains(todo)) advice << todo;
  }
  MessageBoxes::tell(parent, QMessageBox::Warning,
                     facts.join(QLatin1Char('\n')) + QLatin1Char(' ') +
                         shownWords(nothingSavedWords()) + QLatin1Char('\n') +
                         advice.join(QLatin1Char('\n')));
}

bool SaveBoxes::confirmQuestions(QWidget *parent, const SavePlan &plan) {
  for (const PlanFinding &question : plan.questions) {
    // A stick the modulator cannot read: the format is the whole story, and
    // the way to a stick it reads follows under it; so does the way back to
    // the stick whose folder was left behind.
    const bool notFat32 = question.kind == PlanFinding::Kind::NotFat32;
    const QString text = shownWords(question.fact) + QLatin1Char('\n') +
                         (notFat32 ? tr("Save anyway?")
                                   : tr("Save the three parameter files in %1 anyway?")
                                         .arg(toDisplayedPath(plan.folder.root.path())));
    // No is the safe answer: the box's default and Escape answer.
    if (!MessageBoxes::ask(parent, QMessageBox::Question, text, shownWords(question.advice),
                           tr("&Yes"), tr("&No")))
      return false;
  }
  return true;
}

void SaveBoxes::showNotSaved(QWidget *parent, const SaveOutcome &outcome) {
  switch (outcome.kind) {
    case SaveOutcome::Kind::Refused:
      return showRefusals(parent, outcome.refusals);
    case SaveOutcome::Kind::AnotherSave:
    case SaveOutcome::Kind::NotLocked:
      return MessageBoxes::tell(parent, QMessageBox::Warning,
                                shownWords(outcome.fact) + QLatin1Char(' ') +
                                    shownWords(nothingSavedWords()) + QLatin1Char('\n') +
                                    shownWords(outcome.advice));
    case SaveOutcome::Kind::FilesFailed:
      break;
    case SaveOutcome::Kind::Saved:
    case SaveOutcome::Kind::SavedNotRead:
    case SaveOutcome::Kind::SavedNotChecked:
      return;  // the strip says so
  }
  QStringList lines{shownWords(outcome.fact)};
  // What happened, in words to act on, and the number for whoever supports it.
  for (const FileOutcome &file : outcome.files)
    if (!file.checked()) lines << shownWords(file.words);
  MessageBoxes::tell(parent, QMessageBox::Critical, lines.join(QLatin1Char('\n')),
                     shownWords(outcome.advice));
}

bool SaveBoxes::closeWhileSilent(QWidget *parent, const std::filesystem::path &root) {
  return MessageBoxes::ask(
      parent, QMessageBox::Warning,
      tr("%1 does not answer, and the save to it has not ended: the parameter files "
         "on it may be incomplete.\nClose anyway? The program may stay in memory "
         "until the USB disk is pulled out.")
          .arg(toDisplayedPath(root)),
      {}, tr("&Close"), tr("&Wait"));
}

}  // namespace kestran
