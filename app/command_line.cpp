#include "app/command_line.h"

#include "identity.h"

#include <QCommandLineParser>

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
  if (!parsed) {
    // Qt's reason ("Unknown option 'x'.") as a line of ours: no full stop.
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
