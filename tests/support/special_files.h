#pragma once

#include <QFileInfo>
#include <QString>

#include <filesystem>
#include <system_error>

// Names on a stick that are no plain file of their own, made as another
// program would leave them there: a symbolic link, a second name (a hard
// link), a FIFO. Each system's side of the rest is
// support/<system>/special_files.cpp.

// Makes `link` a symbolic link to the file `target`; an empty text once made,
// else why not. On Windows that is a real symbolic link (a reparse point):
// QFile::link would make a .lnk shortcut there, which is an ordinary file.
QString makeFileLink(const QString &target, const QString &link);

// Makes `link` a second name of the file `target`; an empty text once made,
// else why not.
inline QString makeHardLink(const QString &target, const QString &link) {
  std::error_code failure;
  std::filesystem::create_hard_link(QFileInfo(target).filesystemFilePath(),
                                    QFileInfo(link).filesystemFilePath(), failure);
  if (!failure) return {};
  return QStringLiteral("create_hard_link failed: %1")
      .arg(QString::fromLocal8Bit(failure.message().c_str()));
}

// Makes a FIFO at `path`; false where it could not (always where the system
// lacks SystemFeature::Fifos).
bool makeFifo(const QString &path);

// Leaves a socket's name at `path`, as a program that listened there and
// ended leaves it; false where it could not (always where the system lacks
// SystemFeature::Fifos, whose systems keep sockets as names too).
bool makeSocketFile(const QString &path);

// Makes a character device node at `path`, the one /dev/null is (nothing
// happens to whoever opens it); false where it could not (it needs root, and
// SystemFeature::Fifos's systems).
bool makeDeviceNode(const QString &path);

// The reading end of a FIFO, opened without waiting for a writer, as a
// program that reads what is written to that name would hold it.
class FifoReader {
 public:
  explicit FifoReader(const QString &path);
  ~FifoReader();
  FifoReader(const FifoReader &) = delete;
  FifoReader &operator=(const FifoReader &) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // Whether anything reached the reader: data, or the hang-up a writer that
  // opened and closed the FIFO leaves.
  bool heardAnything() const;

 private:
  int fd_ = -1;
};
