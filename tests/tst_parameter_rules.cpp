// The parameter rules that need no window: profile derivation, the key rule,
// how the spinner reads its box, and the arrow repeat schedule.
#include "core/parameters/numeric_key.h"
#include "core/parameters/profile.h"
#include "core/parameters/spinner_text.h"
#include "ui/repeat_schedule.h"

#include <QtTest>

using namespace kestran;

// Checks four rules behind the editor's input by calling them directly: the values derived from a
// profile number, the keys a number box accepts, the reading of a spinner's text, and the timing
// of a held arrow. The first three run from tables, one row per case. The repeat tests instead
// drive a RepeatSchedule through a sequence of calls, because each answer depends on the ticks
// before it; start() must come first and resets that state.
class TestParameterRules : public QObject {
  Q_OBJECT

 private slots:
  void derivation_data();
  void derivation();
  void numericKey_data();
  void numericKey();
  void spinnerText_data();
  void spinnerText();
  void repeatSpeedsUpToTheMinimum();
  void repeatPausesWhileThePointerIsAway();
};

void TestParameterRules::derivation_data() {
  QTest::addColumn<int>("profile");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("tsId");
  QTest::addColumn<QString>("serviceId");

  // The TS ID is the profile plus 2209, so 1 gives 2210 and 99 gives 2308. The Service ID is the
  // profile itself, and the name ends in it.
  QTest::newRow("1 gives the defaults") << 1 << "TV ZEK 1"
                                        << "2210"
                                        << "1";
  QTest::newRow("5") << 5 << "TV ZEK 5"
                     << "2214"
                     << "5";
  QTest::newRow("10") << 10 << "TV ZEK 10"
                      << "2219"
                      << "10";
  QTest::newRow("51") << 51 << "TV ZEK 51"
                      << "2260"
                      << "51";
  QTest::newRow("99") << 99 << "TV ZEK 99"
                      << "2308"
                      << "99";
}

void TestParameterRules::derivation() {
  QFETCH(int, profile);
  QFETCH(QString, name);
  QFETCH(QString, tsId);
  QFETCH(QString, serviceId);
  const ProfileParameters derived = deriveProfile(profile);
  QCOMPARE(QString::fromStdString(derived.serviceName), name);
  QCOMPARE(QString::fromStdString(derived.tsId), tsId);
  QCOMPARE(QString::fromStdString(derived.serviceId), serviceId);
}

void TestParameterRules::numericKey_data() {
  QTest::addColumn<uint>("key");
  QTest::addColumn<bool>("accepted");

  for (char digit = '0'; digit <= '9'; ++digit)
    QTest::addRow("digit %c", digit) << uint(digit) << true;
  // Codes below 32 pass although they are no digits, so that backspace and the copy, cut and paste
  // shortcuts are not blocked. Carriage return, 13, is the exception.
  QTest::newRow("NUL") << 0u << true;
  QTest::newRow("Ctrl+A") << 1u << true;
  QTest::newRow("Ctrl+C") << 3u << true;
  QTest::newRow("backspace") << 8u << true;
  QTest::newRow("Ctrl+V") << 22u << true;
  QTest::newRow("Ctrl+X") << 24u << true;
  QTest::newRow("escape") << 27u << true;
  QTest::newRow("code 31") << 31u << true;
  QTest::newRow("carriage return") << 13u << false;
  QTest::newRow("blank") << uint(' ') << false;
  // Signs and the dollar are refused as keys, yet a pasted "$1F" can still be read, as
  // spinnerText_data shows.
  QTest::newRow("plus") << uint('+') << false;
  QTest::newRow("minus") << uint('-') << false;
  QTest::newRow("full stop") << uint('.') << false;
  // The slash and the colon are the direct neighbours of 0 and 9, so these two rows catch a range
  // that is off by one.
  QTest::newRow("slash before 0") << uint('/') << false;
  QTest::newRow("colon after 9") << uint(':') << false;
  QTest::newRow("letter") << uint('a') << false;
  QTest::newRow("dollar") << uint('$') << false;
  QTest::newRow("code 127") << 127u << false;
  QTest::newRow("code 128") << 128u << false;
  // Unicode counts this and the next character as digits; the rule takes ASCII digits only.
  QTest::newRow("superscript two") << 0xB2u << false;
  QTest::newRow("Arabic-Indic one") << 0x661u << false;
}

void TestParameterRules::numericKey() {
  QFETCH(uint, key);
  QFETCH(bool, accepted);
  QCOMPARE(isNumericKey(char32_t(key)), accepted);
}

void TestParameterRules::spinnerText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<int>("value");  // -1000: unreadable

  QTest::newRow("plain") << "50"
                         << "," << 50;
  QTest::newRow("leading zero") << "05"
                                << "," << 5;
  QTest::newRow("blanks both ends") << " 12 "
                                    << "," << 12;
  QTest::newRow("control characters both ends") << "\t7\n"
                                                << "," << 7;
  // The separator is removed, not read as a decimal mark: "1,2" is 12. The same "1.5" is 15 when
  // the full stop is the separator and unreadable when the comma is.
  QTest::newRow("comma separator removed") << "1,2"
                                           << "," << 12;
  QTest::newRow("full stop separator removed") << "1.5"
                                               << "." << 15;
  QTest::newRow("every separator removed") << "1,0,0"
                                           << "," << 100;
  // This separator is two bytes in UTF-8, so it has to be removed as a string and not byte by
  // byte.
  QTest::newRow("multi-byte separator")
      << QString::fromUtf8("1\u00a02") << QString::fromUtf8("\u00a0") << 12;
  QTest::newRow("other separator kept") << "1.5"
                                        << "," << -1000;
  QTest::newRow("blank inside") << "1 2"
                                << "," << -1000;
  // A dollar sign marks hexadecimal: 1F is 16 + 15 = 31.
  QTest::newRow("hex") << "$1F"
                       << "," << 31;
  QTest::newRow("letters") << "ab"
                           << "," << -1000;
  QTest::newRow("empty") << ""
                         << "," << -1000;
}

void TestParameterRules::spinnerText() {
  QFETCH(QString, text);
  QFETCH(QString, separator);
  QFETCH(int, value);
  const auto read = readSpinnerText(text.toStdString(), separator.toStdString());
  // The value -1000 stands for "no result" in the table, so no row can expect it as a real number.
  QCOMPARE(read.has_value(), value != -1000);
  if (read) QCOMPARE(*read, value);
}

void TestParameterRules::repeatSpeedsUpToTheMinimum() {
  RepeatSchedule schedule;
  QCOMPARE(schedule.start(), 300);
  QList<int> intervals;
  // Each tick takes 25 ms off. Starting at 300, the eighth reaches 100, and the last two show that
  // it goes no lower.
  for (int i = 0; i < 10; ++i) {
    const RepeatSchedule::Tick tick = schedule.tick(true);
    QVERIFY(tick.step);
    intervals << tick.nextIntervalMs;
  }
  QCOMPARE(intervals, QList<int>({275, 250, 225, 200, 175, 150, 125, 100, 100, 100}));
  // A new press starts slow again.
  QCOMPARE(schedule.start(), 300);
  QCOMPARE(schedule.tick(true).nextIntervalMs, 275);
}

void TestParameterRules::repeatPausesWhileThePointerIsAway() {
  RepeatSchedule schedule;
  schedule.start();
  schedule.tick(true);  // 275
  schedule.tick(true);  // 250
  // While the pointer is away the ticks go on, but they neither step nor shorten the interval.
  for (int i = 0; i < 3; ++i) {
    const RepeatSchedule::Tick away = schedule.tick(false);
    QVERIFY(!away.step);
    QCOMPARE(away.nextIntervalMs, 250);
  }
  // The speed-up resumes where it stopped: 250 - 25 = 225, neither 275 as after a new press nor
  // 150 as if the three idle ticks had counted.
  const RepeatSchedule::Tick back = schedule.tick(true);
  QVERIFY(back.step);
  QCOMPARE(back.nextIntervalMs, 225);
}

QTEST_APPLESS_MAIN(TestParameterRules)
#include "tst_parameter_rules.moc"
