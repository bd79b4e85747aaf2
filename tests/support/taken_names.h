#pragma once

#include "support/special_files.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Something other than a plain file of its own, left at a parameter file's
// name on a stick: for tables of cases over every kind a save must refuse.
// What it leads to or shares lies where a wrong write would show.
class TakenName {
 public:
  // "folder", "link", "dangling link", "second name", "fifo", "fifo with a
  // reader", "socket", "device".
  static QStringList kinds();

  TakenName(const QString &kind, const QString &path);
  ~TakenName();
  TakenName(const TakenName &) = delete;
  TakenName &operator=(const TakenName &) = delete;

  // Empty once made; else why it could not be on this system.
  QString skipReason() const { return skipReason_; }
  // What went wrong beyond the name itself: the file a link or a second
  // name shares changed, a dangling link's target was created, a FIFO's
  // reader heard a writer. Empty when all is as it was.
  QString harmDone() const;

 private:
  QString kind_;
  QString path_;
  QTemporaryDir elsewhere_;  // the computer's own files, outside the stick
  QString shared_;           // the file the name leads to or shares
  std::unique_ptr<FifoReader> reader_;
  QString skipReason_;
};
