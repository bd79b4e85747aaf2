#include "support/taken_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray Kept = "keep me";

bool writeKept(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(Kept) == Kept.size();
}

}  // namespace

QStringList TakenName::kinds() {
  return {QStringLiteral("folder"),        QStringLiteral("link"),
          QStringLiteral("dangling link"), QStringLiteral("second name"),
          QStringLiteral("fifo"),          QStringLiteral("fifo with a reader"),
          QStringLiteral("socket"),        QStringLiteral("device")};
}

TakenName::TakenName(const QString &kind, const QString &path) : kind_(kind), path_(path) {
  if (kind == QLatin1String("folder")) {
    if (!QDir().mkdir(path)) skipReason_ = QStringLiteral("could not make the folder");
  } else if (kind == QLatin1String("link")) {
    shared_ = elsewhere_.filePath(QStringLiteral("settings.ini"));
    if (!writeKept(shared_))
      skipReason_ = QStringLiteral("could not write the target");
    else
      skipReason_ = makeFileLink(shared_, path);
  } else if (kind == QLatin1String("dangling link")) {
    shared_ = elsewhere_.filePath(QStringLiteral("planted.txt"));
    skipReason_ = makeFileLink(shared_, path);
  } else if (kind == QLatin1String("second name")) {
    shared_ = QFileInfo(path).dir().filePath(QStringLiteral("Other.txt"));
    if (!writeKept(shared_))
      skipReason_ = QStringLiteral("could not write the other file");
    else
      skipReason_ = makeHardLink(shared_, path);
  } else if (kind.startsWith(QLatin1String("fifo"))) {
    if (!makeFifo(path))
      skipReason_ = QStringLiteral("this system keeps no FIFOs");
    else if (kind.endsWith(QLatin1String("reader")))
      reader_ = std::make_unique<FifoReader>(path);
  } else if (kind == QLatin1String("socket")) {
    if (!makeSocketFile(path)) skipReason_ = QStringLiteral("this system keeps no socket names");
  } else if (kind == QLatin1String("device")) {
    if (!makeDeviceNode(path))
      skipReason_ = QStringLiteral("no device node could be made here (it needs root)");
  } else {
    skipReason_ = QStringLiteral("no such kind: ") + kind;
  }
}

TakenName::~TakenName() {
  // The stick's folder is the test's; a folder made at the name goes with
  // it, the rest is removed here so a temporary folder can go.
  if (kind_ != QLatin1String("folder")) QFile::remove(path_);
  if (kind_ == QLatin1String("second name")) QFile::remove(shared_);
}

QString TakenName::harmDone() const {
  if (reader_ && reader_->heardAnything())
    return QStringLiteral("the FIFO's reader heard a writer");
  if (kind_ == QLatin1String("dangling link") && QFileInfo::exists(shared_))
    return QStringLiteral("the link's target was created: ") + shared_;
  if (kind_ == QLatin1String("link") || kind_ == QLatin1String("second name")) {
    QFile file(shared_);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != Kept)
      return QStringLiteral("the file it shares changed: ") + shared_;
  }
  return {};
}
