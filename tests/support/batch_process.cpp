#include "support/batch_process.h"

#include "core/stick/parameter_files.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonParseError>

#include <string>

BatchProcess::BatchProcess(const QString &program, const QStringList &arguments) {
  QStringList all{QStringLiteral("batch")};
  all += arguments;
  // Text mode: a Windows console program ends its lines with CR LF.
  process_.start(program, all, QIODevice::ReadWrite | QIODevice::Text);
  process_.waitForStarted();
}

BatchProcess::~BatchProcess() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished();
  }
}

QString BatchProcess::nextLine() {
  QDeadlineTimer deadline(20000);
  while (!process_.canReadLine()) {
    if (process_.state() == QProcess::NotRunning && !process_.canReadLine()) {
      const QByteArray rest = process_.readAllStandardOutput();
      if (rest.isEmpty()) return {};
      lines_ << QString::fromUtf8(rest);
      return lines_.last();
    }
    if (deadline.hasExpired()) return {};
    process_.waitForReadyRead(100);
  }
  lines_ << QString::fromUtf8(process_.readLine()).chopped(1);
  return lines_.last();
}

QJsonObject BatchProcess::nextEventOf(const QStringList &events) {
  for (QString line = nextLine(); !line.isNull(); line = nextLine()) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
      badLines_ << line;
      continue;
    }
    if (events.contains(document.object().value("event").toString())) return document.object();
  }
  return {};
}

QString BatchProcess::endedWell(QJsonObject &summary) {
  summary = nextEvent(QStringLiteral("summary"));
  if (summary.isEmpty()) return QStringLiteral("no summary came: ") + lines_.join('\n');
  if (!finished()) return QStringLiteral("the batch did not end after its summary");
  if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
    return QStringLiteral("the batch ended with status %1").arg(process_.exitCode());
  if (!badLines_.isEmpty())
    return QStringLiteral("lines that are no JSON: ") + badLines_.join('\n');
  return {};
}

bool BatchProcess::lineWith(const QString &text) {
  for (QString line = nextLine(); !line.isNull(); line = nextLine())
    if (line.contains(text)) return true;
  return false;
}

namespace {

QByteArray bytesOf(const std::string &text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QList<QByteArray> profileFileBytes(int profile) {
  const kestran::ParameterContents contents = kestran::buildParameterContents(
      "TV ZEK " + std::to_string(profile), std::to_string(profile), std::to_string(2209 + profile));
  return {bytesOf(contents[0]), bytesOf(contents[1]), bytesOf(contents[2])};
}
