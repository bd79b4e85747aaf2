#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A USB stick that fails, lies or stalls on purpose: a backing folder served
// through the tests' own FUSE driver (support/faulty_stick_driver.cpp) at a
// fresh mount point, with the faults chosen when it is mounted. Every file is
// opened with direct I/O, so every read of it reaches the driver and shows
// its faults, as a read from a stick's flash would.
//
// Linux only. Needs root, /dev/fuse and the driver, which the tests build where
// libfuse's development files are installed (script/bootstrap installs them);
// where any is missing, skipReason() says what and the test skips. Whatever a
// test leaves behind, the end of this object releases every hung call,
// detaches the mount (lazily, so that a busy mount cannot stop it) and ends
// the driver.
class FaultyStick {
 public:
  // Each fault names the file in the stick's root it hits ("SID.txt"); an
  // empty name is no fault.
  struct Faults {
    QString fsyncFails;                        // fsync fails with `failWith`
    QString writeFails;                        // write fails with `failWith`
    QString failWith = QStringLiteral("EIO");  // or "EROFS", "ENOSPC"
    // writeFails and fsyncFails fail only their first failTimes calls; 0:
    // every call fails.
    int failTimes = 0;
    QString closeFails;   // the flush that close() returns fails with EIO
    QString readAltered;  // reads return its bytes with the last one changed
    QString readFails;    // reads fail with EIO
    QString fsyncHangs;   // fsync blocks until releaseHang()
    QString lookupHangs;  // looking it up (stat) blocks until releaseHang()
    int slowMs = 0;       // every write and fsync takes this long
    // Mounted naming as its source a loop device over a blank image, as a
    // FUSE driver on a stick names the stick: a file system on a device
    // whose format neither the disk services nor the mount table can tell.
    bool onBlankDevice = false;
  };

  FaultyStick() : FaultyStick(Faults{}) {}
  explicit FaultyStick(const Faults &faults);
  ~FaultyStick();
  FaultyStick(const FaultyStick &) = delete;
  FaultyStick &operator=(const FaultyStick &) = delete;

  bool isMounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  // The mount point: the stick's root.
  QString path() const { return mountPoint_; }
  QString filePath(const QString &name) const;
  // A file as the stick really holds it, read from the backing folder past
  // the driver and its faults; "<missing>" when there is none.
  QByteArray storedBytes(const QString &name) const;
  // With onBlankDevice, the loop device it names as its source ("/dev/loop3"),
  // on which a test may put a file system's first sector later, as a stick
  // tells its format a moment after it shows; empty otherwise.
  QString device() const { return loopDevice_; }
  // Puts a file on the stick (in the backing folder) before a test saves.
  bool store(const QString &name, const QByteArray &bytes) const;

  // Waits up to `timeoutMs` for a call to block in a hanging fsync or lookup;
  // true once one has since the last release.
  bool waitUntilHanging(int timeoutMs);
  // Lets every blocked call go on. The fault stays: the next fsync of the
  // file blocks again.
  void releaseHang();

 private:
  void readDriverOutput();
  QString driverLog() const;

  QTemporaryDir folder_;
  QString backing_;
  QString mountPoint_;
  QString loopDevice_;
  QString skipReason_;
  std::unique_ptr<QProcess> driver_;
  QByteArray output_;
  int hangsSeen_ = 0;
  bool mounted_ = false;
};

// Skips the running test when the stick could not be made and mounted.
#define SKIP_UNLESS_FAULTY_STICK(stick)                                \
  do {                                                                 \
    if (!(stick).isMounted()) QSKIP(qPrintable((stick).skipReason())); \
  } while (false)
