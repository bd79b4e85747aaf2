#include "cli/arguments.h"

#include "core/text/typed_option.h"
#include "core/text/utf8.h"

#include <QCommandLineParser>
#include <QStringDecoder>

#include <algorithm>

namespace kestran::cli {
namespace {

constexpr char16_t EscapedByteBase = 0xDC00;

QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt's reasons read "Unknown option 'x'."; ours are lines after the program's
// name without a full stop, as every other message of the program.
std::string parserReason(const QString &errorText) {
  QString reason = errorText;
  if (reason.endsWith(u'.')) reason.chop(1);
  if (!reason.isEmpty()) reason[0] = reason[0].toLower();
  return argumentBytes(reason);
}

}  // namespace

QString argumentText(std::string_view bytes) {
  // A byte-order mark stays the character it is: QString::fromUtf8 would drop
  // one at the start of what it decodes, and the argument would lose it.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text;
  while (!bytes.empty()) {
    const std::size_t length = utf8SequenceLength(bytes);
    if (length == 0) {
      text +=
          QChar(static_cast<char16_t>(EscapedByteBase + static_cast<unsigned char>(bytes.front())));
      bytes.remove_prefix(1);
    } else {
      text += utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(length)));
      bytes.remove_prefix(length);
    }
  }
  return text;
}

std::string argumentBytes(const QString &text) {
  std::string bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      bytes += QString(text.data() + i, 2).toStdString();
      ++i;
    } else if (c.unicode() >= EscapedByteBase + 0x80 && c.unicode() <= EscapedByteBase + 0xFF) {
      bytes += static_cast<char>(c.unicode() - EscapedByteBase);
    } else if (c.isSurrogate()) {
      bytes += "\xEF\xBF\xBD";
    } else {
      bytes += QString(c).toStdString();
    }
  }
  return bytes;
}

std::optional<std::string> ParsedArguments::value(std::string_view longName) const {
  const auto found = values.find(longName);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

ParseOutcome parseArguments(std::span<const std::string> arguments,
                            std::span<const OptionDefinition> options) {
  QCommandLineParser parser;
  // The default modes, named because users rely on them: "-yj" is -y -j and
  // "-p5" is -p 5; an option after an operand is still an option.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  for (const OptionDefinition &option : options) {
    QStringList names{latin1(option.longName)};
    if (option.shortName) names.prepend(QString(QChar::fromLatin1(option.shortName)));
    QCommandLineOption qtOption(names, latin1(option.help), latin1(option.valueName));
    parser.addOption(qtOption);
  }

  // The parser skips the first argument, the program's name.
  QStringList texts{QString()};
  for (const std::string &argument : arguments) texts << argumentText(argument);

  ParseOutcome outcome;
  if (!parser.parse(texts)) {
    const QStringList unknown = parser.unknownOptionNames();
    outcome.error =
        unknown.isEmpty()
            ? parserReason(parser.errorText())
            : "unknown option '" + typedOptionName(arguments, argumentBytes(unknown.front())) + "'";
    return outcome;
  }
  for (const OptionDefinition &option : options) {
    const QString name = latin1(option.longName);
    if (parser.isSet(name))
      outcome.arguments.values[std::string(option.longName)] =
          option.valueName.empty() ? std::string() : argumentBytes(parser.value(name));
  }
  for (const QString &operand : parser.positionalArguments())
    outcome.arguments.operands.push_back(argumentBytes(operand));
  return outcome;
}

std::string optionHelp(std::span<const OptionDefinition> options) {
  std::vector<std::string> lefts;
  std::size_t width = 0;
  for (const OptionDefinition &option : options) {
    // Built by appending: GCC 12 at -O2 warns falsely on "literal" + string.
    std::string left(2, ' ');
    if (option.shortName)
      left.append(1, '-').append(1, option.shortName).append(", ");
    else
      left.append(4, ' ');
    left.append("--").append(option.longName);
    if (!option.valueName.empty()) left.append("=").append(option.valueName);
    width = std::max(width, left.size());
    lefts.push_back(std::move(left));
  }
  std::string help;
  for (std::size_t i = 0; i < options.size(); ++i) {
    help += lefts[i] + std::string(width + 2 - lefts[i].size(), ' ') +
            std::string(options[i].help) + "\n";
  }
  return help;
}

}  // namespace kestran::cli
