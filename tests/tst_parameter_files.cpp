// The bytes of the three parameter files, the error numbers and messages, and
// the drive prefix of a chosen path.
#include "core/stick/io_error.h"
#include "core/stick/parameter_files.h"
#include "platform/path_form.h"

#include <QtTest>

#include <cerrno>
#include <filesystem>
#include <optional>

using namespace kestran;

class TestParameterFiles : public QObject {
  Q_OBJECT

 private slots:
  void fileNamesInWritingOrder();
  void nameField_data();
  void nameField();
  void identifiersAreWrittenAsTyped_data();
  void identifiersAreWrittenAsTyped();
  void errorMessages_data();
  void errorMessages();
  void windowsCodes_data();
  void windowsCodes();
  void posixErrors_data();
  void posixErrors();
  void errorLine();
  void numbersWithAMessageAreKeptApart();
  void drivePrefixOf_data();
  void drivePrefixOf();
};

void TestParameterFiles::fileNamesInWritingOrder() {
  QCOMPARE(ParameterFileNames.size(), 3u);
  QCOMPARE(ParameterFileNames[0], std::string_view("ProgName.txt"));
  QCOMPARE(ParameterFileNames[1], std::string_view("SID.txt"));
  QCOMPARE(ParameterFileNames[2], std::string_view("TSID.txt"));
}

void TestParameterFiles::nameField_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QByteArray>("field");

  QTest::newRow("default name padded") << QByteArray("TV ZEK 1") << QByteArray("TV ZEK 1   ");
  QTest::newRow("empty name") << QByteArray() << QByteArray("           ");
  QTest::newRow("exactly 11") << QByteArray("ABCDEFGHIJK") << QByteArray("ABCDEFGHIJK");
  QTest::newRow("longer is cut") << QByteArray("ABCDEFGHIJKLMN") << QByteArray("ABCDEFGHIJK");
  QTest::newRow("trailing blanks kept") << QByteArray("A  ") << QByteArray("A          ");
  // "España" is 7 bytes: "ñ" takes two.
  QTest::newRow("multi-byte fits") << QByteArray("TV España") << QByteArray("TV España ");
  // 10 ASCII bytes then "ñ" (2 bytes) ends at byte 12: it cannot be split.
  QTest::newRow("multi-byte at the cut") << QByteArray("ABCDEFGHIJñ") << QByteArray("ABCDEFGHIJ ");
  // "€" is 3 bytes; four of them (12 bytes) leave room for three and 2 blanks.
  QTest::newRow("three-byte characters") << QByteArray("€€€€") << QByteArray("€€€  ");
  QTest::newRow("four-byte character at the cut")
      << QByteArray("ABCDEFGH\xF0\x9F\x93\xBA") << QByteArray("ABCDEFGH   ");
}

void TestParameterFiles::nameField() {
  QFETCH(QByteArray, name);
  QFETCH(QByteArray, field);
  QCOMPARE(field.size(), qsizetype(NameFieldWidth));
  const ParameterContents contents = buildParameterContents(name.toStdString(), "1", "2210");
  QCOMPARE(QByteArray::fromStdString(contents[0]), field);
  QVERIFY(QString::fromUtf8(QByteArray::fromStdString(contents[0])).toUtf8() == field);
}

void TestParameterFiles::identifiersAreWrittenAsTyped_data() {
  QTest::addColumn<QByteArray>("serviceId");
  QTest::addColumn<QByteArray>("tsId");

  QTest::newRow("defaults") << QByteArray("1") << QByteArray("2210");
  QTest::newRow("two digits") << QByteArray("42") << QByteArray("9999");
  QTest::newRow("leading zeros kept") << QByteArray("0042") << QByteArray("0001");
  QTest::newRow("pasted forms kept") << QByteArray("+7") << QByteArray("$1F");
}

void TestParameterFiles::identifiersAreWrittenAsTyped() {
  QFETCH(QByteArray, serviceId);
  QFETCH(QByteArray, tsId);
  const ParameterContents contents =
      buildParameterContents("TV ZEK 1", serviceId.toStdString(), tsId.toStdString());
  QCOMPARE(QByteArray::fromStdString(contents[1]), serviceId);
  QCOMPARE(QByteArray::fromStdString(contents[2]), tsId);
}

void TestParameterFiles::errorMessages_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("message");

  QTest::newRow("2") << 2 << "File not found";
  QTest::newRow("3") << 3 << "Invalid filename";
  QTest::newRow("4") << 4 << "Too many open files";
  QTest::newRow("5") << 5 << "Access denied";
  QTest::newRow("6") << 6 << "Invalid file handle";
  QTest::newRow("15") << 15 << "Invalid drive specified";
  QTest::newRow("100") << 100 << "Read past end of file";
  QTest::newRow("101") << 101 << "Disk Full";
  QTest::newRow("102") << 102 << "File not assigned";
  QTest::newRow("103") << 103 << "File not open";
  QTest::newRow("104") << 104 << "File not open for input";
  QTest::newRow("105") << 105 << "File not open for output";
  QTest::newRow("106") << 106 << "Invalid input";
  QTest::newRow("write-protected") << 150 << "Unknown Run-Time error : 150";
  QTest::newRow("padded to three digits") << 7 << "Unknown Run-Time error : 007";
  QTest::newRow("two digits padded") << 87 << "Unknown Run-Time error : 087";
  QTest::newRow("four digits") << 1392 << "Unknown Run-Time error : 1392";
}

void TestParameterFiles::errorMessages() {
  QFETCH(int, number);
  QFETCH(QString, message);
  QCOMPARE(QString::fromStdString(inOutErrorMessage(number)), message);
}

void TestParameterFiles::windowsCodes_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<int>("number");

  QTest::newRow("file not found passes") << 2 << 2;
  QTest::newRow("path not found passes") << 3 << 3;
  QTest::newRow("access denied passes") << 5 << 5;
  QTest::newRow("write-protected 19") << 19 << 150;
  QTest::newRow("not ready 21") << 21 << 152;
  QTest::newRow("general failure 31") << 31 << 162;
  QTest::newRow("just below the moved range") << 18 << 18;
  QTest::newRow("just above the moved range") << 32 << 5;
  QTest::newRow("directory not empty") << 145 << 5;
  QTest::newRow("already exists") << 183 << 5;
  QTest::newRow("disk full") << 112 << 101;
  QTest::newRow("name too long") << 206 << 3;
  QTest::newRow("other passes") << 1392 << 1392;
}

void TestParameterFiles::windowsCodes() {
  QFETCH(int, code);
  QFETCH(int, number);
  QCOMPARE(inOutErrorFromWindowsCode(static_cast<unsigned long>(code)), number);
}

void TestParameterFiles::posixErrors_data() {
  QTest::addColumn<int>("error");
  QTest::addColumn<int>("number");

  QTest::newRow("no such file or folder") << ENOENT << 2;
  QTest::newRow("not a folder") << ENOTDIR << 2;
  QTest::newRow("no such device") << ENXIO << 2;
  QTest::newRow("read-only file system") << EROFS << 150;
  QTest::newRow("permission denied") << EACCES << 5;
  QTest::newRow("not permitted") << EPERM << 5;
  QTest::newRow("refused link") << ELOOP << 5;
  QTest::newRow("folder at the name") << EISDIR << 5;
  QTest::newRow("no space") << ENOSPC << 101;
  QTest::newRow("name too long") << ENAMETOOLONG << 3;
  QTest::newRow("too many open files") << EMFILE << 4;
  QTest::newRow("input/output error") << EIO << 162;
}

void TestParameterFiles::posixErrors() {
  QFETCH(int, error);
  QFETCH(int, number);
  QCOMPARE(inOutErrorFromErrno(error), number);
}

void TestParameterFiles::errorLine() {
  QCOMPARE(QString::fromStdString(fileErrorLine(150)),
           QStringLiteral("File handling error occurred. Details: EInOutError/Unknown Run-Time "
                          "error : 150"));
  QCOMPARE(QString::fromStdString(fileErrorLine(101)),
           QStringLiteral("File handling error occurred. Details: EInOutError/Disk Full"));
}

// The numbers the platform layer keeps a system code from (hasOwnMessage) are
// exactly those the printed messages name, and no others print as known.
void TestParameterFiles::numbersWithAMessageAreKeptApart() {
  int named = 0;
  for (int number = 0; number <= io_error::ReadBackDiffers + 100; ++number) {
    const bool hasMessage = inOutErrorMessage(number).rfind("Unknown Run-Time error", 0) != 0;
    if (hasOwnMessage(number) != hasMessage)
      QFAIL(qPrintable(QStringLiteral("%1: %2").arg(number).arg(
          QString::fromStdString(inOutErrorMessage(number)))));
    named += hasMessage ? 1 : 0;
  }
  QCOMPARE(named, 14);
}

void TestParameterFiles::drivePrefixOf_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("prefix");  // empty: no drive prefix

  QTest::newRow("drive root") << "E:\\"
                              << "E:\\";
  QTest::newRow("subfolder") << "E:\\Music\\2020"
                             << "E:\\";
  QTest::newRow("deep subfolder") << "e:\\backup\\old"
                                  << "e:\\";
  QTest::newRow("Qt separators") << "F:/backup"
                                 << "F:/";
  QTest::newRow("POSIX mount") << "/media/me/STICK"
                               << "";
  QTest::newRow("colon later in a POSIX path") << "/media/me/A:B"
                                               << "";
  QTest::newRow("network share") << "\\\\server\\share\\x"
                                 << "";
  QTest::newRow("empty") << ""
                         << "";
}

void TestParameterFiles::drivePrefixOf() {
  QFETCH(QString, path);
  QFETCH(QString, prefix);
  const std::optional<std::filesystem::path> found =
      kestran::drivePrefixOf(std::filesystem::path(path.toStdWString()));
  QCOMPARE(found.has_value(), !prefix.isEmpty());
  if (found) QCOMPARE(QString::fromStdWString(found->wstring()), prefix);
}

QTEST_APPLESS_MAIN(TestParameterFiles)
#include "tst_parameter_files.moc"
