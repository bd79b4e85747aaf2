#include "ui/save_status_strip.h"

#include "core/eject/eject_words.h"
#include "core/stick/save_outcome.h"
#include "core/stick/silence_watch.h"
#include "platform/drive_eject.h"
#include "ui/drive_location.h"
#include "ui/shown_words.h"
#include "ui/strip_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kestran {

// What the strip says while a save or an eject runs, in the language applied
// now; what a save or an eject came to, the core says (shownPattern).
struct SaveStatusStrip::Texts {
  QString checking;      // %1: the root looked at before the first byte
  QString saving;        // %1: the root being written to
  QString notAnswering;  // %1: the same
  QString closing;       // %1: the same
  QString savedTo;       // %1: the root written to and read back
  QString nothingSaved;
  QString ejectLink;
  QString ejecting;  // %1: the root
};

SaveStatusStrip::Texts SaveStatusStrip::textsNow() {
  return {tr("Checking %1…"), tr("Saving to %1…"), shownPattern(SilenceWatch::silentWords({})),
          tr("Closing once the save to %1 ends…"),
          // The words of a save that worked.
          shownPattern(describeSave(SaveReport(), {}, StickFormat()).fact),
          shownWords(nothingSavedWords()), tr("Eject"), tr("Ejecting %1…")};
}

SaveStatusStrip::SaveStatusStrip(QLabel *strip)
    : QObject(strip), strip_(strip), canEject_(canEjectDriveHolding), eject_(ejectDriveHolding) {
  setObjectName(QStringLiteral("SaveStatus"));
  strip->setTextFormat(Qt::RichText);
  strip->setWordWrap(true);
  strip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  strip->setOpenExternalLinks(false);
  // The label's own keyboard handling of links would make Tab stop twice on
  // the strip (once on the label, once on its link): the strip takes the
  // focus itself while the link shows (showLink) and presses it on a key.
  strip->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  strip->setFocusPolicy(Qt::NoFocus);
  strip->installEventFilter(this);
  connect(strip, &QLabel::linkActivated, this, [this](const QString &link) {
    if (link == StripLinkAnchor) startEject();
  });
}

SaveStatusStrip::~SaveStatusStrip() {
  // Closing the window while a stick is being ejected waits for the system's
  // answer rather than leave the eject half done.
  for (QThread *worker : std::as_const(workers_)) {
    worker->wait();
    delete worker;
  }
}

bool SaveStatusStrip::eventFilter(QObject *watched, QEvent *event) {
  if (watched != strip_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Space, Enter and Return press the focused link, as they press a button.
      const auto *key = static_cast<QKeyEvent *>(event);
      if (linkShown_ && key->modifiers() == Qt::NoModifier &&
          (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
           key->key() == Qt::Key_Enter)) {
        if (!key->isAutoRepeat()) startEject();
        return true;
      }
      break;
    }
    // The link is drawn as the focus shows it, or not.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (linkShown_) render();
      break;
    // A new font or size may give a shortened root back its room, or take it.
    case QEvent::Resize:
    case QEvent::FontChange:
      if (state_ != State::Empty) render();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

int SaveStatusStrip::neededHeight(int width) const {
  // Every message in the language applied, its variable part at its
  // shortest, with the link where it may follow.
  const Texts texts = textsNow();
  std::vector<std::pair<QString, bool>> messages{
      {texts.checking, false}, {texts.saving, false},       {texts.notAnswering, false},
      {texts.closing, false},  {texts.nothingSaved, false}, {texts.ejecting, false}};
  // Every eject's answer; a failure with a reason of the system's.
  for (EjectResult result :
       {EjectResult::Ejected, EjectResult::Busy, EjectResult::NotAllowed, EjectResult::NotEjectable,
        EjectResult::NoService, EjectResult::Unsupported, EjectResult::Failed}) {
    const EjectWords words = ejectWords({result, result == EjectResult::Failed ? "…" : ""});
    messages.emplace_back(shownPattern(words.fact), words.triesAgain);
  }
  const qreal ratio = strip_->devicePixelRatioF();
  qreal height = 0;
  for (const auto &[pattern, withLink] : messages) {
    const QString message = QString(pattern).replace(QStringLiteral("%1"), QStringLiteral("…"));
    const QString html = stripHtml(message, withLink ? texts.ejectLink.toHtmlEscaped() : QString());
    height = std::max(height, stripHtmlHeight(html, strip_->font(), width, ratio));
  }
  const QMargins margins = strip_->contentsMargins();
  return int(std::ceil(height)) + margins.top() + margins.bottom();
}

int SaveStatusStrip::heightNow(int width) const {
  if (state_ != State::Saved) return 0;
  // Nothing of it gives way; with the link, which may follow.
  const Texts texts = textsNow();
  const QMargins margins = strip_->contentsMargins();
  const int lineWidth = width - margins.left() - margins.right();
  const QString message = breakableWords(shownWords(receipt_), strip_->font(), lineWidth);
  const QString html = stripHtml(message, texts.ejectLink.toHtmlEscaped());
  // One unit more than the layout's own measure: on a screen scaled above
  // 96 dpi the letters of the last line may reach a pixel below it.
  return int(std::ceil(
             stripHtmlHeight(html, strip_->font(), lineWidth, strip_->devicePixelRatioF()))) +
         1 + margins.top() + margins.bottom();
}

QString SaveStatusStrip::languageKey() { return textsNow().savedTo; }

void SaveStatusStrip::setDriveOperations(CanEject canEject, Eject eject) {
  canEject_ = std::move(canEject);
  eject_ = std::move(eject);
}

void SaveStatusStrip::clearLastSave() {
  if (state_ == State::Saved || state_ == State::NothingSaved) clear();
}

void SaveStatusStrip::clear() {
  ++generation_;
  state_ = State::Empty;
  root_.clear();
  render();
}

void SaveStatusStrip::showSaved(const SaveOutcome &outcome) {
  const quint64 generation = ++generation_;
  const std::filesystem::path root = outcome.root;
  state_ = State::Saved;
  root_ = root;
  receipt_ = outcome.receipt;
  ejectable_ = false;
  render();

  auto ejectable = std::make_shared<bool>(false);
  runOffThread([canEject = canEject_, root, ejectable] { *ejectable = canEject(root); },
               [this, generation, ejectable] {
                 if (generation != generation_) return;
                 ejectable_ = *ejectable;
                 render();
               });
}

void SaveStatusStrip::showNothingSaved() {
  ++generation_;
  state_ = State::NothingSaved;
  root_.clear();
  render();
}

void SaveStatusStrip::showChecking(const std::filesystem::path &root) {
  showRunning(State::Checking, root);
}

void SaveStatusStrip::showSaving(const std::filesystem::path &root) {
  showRunning(State::Saving, root);
}

void SaveStatusStrip::showNotAnswering(const std::filesystem::path &root) {
  showRunning(State::NotAnswering, root);
}

void SaveStatusStrip::showClosingAfterSave(const std::filesystem::path &root) {
  showRunning(State::Closing, root);
}

void SaveStatusStrip::showRunning(State state, const std::filesystem::path &root) {
  ++generation_;
  state_ = state;
  root_ = root;
  render();
}

void SaveStatusStrip::startEject() {
  if (state_ != State::Saved && state_ != State::Answered) return;
  const quint64 generation = generation_;
  state_ = State::Ejecting;
  render();

  auto outcome = std::make_shared<EjectOutcome>();
  runOffThread([eject = eject_, root = root_, outcome] { *outcome = eject(root); },
               [this, generation, outcome] {
                 if (generation != generation_) return;
                 outcome_ = *outcome;
                 state_ = State::Answered;
                 render();
               });
}

void SaveStatusStrip::runOffThread(std::function<void()> work, std::function<void()> done) {
  QThread *worker = QThread::create(std::move(work));
  workers_.append(worker);
  connect(worker, &QThread::finished, this, [this, worker, done = std::move(done)] {
    workers_.removeOne(worker);
    worker->deleteLater();
    done();
  });
  worker->start();
}

void SaveStatusStrip::retranslate() { render(); }

void SaveStatusStrip::render() {
  if (!strip_) return;
  // The room first: the message is shortened to the strip it gets.
  if (const int room = heightNow(strip_->width()); room != roomDrawn_) {
    roomDrawn_ = room;
    emit roomChanged();
  }
  const Texts texts = textsNow();
  switch (state_) {
    case State::Empty:
      strip_->clear();
      strip_->setToolTip(QString());
      showLink(false);
      strip_->setAccessibleName(QString());
      strip_->setAccessibleDescription(QString());
      return;
    case State::Checking:
      return showText(texts, texts.checking, toDisplayedPath(root_), Qt::ElideLeft, false, true);
    case State::Saving:
      return showText(texts, texts.saving, toDisplayedPath(root_), Qt::ElideLeft, false, true);
    case State::NotAnswering:
      return showText(texts, texts.notAnswering, toDisplayedPath(root_), Qt::ElideLeft, false,
                      true);
    case State::Closing:
      return showText(texts, texts.closing, toDisplayedPath(root_), Qt::ElideLeft, false, true);
    case State::Saved:
      return showReceipt(texts);
    case State::NothingSaved:
      return showText(texts, texts.nothingSaved, {}, Qt::ElideNone, false);
    case State::Ejecting:
      return showText(texts, texts.ejecting, toDisplayedPath(root_), Qt::ElideLeft, false, true);
    case State::Answered:
      break;
  }
  showAnswer(texts);
  // The system's own words, for whoever wants to know more.
  if (strip_->toolTip().isEmpty()) strip_->setToolTip(QString::fromStdString(outcome_.detail));
}

void SaveStatusStrip::showAnswer(const Texts &texts) {
  // The fact alone: the strip's room is for one sentence, and where pressing
  // again may help (a file closed since), the link offers it.
  const EjectWords words = ejectWords(outcome_);
  const bool namesReason = !words.fact.values.empty();
  showText(texts, shownPattern(words.fact),
           namesReason ? QString::fromStdString(outcome_.detail) : QString(),
           namesReason ? Qt::ElideRight : Qt::ElideNone, words.triesAgain);
}

QString SaveStatusStrip::linkMarkup(const Texts &texts) const {
  QString linkHtml = texts.ejectLink.toHtmlEscaped();
  // With the keyboard's focus on it, the link is marked as a selection is.
  if (strip_->hasFocus())
    linkHtml = QStringLiteral("<span style=\"background-color:%1; color:%2\">%3</span>")
                   .arg(strip_->palette().color(QPalette::Highlight).name(),
                        strip_->palette().color(QPalette::HighlightedText).name(), linkHtml);
  return linkHtml;
}

void SaveStatusStrip::showText(const Texts &texts, const QString &text, const QString &variable,
                               Qt::TextElideMode elideMode, bool ejectLink, bool isPath) {
  const FittedStripText fitted =
      fitStripText(text, variable, ejectLink ? linkMarkup(texts) : QString(), strip_->font(),
                   strip_->contentsRect().size(), strip_->devicePixelRatioF(), elideMode, isPath);
  const QString whole = QString(text).replace(QStringLiteral("%1"), variable);
  // The whole message where a part had to give way.
  showMarkup(fitted.html, ejectLink, whole, fitted.shown == variable ? QString() : whole,
             ejectLink ? whole : QString());
}

void SaveStatusStrip::showReceipt(const Texts &texts) {
  const QString receipt = shownWords(receipt_);
  const QString path = toDisplayedPath(root_);
  const QString html =
      stripHtml(breakableWords(receipt, strip_->font(), strip_->contentsRect().width()),
                ejectable_ ? linkMarkup(texts) : QString());
  // The root's whole path for whoever points at the strip or reads it with
  // a screen reader; the receipt names the stick as its tag does.
  showMarkup(html, ejectable_, receipt, path,
             ejectable_ ? receipt + QLatin1Char('\n') + path : path);
}

void SaveStatusStrip::showMarkup(const QString &html, bool ejectLink, const QString &whole,
                                 const QString &toolTip, const QString &description) {
  strip_->setText(html);
  strip_->setToolTip(toolTip);
  showLink(ejectLink);
  // A screen reader names the link when the focus is on it, and reads the
  // whole message with it.
  strip_->setAccessibleName(ejectLink ? textsNow().ejectLink : whole);
  strip_->setAccessibleDescription(description);
}

void SaveStatusStrip::showLink(bool shown) {
  linkShown_ = shown;
  // In the tab order only while there is a link to press. Strong, as a
  // button's: where the desktop lets Tab reach text and lists only, a mere
  // tab stop would be skipped.
  strip_->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace kestran
