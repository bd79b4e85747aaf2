#include "ui/shown_words.h"

#include "ui/drive_location.h"

#include <QCoreApplication>

namespace kestran {
namespace {

QString valueText(const Words::Value &value) {
  if (value.sentence) return QCoreApplication::translate(StickWordsContext, value.sentence);
  return value.isPath ? toDisplayedPath(value.path) : QString::fromStdString(value.text);
}

QString render(const Words &words, bool keepFirst) {
  const QString sentence = QCoreApplication::translate(StickWordsContext, words.text);
  QString text;
  text.reserve(sentence.size());
  for (qsizetype at = 0; at < sentence.size(); ++at) {
    const QChar next = at + 1 < sentence.size() ? sentence.at(at + 1) : QChar();
    if (sentence.at(at) == QLatin1Char('%') && next >= QLatin1Char('1') &&
        next <= QLatin1Char('9')) {
      const auto index = std::size_t(next.unicode() - '1');
      if (index < words.values.size() && !(keepFirst && index == 0)) {
        text += valueText(words.values[index]);
        ++at;
        continue;
      }
    }
    text += sentence.at(at);
  }
  return text;
}

}  // namespace

QString shownWords(const Words &words) { return render(words, false); }

QString shownPattern(const Words &words) { return render(words, true); }

}  // namespace kestran
