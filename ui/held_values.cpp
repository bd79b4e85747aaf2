#include "ui/held_values.h"

#include "ui/save_status_strip.h"
#include "ui/updown_spinner.h"

#include <QLineEdit>

namespace kestran {

HeldValues::HeldValues(const QList<QLineEdit *> &boxes, UpDownSpinner *spinner,
                       SaveStatusStrip *strip, QObject *parent)
    : QObject(parent), spinner_(spinner), strip_(strip) {
  for (QLineEdit *box : boxes) {
    boxes_.append(box);
    // Every change counts, typed, pasted, stepped or repaired.
    connect(box, &QLineEdit::textChanged, this, &HeldValues::valueChanged);
  }
}

void HeldValues::hold() {
  held_ = true;
  saved_.clear();
  // Read-only rather than disabled: a box keeps its focus, its selection and
  // what a screen reader says of it, and the language may still switch.
  for (QLineEdit *box : std::as_const(boxes_))
    if (box) box->setReadOnly(true);
  if (spinner_) spinner_->setEnabled(false);
}

void HeldValues::release() {
  held_ = false;
  for (QLineEdit *box : std::as_const(boxes_))
    if (box) box->setReadOnly(false);
  if (spinner_) spinner_->setEnabled(true);
  saved_ = texts();
}

QStringList HeldValues::texts() const {
  QStringList texts;
  for (QLineEdit *box : boxes_) texts << (box ? box->text() : QString());
  return texts;
}

void HeldValues::valueChanged() {
  // A text set to what it was already is no change.
  if (held_ || saved_.isEmpty() || texts() == saved_) return;
  saved_.clear();
  strip_->clearLastSave();
}

}  // namespace kestran
