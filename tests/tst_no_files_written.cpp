// A run that does not save leaves no file behind: no settings, no cache. The
// editor runs as a real process with its home and XDG folders pointed at
// empty temporary folders.
#include <QDirIterator>
#include <QProcess>
#include <QtTest>

namespace {

QStringList entriesUnder(const QString &folder) {
  QStringList found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
  return found;
}

}  // namespace

class TestNoFilesWritten : public QObject {
  Q_OBJECT

 private slots:
  void openAndCloseWritesNothing();
};

void TestNoFilesWritten::openAndCloseWritesNothing() {
  QTemporaryDir home;
  QTemporaryDir runtime;
  QVERIFY(home.isValid() && runtime.isValid());
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"),
                     home.filePath(QStringLiteral(".local/share")));
  environment.insert(QStringLiteral("XDG_STATE_HOME"),
                     home.filePath(QStringLiteral(".local/state")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

  QProcess editor;
  editor.setProcessEnvironment(environment);
  editor.setProcessChannelMode(QProcess::SeparateChannels);
  // Text mode: on Windows the line ends with CR LF.
  editor.start(QStringLiteral(KESTRAN_SHOW_AND_CLOSE), QStringList(),
               QIODevice::ReadWrite | QIODevice::Text);
  QVERIFY2(editor.waitForFinished(60000), "the window did not close");
  QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
  QCOMPARE(editor.exitCode(), 0);
  QCOMPARE(editor.readAllStandardOutput(), QByteArray("shown\n"));

  // Joined, so that a failure names what was written.
  QCOMPARE(entriesUnder(home.path()).join(QStringLiteral(", ")), QString());
  QCOMPARE(entriesUnder(runtime.path()).join(QStringLiteral(", ")), QString());
}

QTEST_GUILESS_MAIN(TestNoFilesWritten)
#include "tst_no_files_written.moc"
