// Ejecting through the real UDisks: a loop-device stick (ext4, the format
// this machine's kernel mounts; the modulator would not read it, so every
// save answers the format's question with yes) that script/test-eject
// makes, on the private system bus where it runs udisksd.
// Without that set-up (KESTRAN_EJECT_TEST_DEVICE unset) every case skips.
#include "platform/drive_eject.h"
#include "ui/main.h"

#include "support/other_user.h"
#include "support/window_driver.h"
#include "support/strip_link.h"
#include "support/tmpfs_mount.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <QtWidgets>

#include <unistd.h>

namespace {

const QString UDisks = QStringLiteral("org.freedesktop.UDisks2");
constexpr int EjectTimeoutMs = 60'000;

QString testDevice() { return qEnvironmentVariable("KESTRAN_EJECT_TEST_DEVICE"); }

// Asks UDisks for the object path that stands for a device file. An error reply and an empty list
// of matches both give an empty string.
QString blockObject(const QString &device) {
  QDBusMessage resolve = QDBusMessage::createMethodCall(
      UDisks, QStringLiteral("/org/freedesktop/UDisks2/Manager"),
      QStringLiteral("org.freedesktop.UDisks2.Manager"), QStringLiteral("ResolveDevice"));
  // ResolveDevice takes two maps: what to look for, then options. The empty second map still has
  // to be sent, or the call would not match the method's signature.
  resolve << QVariantMap{{QStringLiteral("path"), device}} << QVariantMap();
  const QDBusMessage reply = QDBusConnection::systemBus().call(resolve);
  if (reply.type() != QDBusMessage::ReplyMessage) return {};
  const auto objects = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(0));
  return objects.isEmpty() ? QString() : objects.first().path();
}

// Mounts the stick as the desktop would, and returns where UDisks put it.
QString mountThroughUDisks(const QString &device) {
  QDBusMessage mount = QDBusMessage::createMethodCall(
      UDisks, blockObject(device), QStringLiteral("org.freedesktop.UDisks2.Filesystem"),
      QStringLiteral("Mount"));
  // Mount's single argument is its options map; empty leaves the file system type and mount
  // options to UDisks.
  mount << QVariantMap();
  const QDBusMessage reply = QDBusConnection::systemBus().call(mount);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    qWarning("mount failed: %s", qPrintable(reply.errorMessage()));
    return {};
  }
  return reply.arguments().value(0).toString();
}

// Where the kernel has the device mounted; empty when nowhere.
QString mountPointOf(const QString &device) {
  // Compares device names as plain text, so KESTRAN_EJECT_TEST_DEVICE must be spelled as the mount
  // table spells it; a symbolic link to the same device would not match.
  const auto volumes = QStorageInfo::mountedVolumes();
  for (const QStorageInfo &volume : volumes)
    if (QString::fromLocal8Bit(volume.device()) == device) return volume.rootPath();
  return {};
}

// The marker keeps a file that cannot be opened apart from an empty one, so a failed comparison
// shows which it was.
QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// Each case starts with the stick freshly mounted by init() and may leave it mounted or ejected;
// cleanup() ejects whatever is still mounted. Cases check results against the kernel's mount table
// through mountPointOf(), not only against what the eject code reports.
class TestEjectService : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void windowSavesAndEjectsTheStick();
  void stickInUseIsBusyAndStaysMounted();
  void otherUserIsNotAllowed();
  void folderNotOnAUDisksDevice();
  void commandLineWritesAndEjects();
  void commandLineReportsABusyStick();

 private:
  QString device_;
  // Where the stick was last mounted. A case that mounts it again must store the new path here,
  // because cleanup() ejects by this path.
  QString mountPoint_;
};

// A skip raised here makes Qt Test pass over all the cases, so init() never runs with an empty
// device name.
void TestEjectService::initTestCase() {
  device_ = testDevice();
  if (device_.isEmpty())
    QSKIP(
        "needs the loop-device stick, system bus, udevd and udisksd that script/test-eject "
        "sets up");
}

// A stick still mounted from an earlier case fails here, before it can blur the next result. The
// path UDisks returns must also be the one the kernel lists.
void TestEjectService::init() {
  QVERIFY(mountPointOf(device_).isEmpty());
  mountPoint_ = mountThroughUDisks(device_);
  QVERIFY(!mountPoint_.isEmpty());
  QCOMPARE(mountPointOf(device_), mountPoint_);
}

void TestEjectService::cleanup() {
  // Leave the stick unmounted for the next case, whatever happened.
  if (!mountPointOf(device_).isEmpty()) {
    const kestran::EjectOutcome outcome = kestran::ejectDriveHolding(mountPoint_.toStdString());
    QCOMPARE(outcome.result, kestran::EjectResult::Ejected);
  }
}

void TestEjectService::windowSavesAndEjectsTheStick() {
  WindowDriver window;
  QVERIFY(window.open());
  QLabel *strip = window.strip();
  window.answerPicker(mountPoint_);
  window.answerMessage(QMessageBox::Yes);  // ext4: saved all the same
  window.clickSave();
  QCOMPARE(window.dialogMismatches(), QStringList());

  // UDisks knows the stick: the strip offers to eject it. The receipt names
  // the stick by the label UDisks tells (script/test-eject makes it KSTICK),
  // whole; its tool tip carries the whole mount folder.
  const QString saved = QString::fromUtf8(
      "Saved and checked: TV ZEK 1 · SID 1 · TS ID 2210 on KSTICK (ext4: the modulator will not "
      "read it)");
  QTRY_VERIFY2(QString(stripText(strip)).remove(QChar(0x200B)) == saved + " Eject",
               qPrintable(stripText(strip)));
  QCOMPARE(strip->toolTip(), mountPoint_);
  QVERIFY(clickStripLink(strip));
  QTRY_COMPARE_WITH_TIMEOUT(stripText(strip), QStringLiteral("The USB disk can be removed now."),
                            EjectTimeoutMs);
  QCOMPARE(mountPointOf(device_), QString());

  // What the modulator will read, from the stick mounted afresh.
  mountPoint_ = mountThroughUDisks(device_);
  QVERIFY(!mountPoint_.isEmpty());
  QCOMPARE(readFile(mountPoint_ + "/ProgName.txt"), QByteArray("TV ZEK 1   "));
  QCOMPARE(readFile(mountPoint_ + "/SID.txt"), QByteArray("1"));
  QCOMPARE(readFile(mountPoint_ + "/TSID.txt"), QByteArray("2210"));
}

void TestEjectService::stickInUseIsBusyAndStaysMounted() {
  // A process whose working directory is on the stick keeps the file system in use, so it cannot
  // be unmounted. If a check fails early, QProcess's destructor kills the sleeper before cleanup()
  // tries to eject.
  QProcess user;
  user.setWorkingDirectory(mountPoint_);
  user.start(QStringLiteral("sleep"), {QStringLiteral("120")});
  QVERIFY(user.waitForStarted());

  const kestran::EjectOutcome busy = kestran::ejectDriveHolding(mountPoint_.toStdString());
  QCOMPARE(busy.result, kestran::EjectResult::Busy);
  QVERIFY(!busy.detail.empty());
  QCOMPARE(mountPointOf(device_), mountPoint_);

  user.kill();
  // kill() only sends the signal; the folder stays in use until the process has gone, so the
  // second eject must wait for that.
  QVERIFY(user.waitForFinished());
  QCOMPARE(kestran::ejectDriveHolding(mountPoint_.toStdString()).result,
           kestran::EjectResult::Ejected);
  QCOMPARE(mountPointOf(device_), QString());
}

void TestEjectService::otherUserIsNotAllowed() {
  // Another user's process: UDisks asks polkit, or without polkit lets only
  // root unmount a stick it did not mount.
  const ProgramAsOtherUser probe(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/eject_probe"));
  SKIP_UNLESS_AS_OTHER_USER(probe);
  const ProcessResult other = probe.run({QStringLiteral("eject"), mountPoint_}, EjectTimeoutMs);
  QCOMPARE(other.status, 0);
  const QStringList lines = other.out.split('\n');
  QCOMPARE(lines.value(0), QStringLiteral("not-allowed"));
  QVERIFY2(lines.value(1).contains("uthoriz"), qPrintable(lines.value(1)));
  QCOMPARE(mountPointOf(device_), mountPoint_);
}

void TestEjectService::folderNotOnAUDisksDevice() {
  QTemporaryDir mountPoint;
  // tmpfs has no block device behind it, so UDisks has nothing to eject. Declared after its
  // folder, the mount object is destroyed before the folder is removed.
  TmpfsMount tmpfs(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(tmpfs);
  QVERIFY(!kestran::canEjectDriveHolding(tmpfs.path().toStdString()));
  QCOMPARE(kestran::ejectDriveHolding(tmpfs.path().toStdString()).result,
           kestran::EjectResult::NotEjectable);
  // The stick itself is, but only at its root.
  QVERIFY(kestran::canEjectDriveHolding(mountPoint_.toStdString()));
  // mkdir() returns false for a folder that already exists, so this case needs a stick without
  // "sub".
  QVERIFY(QDir(mountPoint_).mkdir(QStringLiteral("sub")));
  QVERIFY(!kestran::canEjectDriveHolding((mountPoint_ + "/sub").toStdString()));
}

void TestEjectService::commandLineWritesAndEjects() {
  QProcess params;
  params.start(QStringLiteral(KESTRAN_PARAMS_PATH),
               {QStringLiteral("write"), QStringLiteral("--eject"), QStringLiteral("--yes"),
                QStringLiteral("--profile"), QStringLiteral("5"), mountPoint_});
  QVERIFY(params.waitForFinished(EjectTimeoutMs));
  const QByteArray output = params.readAllStandardOutput();
  QCOMPARE(params.exitCode(), 0);
  QVERIFY2(output.contains("All 3 files written to " + mountPoint_.toUtf8()), output.constData());
  QVERIFY2(output.contains("The USB disk can be removed now."), output.constData());
  // The one word on standard error: written, as --yes said, to a stick the
  // modulator will not read.
  QCOMPARE(params.readAllStandardError(), "kestran-params: Saved and checked: '" +
                                              mountPoint_.toUtf8() +
                                              "' (ext4: the modulator will not read it)\n");
  QCOMPARE(mountPointOf(device_), QString());

  mountPoint_ = mountThroughUDisks(device_);
  QCOMPARE(readFile(mountPoint_ + "/ProgName.txt"), QByteArray("TV ZEK 5   "));
}

void TestEjectService::commandLineReportsABusyStick() {
  QProcess user;
  user.setWorkingDirectory(mountPoint_);
  user.start(QStringLiteral("sleep"), {QStringLiteral("120")});
  QVERIFY(user.waitForStarted());

  QProcess params;
  // The path goes in with a trailing slash, while the "root" in the answer is expected without it.
  params.start(QStringLiteral(KESTRAN_PARAMS_PATH),
               {QStringLiteral("eject"), QStringLiteral("--json"), mountPoint_ + "/"});
  QVERIFY(params.waitForFinished(EjectTimeoutMs));
  // A busy stick gives exit code 1, yet the JSON answer still arrives on standard output.
  QCOMPARE(params.exitCode(), 1);
  const QByteArray output = params.readAllStandardOutput();
  const QJsonObject answer = QJsonDocument::fromJson(output).object();
  QCOMPARE(answer.value("root").toString(), mountPoint_);
  QCOMPARE(answer.value("result").toString(), QStringLiteral("busy"));
  QCOMPARE(mountPointOf(device_), mountPoint_);
  // The sleeper must be gone before cleanup(), which expects its own eject to succeed.
  user.kill();
  QVERIFY(user.waitForFinished());
}

// The window case needs the QApplication this macro creates; a guiless main would not do.
QTEST_MAIN(TestEjectService)
#include "tst_eject_service.moc"
