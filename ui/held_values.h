#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QLineEdit;

namespace kestran {

class SaveStatusStrip;
class UpDownSpinner;

// The parameter boxes and the profile spinner around a save. From the save's
// start to its end they take no input (the boxes read-only, the spinner
// disabled: no arrow, key, wheel or screen reader step), so that what the
// window shows is what is being saved. Once the save has ended, the first
// change to any value clears what the strip says of it ("Saved and checked",
// or that nothing was saved): it no longer speaks of what the boxes show.
class HeldValues : public QObject {
  Q_OBJECT

 public:
  HeldValues(const QList<QLineEdit *> &boxes, UpDownSpinner *spinner, SaveStatusStrip *strip,
             QObject *parent);

  // A save starts: no value changes until it ends.
  void hold();
  // The save ended, whatever came of it: the values are open again, and
  // what the boxes hold now is what it saved.
  void release();
  bool isHeld() const { return held_; }

 private:
  QStringList texts() const;
  void valueChanged();

  QList<QPointer<QLineEdit>> boxes_;
  QPointer<UpDownSpinner> spinner_;
  SaveStatusStrip *strip_;
  bool held_ = false;
  // The boxes' texts when the last save ended; empty once a value changed.
  QStringList saved_;
};

}  // namespace kestran
