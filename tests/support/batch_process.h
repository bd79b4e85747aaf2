#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// kestran-params batch as it runs: its standard output read line by line as
// it comes.
class BatchProcess {
 public:
  BatchProcess(const QString &program, const QStringList &arguments);
  ~BatchProcess();
  BatchProcess(const BatchProcess &) = delete;
  BatchProcess &operator=(const BatchProcess &) = delete;

  // The next line of standard output, within 20 s; null when none came.
  QString nextLine();
  // Reads JSON lines up to the next event named `event`; every line read
  // must be one JSON object. An empty object when it did not come.
  QJsonObject nextEvent(const QString &event) { return nextEventOf({event}); }
  // The same, up to the next event named one of `events`.
  QJsonObject nextEventOf(const QStringList &events);
  // Reads text lines up to one that holds `text`.
  bool lineWith(const QString &text);
  // Waits for the batch to end, 20 s at most.
  bool finished() { return process_.waitForFinished(20000); }
  // Reads up to the summary, into `summary`, and waits for the batch to end.
  // Empty when it ended by itself with status 0 and every line it printed
  // was one JSON object; else what went wrong.
  QString endedWell(QJsonObject &summary);
  QProcess &process() { return process_; }
  QStringList lines() const { return lines_; }
  QStringList badLines() const { return badLines_; }
  QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

 private:
  QProcess process_;
  QStringList lines_;
  QStringList badLines_;
};

// The three files of `profile` as the window writes them: ProgName.txt,
// SID.txt, TSID.txt.
QList<QByteArray> profileFileBytes(int profile);
