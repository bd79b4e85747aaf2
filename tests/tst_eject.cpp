// The eject library where no disk service can be reached: run in a process
// of its own, pointed at a system bus that does not exist. The disk service
// is reached through D-Bus on Linux only, so CMake builds this test on Linux
// alone.
#include <QtTest>

class TestEject : public QObject {
  Q_OBJECT

 private slots:
  void noSystemBusMeansNoService();
};

void TestEject::noSystemBusMeansNoService() {
  QTemporaryDir folder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus")));
  const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/eject_probe");

  QProcess can;
  can.setProcessEnvironment(environment);
  can.start(probe, {QStringLiteral("can"), folder.path()});
  QVERIFY(can.waitForFinished());
  QCOMPARE(can.readAllStandardOutput(), QByteArray("no\n"));

  QProcess eject;
  eject.setProcessEnvironment(environment);
  eject.start(probe, {QStringLiteral("eject"), folder.path()});
  QVERIFY(eject.waitForFinished());
  QCOMPARE(eject.exitCode(), 0);
  const QList<QByteArray> lines = eject.readAllStandardOutput().split('\n');
  QCOMPARE(lines.value(0), QByteArray("no-service"));
  QVERIFY2(lines.value(1).contains("no-bus"), lines.value(1).constData());
}

QTEST_MAIN(TestEject)
#include "tst_eject.moc"
