#pragma once

#include <QString>
#include <QTemporaryDir>

// A stick formatted as ext4 on a loop device, mounted by the kernel at a
// fresh folder that every user may reach, its root open to every user: a
// stick as a Linux technician may bring one. Part of its blocks may be kept
// for root, as mkfs.ext4 keeps 5% by default.
//
// Linux only. Needs root, a loop device and mkfs.ext4; where any is missing,
// skipReason() says what and the test skips. The end of this object unmounts
// the stick (lazily) and frees its loop device.
class Ext4Stick {
 public:
  explicit Ext4Stick(int reservedPercent = 5);
  ~Ext4Stick();
  Ext4Stick(const Ext4Stick &) = delete;
  Ext4Stick &operator=(const Ext4Stick &) = delete;

  bool isMounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  QString path() const { return mountPoint_; }
  QString filePath(const QString &relative) const { return mountPoint_ + '/' + relative; }
  QString loopDevice() const { return loopDevice_; }

 private:
  QTemporaryDir folder_;
  QString mountPoint_;
  QString loopDevice_;
  QString skipReason_;
  bool mounted_ = false;
};
