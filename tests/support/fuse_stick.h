#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// What a file system checker said about an image.
struct FsckResult {
  int exitStatus = -1;  // -1: the checker did not run or did not end normally
  QString output;
  bool clean() const { return exitStatus == 0; }
};

// A USB stick on a real file system as technicians plug it in: an image file
// made with the file system's own mkfs and mounted through its FUSE driver at
// a fresh temporary folder. The driver runs in the foreground as a child
// process of the test, so that pulling the stick out is killing exactly that
// process: its mount stays and fails every call, as a pulled stick's does.
//
// Linux only. Needs root, /dev/fuse and the tools script/bootstrap installs; where
// any is missing, skipReason() says what and the test skips. Whatever a test
// leaves behind, the end of this object kills the driver, detaches the mount
// (lazily, so that a dead mount cannot stop it) and frees any loop device.
class FuseImageStick {
 public:
  virtual ~FuseImageStick();
  FuseImageStick(const FuseImageStick &) = delete;
  FuseImageStick &operator=(const FuseImageStick &) = delete;

  // Mounted and its driver running: false once pulled out.
  bool isMounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  // The mount point, also while unmounted or pulled out.
  QString path() const { return mountPoint_; }
  QString filePath(const QString &relative) const;
  QString imagePath() const { return image_; }
  // The loop device the image is mounted from; empty when mounted from the
  // file or not mounted.
  QString loopDevice() const { return loopDevice_; }
  // What went wrong in the last unmount() or mount() that failed.
  QString error() const { return error_; }

  // A clean unmount, as the system's "eject" does: returns once the driver
  // has written everything out and ended, so that the image alone holds what
  // the stick holds. For a stick that was pulled out, it detaches the dead
  // mount.
  bool unmount();
  // Plugs the stick in again at the same folder.
  bool mount();
  // Plugs the stick in at `folder` from now on (made where missing), as the
  // system mounts a stick in its drives' folder; unmounts it first.
  bool mountAt(const QString &folder);
  // The stick pulled out: the driver is killed without a chance to write
  // anything more.
  void pullOut();
  // The file system checker run on the unmounted image, changing nothing.
  FsckResult check() const;

 protected:
  struct Driver {
    QString fileSystem;  // as the reasons name it: "FAT32", "exFAT"
    qint64 imageSize = 0;
    QStringList mkfs;  // program and arguments; the image's path is added
    QStringList fsck;  // the same
    bool needsLoopDevice = false;
    // The FUSE driver in the foreground; "<source>" stands for the image or
    // its loop device, "<folder>" for the mount point.
    QStringList mount;
    QStringList otherTools;  // needed by the subclass itself
  };
  explicit FuseImageStick(const Driver &driver);

 private:
  bool attachLoopDevice();
  void detachLoopDevice();
  void detachMount();
  void stopDriver();
  QString driverLog() const;

  Driver driver_;
  QTemporaryDir folder_;
  QString image_;
  QString mountPoint_;
  QString loopDevice_;
  QString skipReason_;
  QString error_;
  std::unique_ptr<QProcess> daemon_;
  bool mounted_ = false;
};

// Where the image of a stick is mounted from: the file itself, or a loop
// device over it, which the system's disk services (udev, UDisks) probe and
// so can tell the stick's format.
enum class ImageSource { File, LoopDevice };

// A fresh FAT32 (or FAT16) stick through fusefat. That driver damages a file
// that is truncated and written again (fsck.fat finds a cluster freed but
// still in use), so a test writes each file once on it; the short 8.3 names
// it makes ("~1") are its own and not those of any other system. On a loop
// device the mount names that device as its source, as a disk's mount does.
// A label and a serial number (eight hexadecimal digits, "1A2B3C4D") given
// are written into the file system by mkfs, as a technician's formatted
// stick carries them; else mkfs's own (no label, a serial from the clock).
class FatImageStick : public FuseImageStick {
 public:
  explicit FatImageStick(int fatBits = 32, ImageSource source = ImageSource::File,
                         const QString &label = {}, const QString &serial = {});
  // A file in the root as mtools reads it from the image, which must be
  // unmounted: a reader that shares no code with the driver. A null array
  // when mtools cannot read it.
  QByteArray readWithMtools(const QString &name) const;
  // The long names in the root folder as mtools lists them, sorted; folders
  // end with "/".
  QStringList namesWithMtools() const;

 private:
  QProcessEnvironment mtoolsEnvironment() const;

  int fatBits_;
};

// An exFAT stick through exfat-fuse on a loop device. It rewrites files
// properly, so a test may save to it more than once.
class ExfatImageStick : public FuseImageStick {
 public:
  ExfatImageStick();
};

// An NTFS stick through ntfs-3g on a loop device, made by mkntfs.
class NtfsImageStick : public FuseImageStick {
 public:
  NtfsImageStick();
};

// "FAT32", "FAT16", "exFAT" or "NTFS" (null for anything else): for tables of
// test cases over them. exFAT and NTFS are always on a loop device.
std::unique_ptr<FuseImageStick> makeImageStick(const QString &fileSystem,
                                               ImageSource source = ImageSource::File);

// Skips the running test when the stick could not be made and mounted.
#define SKIP_UNLESS_STICK(stick)                                       \
  do {                                                                 \
    if (!(stick).isMounted()) QSKIP(qPrintable((stick).skipReason())); \
  } while (false)
