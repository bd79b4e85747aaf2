#pragma once

#include <QCoreApplication>
#include <QString>

#include <filesystem>
#include <vector>

class QWidget;

namespace kestran {

struct PlanFinding;
struct SaveOutcome;
struct SavePlan;

// The message boxes of a save, each the rendering of the core's words
// (ui/shown_words.h) in a box of ui/message_boxes.h.
class SaveBoxes {
  Q_DECLARE_TR_FUNCTIONS(kestran::SaveBoxes)

 public:
  // Says why a save wrote nothing: what was found, and what to do.
  static void showRefusals(QWidget *parent, const std::vector<PlanFinding> &refusals);
  // Asks the plan's questions (writing to the system disk, say), one box
  // each; No is the default and the Escape answer. True when the user said
  // Yes to every one.
  static bool confirmQuestions(QWidget *parent, const SavePlan &plan);
  // A save that did not save (!outcome.saved()): what happened, each failed
  // file with what happened to it, and what to do.
  static void showNotSaved(QWidget *parent, const SaveOutcome &outcome);
  // The window is being closed while a stick that does not answer holds the
  // save to `root`: true when the technician closes anyway.
  static bool closeWhileSilent(QWidget *parent, const std::filesystem::path &root);
};

}  // namespace kestran
