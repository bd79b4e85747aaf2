#include "app/command_line.h"

#include "core/text/typed_option.h"
#include "identity.h"

#include <QCommandLineParser>

#include <vector>

namespace kestran {

StartRequest readCommandLine(const QStringList &arguments) {
  QCommandLineParser parser;
  // Qt's options are words after one dash ("-platform"); so are ours.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);

  const bool parsed = parser.parse(arguments);
  if (parser.isSet(help)) return {StartAction::PrintHelp, {}};
  if (parser.isSet(version)) return {StartAction::PrintVersion, {}};
  if (!parsed && !parser.unknownOptionNames().isEmpty()) {
    std::vector<std::string> typed;
    for (const QString &argument : arguments.mid(1)) typed.push_back(argument.toStdString());
    return {StartAction::Refuse,
            "unknown option '" +
                typedOptionName(typed, parser.unknownOptionNames().constFirst().toStdString()) +
                "'"};
  }
  if (!parsed) {
    // Qt's other reasons ("Unexpected value after '--help'.") as a line of
    // ours: no full stop.
    QString reason = parser.errorText();
    if (reason.endsWith(u'.')) reason.chop(1);
    if (!reason.isEmpty()) reason[0] = reason[0].toLower();
    return {StartAction::Refuse, reason.toStdString()};
  }
  if (!parser.positionalArguments().isEmpty())
    return {StartAction::Refuse, "unexpected argument '" +
                                     parser.positionalArguments().constFirst().toStdString() + "'"};
  return {};
}

std::string requestedPlatform(const QStringList &arguments) {
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
    const QString &argument = arguments[i];
    if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
      return arguments[i + 1].toStdString();
  }
  return qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
}

std::string noWindowSystemText(const std::string &reason) {
  return std::string(ProgramName) + ": no display to open the window on (" + reason +
         "): start it in a desktop session; kestran-params needs no display\n";
}

std::string usageText() {
  return std::string("Usage: ") + ProgramName +
         " [options]\n"
         "Writes the start-up parameters of the KESTRAN modulator to a USB stick.\n"
         "\n"
         "Options:\n"
         "  -h, --help      Show this help and exit.\n"
         "  -v, --version   Show the version and exit.\n"
         "\n"
         "Qt's own options, such as -platform NAME and -style NAME, are accepted too.\n";
}

std::string versionText() { return std::string(ProgramName) + " " + ProgramVersion + "\n"; }

}  // namespace kestran
