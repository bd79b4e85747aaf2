// Which root a chosen folder maps to, on real mounts: tmpfs "sticks", a tmpfs
// standing in for the user's home disk, links between them, and the folders
// that only hold mount points.
#include "core/stick/drive_root.h"
#include "platform/posix/drive_mounts.h"

#include "support/environment_override.h"
#include "support/tmpfs_mount.h"

#include <QtTest>

#include <memory>

using namespace kestran;

Q_DECLARE_METATYPE(RootKind)

namespace {

std::filesystem::path fsPath(const QString &path) { return QFile::encodeName(path).toStdString(); }
QString shownPath(const std::filesystem::path &path) { return QFile::decodeName(path.c_str()); }

}  // namespace

class TestDriveRoot : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void mapsToTheRootAlongThePathAsWritten_data();
  void mapsToTheRootAlongThePathAsWritten();
  void mountContainerFoldersAreNoDrive_data();
  void mountContainerFoldersAreNoDrive();
  void drivesAreTheMountsWithinTheDrivesFolders_data();
  void drivesAreTheMountsWithinTheDrivesFolders();
  void vanishedFolderFailsEachFile();
  void systemFoldersAreNoStick_data();
  void systemFoldersAreNoStick();

 private:
  // "<stick>/backup" with the folders of the fixture filled in.
  QString expand(QString path) const {
    return path.replace("<stick>", base_.filePath("stick"))
        .replace("<other>", base_.filePath("other"))
        .replace("<home>", base_.filePath("home"));
  }

  QTemporaryDir base_;
  std::vector<std::unique_ptr<TmpfsMount>> mounts_;
  std::unique_ptr<EnvironmentOverride> home_;
};

void TestDriveRoot::initTestCase() {
  QDir base(base_.path());
  for (const char *folder : {"stick", "other", "home"}) {
    QVERIFY(base.mkdir(folder));
    mounts_.push_back(std::make_unique<TmpfsMount>(base.filePath(folder), "size=1m"));
    SKIP_UNLESS_MOUNTED(*mounts_.back());
  }
  QVERIFY(base.mkpath("stick/backup/old"));
  QVERIFY(base.mkpath("stick/nested"));
  mounts_.push_back(std::make_unique<TmpfsMount>(base.filePath("stick/nested"), "size=1m"));
  SKIP_UNLESS_MOUNTED(*mounts_.back());
  QVERIFY(base.mkpath("stick/nested/deep"));
  QVERIFY(base.mkpath("other/target/inner"));
  QVERIFY(base.mkpath("home/Desktop"));
  QVERIFY(base.mkpath("home/media/STICK"));  // a mount point with no stick in it
  // Links on the stick that lead to another file system, and one to the
  // system's own root.
  QVERIFY(QFile::link(base.filePath("other/target"), base.filePath("stick/Backup")));
  QVERIFY(QFile::link(base.filePath("other"), base.filePath("stick/OtherStick")));
  QVERIFY(QFile::link("/", base.filePath("stick/Computer")));
  // The home folder is what makes a file system the system disk here, so the
  // tests never write to the machine's own "/".
  home_ = std::make_unique<EnvironmentOverride>("HOME", QFile::encodeName(base.filePath("home")));
}

void TestDriveRoot::cleanupTestCase() {
  home_.reset();
  // Inner mounts first.
  while (!mounts_.empty()) mounts_.pop_back();
}

void TestDriveRoot::mapsToTheRootAlongThePathAsWritten_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<RootKind>("kind");
  QTest::addColumn<QString>("root");

  const RootKind stick = RootKind::Ordinary;
  const RootKind system = RootKind::SystemDisk;
  QTest::newRow("stick root") << "<stick>" << stick << "<stick>";
  QTest::newRow("subfolder") << "<stick>/backup/old" << stick << "<stick>";
  QTest::newRow("trailing separator") << "<stick>/backup/old/" << stick << "<stick>";
  QTest::newRow("dot steps") << "<stick>/backup/./old/.." << stick << "<stick>";
  QTest::newRow("stick mounted in a stick") << "<stick>/nested/deep" << stick << "<stick>/nested";
  QTest::newRow("link to a folder elsewhere") << "<stick>/Backup" << stick << "<stick>";
  QTest::newRow("folder behind a link") << "<stick>/Backup/inner" << stick << "<stick>";
  QTest::newRow("link to another stick's root") << "<stick>/OtherStick" << stick << "<stick>";
  QTest::newRow("link to the system root") << "<stick>/Computer" << stick << "<stick>";
  QTest::newRow("home folder") << "<home>/Desktop" << system << "<home>";
  QTest::newRow("empty mount point") << "<home>/media/STICK" << system << "<home>";
  QTest::newRow("system root") << "/" << system << "/";
}

void TestDriveRoot::mapsToTheRootAlongThePathAsWritten() {
  QFETCH(QString, chosen);
  QFETCH(RootKind, kind);
  QFETCH(QString, root);

  const ChosenFolder folder = resolveChosenFolder(fsPath(expand(chosen)));
  QCOMPARE(folder.kind, kind);
  QCOMPARE(shownPath(folder.root.path()), expand(root));
  QCOMPARE(folder.root.openError(), 0);
  if (root == "/") return;  // never written to

  // The held root is that folder itself: a file written through it appears there.
  QVERIFY(folder.root.writeFile("probe.txt", "x").ok());
  QVERIFY(QFile::exists(expand(root) + "/probe.txt"));
  QVERIFY(QFile::remove(expand(root) + "/probe.txt"));
}

void TestDriveRoot::mountContainerFoldersAreNoDrive_data() {
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<bool>("container");

  QTest::newRow("/media") << "me"
                          << "/media" << true;
  QTest::newRow("/media/") << "me"
                           << "/media/" << true;
  QTest::newRow("/media/$USER") << "me"
                                << "/media/me" << true;
  QTest::newRow("/run/media/$USER") << "me"
                                    << "/run/media/me/" << true;
  QTest::newRow("/run/media") << "me"
                              << "/run/media" << true;
  QTest::newRow("written with dot steps") << "me"
                                          << "/media/me/../me/." << true;
  QTest::newRow("a link to /media") << "me"
                                    << "<stick>/MediaLink" << true;
  QTest::newRow("another user's folder") << "me"
                                         << "/media/you" << false;
  QTest::newRow("a stick in /media/$USER") << "me"
                                           << "/media/me/STICK" << false;
}

void TestDriveRoot::mountContainerFoldersAreNoDrive() {
  QFETCH(QString, user);
  QFETCH(QString, chosen);
  QFETCH(bool, container);
  const EnvironmentOverride userName("USER", user.toUtf8());
  if (chosen.contains("MediaLink")) {
    if (!QFileInfo("/media").isDir()) QSKIP("this machine has no /media folder");
    QFile::remove(expand(chosen));
    QVERIFY(QFile::link("/media", expand(chosen)));
  }

  const ChosenFolder folder = resolveChosenFolder(fsPath(expand(chosen)));
  QCOMPARE(folder.kind == RootKind::MountContainer, container);
  if (container) QVERIFY(folder.root.path().empty());
}

void TestDriveRoot::drivesAreTheMountsWithinTheDrivesFolders_data() {
  QTest::addColumn<QStringList>("folders");  // the drives' folders
  QTest::addColumn<QStringList>("points");   // the mount points, in the order mounted
  QTest::addColumn<QStringList>("drives");

  QTest::newRow("a stick among the system's mounts")
      << QStringList{"/media"} << QStringList{"/", "/home", "/media", "/media/STICK", "/mnt/disk"}
      << QStringList{"/media/STICK"};
  QTest::newRow("a drives' folder mounted is no drive")
      << QStringList{"/media/me", "/media"} << QStringList{"/media", "/media/me"} << QStringList{};
  QTest::newRow("only beginning like the folder")
      << QStringList{"/media"} << QStringList{"/media2/STICK", "/mediaSTICK", "/medi"}
      << QStringList{};
  QTest::newRow("deeper within, in the order mounted")
      << QStringList{"/run/media/me", "/media/me", "/media"}
      << QStringList{"/media/me/B", "/run/media/me/A", "/media/C/inner"}
      << QStringList{"/media/me/B", "/run/media/me/A", "/media/C/inner"};
  // A drives' folder that is a link to "/": everything mounted is within it.
  QTest::newRow("the root as a drives' folder")
      << QStringList{"/"} << QStringList{"/", "/boot", "/media/STICK"}
      << QStringList{"/boot", "/media/STICK"};
  // The one on top is the drive there, and it came last.
  QTest::newRow("mounted over again")
      << QStringList{"/media"} << QStringList{"/media/A", "/media/B", "/media/A"}
      << QStringList{"/media/B", "/media/A"};
  QTest::newRow("no drives' folder")
      << QStringList{} << QStringList{"/media/STICK"} << QStringList{};
}

void TestDriveRoot::drivesAreTheMountsWithinTheDrivesFolders() {
  QFETCH(QStringList, folders);
  QFETCH(QStringList, points);
  QFETCH(QStringList, drives);
  const auto plain = [](const QStringList &paths) {
    std::vector<std::string> texts;
    for (const QString &path : paths) texts.push_back(path.toStdString());
    return texts;
  };

  QStringList found;
  for (const std::filesystem::path &drive : drivesAmong(plain(points), plain(folders)))
    found << shownPath(drive);
  QCOMPARE(found, drives);
}

void TestDriveRoot::vanishedFolderFailsEachFile() {
  // A stick pulled out while the picker was open: the folder is gone, and the
  // save reports each file instead of writing somewhere else.
  const ChosenFolder folder = resolveChosenFolder(fsPath(expand("<stick>/pulled/out")));
  QCOMPARE(folder.kind, RootKind::Ordinary);
  QCOMPARE(shownPath(folder.root.path()), expand("<stick>/pulled/out"));
  QCOMPARE(folder.root.openError(), 2);
  QCOMPARE(folder.root.writeFile("SID.txt", "1").errorNumber, 2);
  QVERIFY(!QFile::exists(expand("<stick>/SID.txt")));
}

void TestDriveRoot::systemFoldersAreNoStick_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<RootKind>("kind");

  // Views of the kernel and the devices: refused outright.
  QTest::newRow("/dev") << "/dev" << RootKind::VirtualFileSystem;
  QTest::newRow("/proc/self") << "/proc/self" << RootKind::VirtualFileSystem;
  QTest::newRow("/sys/fs/cgroup") << "/sys/fs/cgroup" << RootKind::VirtualFileSystem;
  QTest::newRow("/dev/pts") << "/dev/pts" << RootKind::VirtualFileSystem;
  // The system's own mount points, whatever holds the home folder: asked.
  QTest::newRow("/dev/shm") << "/dev/shm" << RootKind::SystemDisk;
  QTest::newRow("/run") << "/run" << RootKind::SystemDisk;
  // A stick's folder left behind on /run when the stick was pulled out.
  QTest::newRow("left-over stick folder")
      << "/run/kestran-test-<pid>/STICK" << RootKind::SystemDisk;
}

void TestDriveRoot::systemFoldersAreNoStick() {
  QFETCH(QString, chosen);
  QFETCH(RootKind, kind);
  chosen.replace("<pid>", QString::number(QCoreApplication::applicationPid()));
  const QString leftOver = chosen.section('/', 0, 2);
  const auto removeLeftOver = qScopeGuard([&] {
    if (chosen.contains("kestran-test")) QDir(leftOver).removeRecursively();
  });
  if (chosen.contains("kestran-test") && !QDir().mkpath(chosen))
    QSKIP(qPrintable("cannot create " + chosen));
  if (!QFileInfo(chosen).isDir()) QSKIP(qPrintable(chosen + " does not exist on this machine"));

  const ChosenFolder folder = resolveChosenFolder(fsPath(chosen));
  QCOMPARE(folder.kind, kind);
  // The root is the mount point that holds the folder, as Qt finds it.
  QCOMPARE(shownPath(folder.root.path()), QStorageInfo(chosen).rootPath());
  QCOMPARE(shownPath(folder.shown), chosen);
  if (kind == RootKind::VirtualFileSystem) QVERIFY(!folder.fileSystemType.empty());
}

QTEST_GUILESS_MAIN(TestDriveRoot)
#include "tst_drive_root.moc"
