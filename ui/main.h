#pragma once

#include "ui/translators.h"
#include "ui/updown_spinner.h"

#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class TForm1;  // the controls of ui/main.ui, made by uic (ui_main.h)
}

namespace kestran {
class HeldValues;
class SaveFlow;
class SaveStatusStrip;
}  // namespace kestran

// The editor's one window. The four parameters live only in the texts of the
// edit boxes Eprofile, SNAME, ETSID and ServiceId; the interface language is
// the selected item of Cbidioma. Controls keep their names as objectName.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget *parent = nullptr);
  ~TForm1() override;

  // Event handlers, each taking the control that raised the event.
  void BsaveClick(QObject *Sender);
  void ProfileUpdownClick(QObject *Sender, kestran::UpDownSpinner::Button Button);
  // Replaces Key by the character with code 0 when the box must not take it.
  void ETSIDKeyPress(QObject *Sender, QChar &Key);
  void EprofileExit(QObject *Sender);
  void ETSIDExit(QObject *Sender);
  void CbidiomaChange(QObject *Sender);
  void FormShow(QObject *Sender);
  void Image1MouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                       int Y);

  // From Save's click until the save has ended and said how: meanwhile Save
  // does nothing, and closing the window waits for the end.
  bool isSaving() const;

 signals:
  // A save started by Save ended, whatever its outcome, its boxes answered.
  void saveEnded();

 protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void wireEvents();
  void SetLanguage(kestran::Language Index);
  // Shows the memo of that language and hides the other.
  void showInstructions(kestran::Language language);
  // The user edited the language text: an item's exact text selects that
  // item, any other text leaves no item selected.
  void selectLanguageByTypedText(const QString &typed);
  // Places the left panel's controls for the font and texts they have now
  // (ui/font_layout.h): the design's places where they fit, the column and
  // the window taller where the font needs it.
  void layOutForTheFont();
  // A message the strip shows only now and then (saved to a stick the
  // modulator will not read) may need more lines than the strip keeps: the
  // strip then grows upward, the logo with it, into the room the design
  // leaves above the logo. Gives back what that room could not take, by
  // which the window grows.
  int growStripUpward();
  // The selected index of Cbidioma: 0 English, 1 Spanish, -1 when the user
  // typed a text that is no item.
  int LanguageIndex() const;
  // The row of the interface texts to use now: the selected language, or the
  // one last applied while no item is selected.
  kestran::Language textRow() const;
  bool CheckParameters() const;
  static bool IsNumericKey(QChar Key);
  bool filterTypedText(QObject *box, const QString &typed);
  // After a repair the box takes the focus back, with its whole text selected.
  void refocusRepaired(QLineEdit *box);
  // The focus left a number box for another control: its exit check runs.
  void numberBoxLeft(QLineEdit *box, Qt::FocusReason reason);
  void showMessage(const QString &text);

  // The controls of the design (ui/main.ui), each a child of this window.
  std::unique_ptr<Ui::TForm1> ui_;
  kestran::SaveStatusStrip *saveStatus_ = nullptr;  // drives StaticText1
  // Every save, from the picker's answer to its end: its state is there.
  kestran::SaveFlow *saveFlow_ = nullptr;
  kestran::HeldValues *heldValues_ = nullptr;
  // Set while a repair takes the focus back from the Save button that a
  // mouse press is moving it to: that press must not go on to save.
  bool saveStoppedByRepair_ = false;
  // The box a repair gave the focus back to. However the focus reaches it
  // (a list that was open closes, the window comes back), it arrives with
  // the whole text selected, until the user types or clicks in it.
  QLineEdit *repairedBox_ = nullptr;
  kestran::Translators translators_{this};
  kestran::Language appliedLanguage_ = kestran::English;
  // The left panel's controls at the places the design gives them, and the
  // window's design size: every layout starts again from these.
  QList<QPair<QWidget *, QRect>> designPlaces_;
  QSize designSize_;
  // The font and texts the controls were last placed for.
  QString layoutKey_;
  bool placed_ = false;
};
