/*
 * Checks readWholeNumber, which turns text into a signed 32-bit number or an empty optional,
 * against two tables of texts. QtTest runs the slot ending in _data first, then the slot it is
 * named after once per row, fetching the columns by name. One table holds texts with the exact
 * value they must give, the other texts that must give none. Together they fix the grammar:
 * blanks, one optional sign, an optional base prefix, then at least one digit and nothing after
 * it.
 */
#include "core/parameters/readable_number.h"

#include <QtTest>

#include <optional>
#include <string>

using kestran::readWholeNumber;

class TestReadableNumber : public QObject {
  Q_OBJECT

 private slots:
  void reads_data();
  void reads();
  void rejects_data();
  void rejects();
};

void TestReadableNumber::reads_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");

  QTest::newRow("plain") << "2210" << 2210;
  QTest::newRow("leading zeros") << "0042" << 42;
  QTest::newRow("zero") << "0" << 0;
  QTest::newRow("blanks and tabs before") << " \t 7" << 7;
  QTest::newRow("plus") << "+7" << 7;
  QTest::newRow("minus") << "-5" << -5;
  QTest::newRow("minus zero") << "-0" << 0;
  QTest::newRow("blank before sign") << "  -12" << -12;
  QTest::newRow("largest decimal") << "2147483647" << 2147483647;
  // 2147483648 does not fit an int, so the smallest value is built by subtraction to keep the
  // column's type.
  QTest::newRow("smallest decimal") << "-2147483648" << int(-2147483647 - 1);
  QTest::newRow("dollar hex") << "$1F" << 31;
  QTest::newRow("x hex") << "x1f" << 31;
  QTest::newRow("X hex") << "X1F" << 31;
  QTest::newRow("0x hex") << "0x1F" << 31;
  QTest::newRow("0X hex") << "0XfF" << 255;
  QTest::newRow("binary") << "%101" << 5;
  QTest::newRow("octal") << "&17" << 15;
  QTest::newRow("sign before prefix") << "-$10" << -16;
  QTest::newRow("hex with leading zeros") << "$000000000001" << 1;
  // Prefixed digits fill a 32-bit two's complement pattern: $FFFFFFFF is -1, and a minus before it
  // then gives 1.
  QTest::newRow("hex all 32 bits is signed") << "$FFFFFFFF" << -1;
  QTest::newRow("hex top bit") << "$80000000" << int(-2147483647 - 1);
  QTest::newRow("hex largest positive") << "$7FFFFFFF" << 2147483647;
  QTest::newRow("binary 32 bits") << "%11111111111111111111111111111110" << -2;
  QTest::newRow("octal 32 bits") << "&37777777777" << -1;
  QTest::newRow("negated hex wraps") << "-$FFFFFFFF" << 1;
}

void TestReadableNumber::reads() {
  QFETCH(QString, text);
  QFETCH(int, value);
  const std::optional<std::int32_t> read = readWholeNumber(text.toStdString());
  // A failed check leaves the function, so the dereference below is reached only with a value.
  QVERIFY2(read.has_value(), qPrintable(text));
  QCOMPARE(*read, value);
}

void TestReadableNumber::rejects_data() {
  QTest::addColumn<QString>("text");

  QTest::newRow("empty") << "";
  QTest::newRow("blanks only") << "   ";
  QTest::newRow("sign alone") << "-";
  QTest::newRow("plus alone") << "+";
  QTest::newRow("dollar alone") << "$";
  QTest::newRow("0x alone") << "0x";
  QTest::newRow("percent alone") << "%";
  QTest::newRow("sign and prefix alone") << "-$";
  QTest::newRow("trailing blank") << "12 ";
  QTest::newRow("trailing tab") << "12\t";
  QTest::newRow("letter after digits") << "12a";
  QTest::newRow("decimal point") << "1.5";
  QTest::newRow("two signs") << "--1";
  QTest::newRow("prefix before sign") << "$-1";
  // The decimal limit depends on the sign: 2147483648 fails here, while -2147483648 is read.
  QTest::newRow("decimal one past max") << "2147483648";
  QTest::newRow("decimal one past min") << "-2147483649";
  QTest::newRow("huge decimal") << "99999999999999999999";
  // This is 2 to the power 32. The value counts, not the number of digits: $000000000001 is longer
  // and is read.
  QTest::newRow("hex needs 33 bits") << "$100000000";
  QTest::newRow("binary needs 33 bits") << "%100000000000000000000000000000000";
  QTest::newRow("octal needs 33 bits") << "&40000000000";
  QTest::newRow("hex digit in decimal") << "1F";
  QTest::newRow("2 in binary") << "%102";
  QTest::newRow("8 in octal") << "&8";
  QTest::newRow("g in hex") << "$1G";
  QTest::newRow("non-ASCII digit") << QString::fromUtf8("١٢");
}

void TestReadableNumber::rejects() {
  QFETCH(QString, text);
  QVERIFY2(!readWholeNumber(text.toStdString()).has_value(), qPrintable(text));
}

QTEST_APPLESS_MAIN(TestReadableNumber)
#include "tst_readable_number.moc"
