// The batch's rules, in the core: which sets a list of profiles or a
// spreadsheet's plan gives, what refuses them before any stick is touched,
// and the sequence of sets to sticks (no set twice, no stick twice).
#include "core/batch/batch_run.h"
#include "core/batch/batch_sets.h"
#include "core/batch/batch_words.h"
#include "core/batch/drive_arrivals.h"

#include <QtTest>

namespace {

// A set as "name|sid|tsid|note".
QString described(const kestran::BatchSet &set) {
  return QString::fromStdString(set.values.serviceName + "|" + set.values.serviceId + "|" +
                                set.values.tsId + "|" + set.note);
}

QStringList describedAll(const kestran::BatchSets &sets) {
  QStringList all;
  for (const kestran::BatchSet &set : sets.sets) all << described(set);
  return all;
}

// Each refusal as "where fact", its values put in.
QString plain(const kestran::Words &words) {
  QString text = QString::fromUtf8(words.text);
  for (std::size_t i = 0; i < words.values.size(); ++i) {
    const kestran::Words::Value &value = words.values[i];
    text.replace(QStringLiteral("%%1").arg(i + 1), value.isPath
                                                       ? QString::fromStdString(value.path.string())
                                                       : QString::fromStdString(value.text));
  }
  return text;
}

QStringList refusalsOf(const kestran::BatchSets &sets) {
  QStringList all;
  for (const kestran::BatchRefusal &refusal : sets.refusals)
    all << (plain(refusal.where) + " " + plain(refusal.fact)).trimmed();
  return all;
}

kestran::BatchSets plan(const QByteArray &bytes) {
  return kestran::setsFromPlan(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), "plan.csv");
}

}  // namespace

class TestBatchRules : public QObject {
  Q_OBJECT

 private slots:
  void profileLists_data();
  void profileLists();
  void refusedProfileLists_data();
  void refusedProfileLists();
  void spreadsheetPlans_data();
  void spreadsheetPlans();
  void refusedPlans_data();
  void refusedPlans();
  void eachSetGoesToOneStick();
  void aFailedSetIsNamedToRunAgain();
  void arrivalsAreNewMountsOnly();
  void yesGoesPastOnlyTheFormat_data();
  void yesGoesPastOnlyTheFormat();
};

void TestBatchRules::profileLists_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QList<int>>("profiles");
  QTest::newRow("range") << "1-4" << QList<int>{1, 2, 3, 4};
  QTest::newRow("ranges and single profiles") << "1-2,7, 9-10" << QList<int>{1, 2, 7, 9, 10};
  QTest::newRow("one") << "99" << QList<int>{99};
  QTest::newRow("order kept as given") << "5,3" << QList<int>{5, 3};
}

void TestBatchRules::profileLists() {
  QFETCH(QString, list);
  QFETCH(QList<int>, profiles);
  const kestran::BatchSets sets = kestran::setsFromProfiles(list.toStdString());
  QCOMPARE(refusalsOf(sets), QStringList());
  QList<int> got;
  for (const kestran::BatchSet &set : sets.sets) {
    got << set.profile;
    QCOMPARE(set.number, static_cast<int>(got.size()));
    // The profile's own rule: "TV ZEK p", SID p, TS ID 2209 + p.
    QCOMPARE(described(set),
             QStringLiteral("TV ZEK %1|%1|%2|").arg(set.profile).arg(2209 + set.profile));
  }
  QCOMPARE(got, profiles);
}

void TestBatchRules::refusedProfileLists_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("refusal");
  QTest::newRow("empty") << " "
                         << "No profiles were given";
  QTest::newRow("beyond 99") << "98-100"
                             << "98-100 goes beyond the profiles";
  QTest::newRow("zero") << "0"
                        << "0 goes beyond the profiles";
  QTest::newRow("backwards") << "8-1"
                             << "8-1 is not a profile or a range";
  QTest::newRow("a word") << "1-4,five"
                          << "five is not a profile";
  QTest::newRow("twice") << "1-4,3"
                         << "Profile 3 is listed twice";
}

void TestBatchRules::refusedProfileLists() {
  QFETCH(QString, list);
  QFETCH(QString, refusal);
  const kestran::BatchSets sets = kestran::setsFromProfiles(list.toStdString());
  QVERIFY2(refusalsOf(sets).join('\n').contains(refusal), qPrintable(refusalsOf(sets).join('\n')));
  // A list with any fault gives no sets at all: nothing is written.
  QCOMPARE(sets.sets.size(), std::size_t{0});
}

void TestBatchRules::spreadsheetPlans_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QStringList>("sets");
  const QStringList twoProfiles{"TV ZEK 1|1|2210|Rack A, slot 3", "TV ZEK 2|2|2211|"};
  QTest::newRow("CSV UTF-8 with a byte-order mark, CR LF")
      << QByteArray("\xEF\xBB\xBFprofile,note\r\n1,\"Rack A, slot 3\"\r\n2,\r\n") << twoProfiles;
  QTest::newRow("Spanish spreadsheet: semicolons, LF, no mark")
      << QByteArray("Profile;Note\n1;Rack A, slot 3\n2;\n") << twoProfiles;
  QTest::newRow("values, quoted quote and line break in a note, blank rows left at the end")
      << QByteArray("name,sid,tsid,note\nCanal \"5\",5,3005,\"say \"\"hi\"\"\nrack B\"\n,,,\n\n")
      << QStringList{"Canal \"5\"|5|3005|say \"hi\"\nrack B"};
  QTest::newRow("a profile with a value overridden, other columns ignored")
      << QByteArray("slot,profile,tsid\nA3,4,4000\n") << QStringList{"TV ZEK 4|4|4000|"};
  QTest::newRow("an accented name, as the window holds it")
      << QByteArray(
             "name;sid;tsid\nSe\xC3\xB1"
             "al 1;1;2210\n")
      << QStringList{QString::fromUtf8("Señal 1|1|2210|")};
}

void TestBatchRules::spreadsheetPlans() {
  QFETCH(QByteArray, file);
  QFETCH(QStringList, sets);
  const kestran::BatchSets read = plan(file);
  QCOMPARE(refusalsOf(read), QStringList());
  QCOMPARE(describedAll(read), sets);
}

void TestBatchRules::refusedPlans_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QString>("refusal");
  QTest::newRow("Windows code page, not UTF-8") << QByteArray(
                                                       "name;sid;tsid\nSe\xF1"
                                                       "al;1;2210\n")
                                                << "Save it from the spreadsheet as \"CSV UTF-8\"";
  QTest::newRow("empty") << QByteArray("\r\n\r\n") << "The plan plan.csv is empty.";
  QTest::newRow("header only") << QByteArray("profile\n") << "lists no sets";
  QTest::newRow("no profile column and no tsid")
      << QByteArray("name,sid\nA,1\n") << "must name its columns: profile, or name, sid and tsid";
  QTest::newRow("a bad TS ID on the third row")
      << QByteArray("name,sid,tsid\nA,1,2210\nB,2,10000\n")
      << "Row 3 of the plan, column tsid: The TS ID 10000 is not a number from 1 to 9999.";
  QTest::newRow("a name longer than 11 bytes") << QByteArray(
                                                      "profile,name\n1,Se\xC3\xB1"
                                                      "al A\xC3\xB1o 1\n")
                                               << "Row 2 of the plan, column name:";
  QTest::newRow("a profile out of range")
      << QByteArray("profile\n1\n100\n") << "Row 3 of the plan, column profile: The profile 100";
  QTest::newRow("an empty value without a profile")
      << QByteArray("name,sid,tsid\nA,,2210\n") << "Row 2 of the plan, column sid: It is empty";
  QTest::newRow("the same set twice")
      << QByteArray("profile\n1\n2\n1\n") << "Row 4 of the plan: It holds the same set as row 2";
  QTest::newRow("an unquoted separator in a value")
      << QByteArray("profile,note\n1,Rack A, slot 3\n")
      << "Row 2 of the plan: It holds more fields";
  QTest::newRow("a quote never closed") << QByteArray("profile,note\n1,ok\n2,\"Rack B\n3,x\n")
                                        << "Row 3 of the plan: A field opens a quote";
  QTest::newRow("a column named twice")
      << QByteArray("profile,Profile\n1,2\n") << "names the column profile twice";
}

void TestBatchRules::refusedPlans() {
  QFETCH(QByteArray, file);
  QFETCH(QString, refusal);
  const kestran::BatchSets read = plan(file);
  QVERIFY2(refusalsOf(read).join('\n').contains(refusal), qPrintable(refusalsOf(read).join('\n')));
  QCOMPARE(read.sets.size(), std::size_t{0});
}

void TestBatchRules::eachSetGoesToOneStick() {
  kestran::BatchRun run(kestran::setsFromProfiles("1-3").sets);
  const kestran::VolumeIdentity first{"STICK", "1234-ABCD"};
  const kestran::VolumeIdentity second{"STICK", "5678-0000"};  // same label, other stick
  QCOMPARE(run.nextSet()->profile, 1);
  QVERIFY(!run.setHeldBy(first));
  run.saved("/media/STICK", first, true);
  // The same stick again is known by its serial, whatever its label or folder.
  const kestran::BatchSet *held = run.setHeldBy({"OTHER", "1234-ABCD"});
  QVERIFY(held);
  QCOMPARE(held->profile, 1);
  QVERIFY(!run.setHeldBy(second));
  QCOMPARE(run.nextSet()->profile, 2);
  run.saved("/media/STICK", second, false);
  // A stick whose serial is not known cannot be told from another: never refused for it.
  QVERIFY(!run.setHeldBy({"STICK", ""}));
  run.saved("/media/X", {"", ""}, true);
  QVERIFY(!run.nextSet());
  QVERIFY(run.allSaved());
  QVERIFY(!run.setHeldBy({"", ""}));
  QCOMPARE(plain(kestran::batch_words::notSaved(run)), QString());
  QCOMPARE(plain(kestran::batch_words::summaryLine(run.sets()[1], run.outcomes()[1])),
           QString::fromUtf8("Set 2: TV ZEK 2 · SID 2 · TS ID 2211, saved and checked on STICK "
                             "(serial 5678-0000), not ejected."));
  QCOMPARE(plain(kestran::batch_words::summaryLine(run.sets()[2], run.outcomes()[2])),
           QString::fromUtf8("Set 3: TV ZEK 3 · SID 3 · TS ID 2212, saved and checked on X "
                             "(serial unknown)."));
}

void TestBatchRules::aFailedSetIsNamedToRunAgain() {
  kestran::BatchRun run(kestran::setsFromProfiles("4-6").sets);
  run.saved("/media/A", {"A", "0000-0001"}, true);
  run.failed("/media/B", {"B", "0000-0002"});
  // The batch goes on; the failed stick holds no set of it.
  QCOMPARE(run.nextSet()->profile, 6);
  QVERIFY(!run.setHeldBy({"B", "0000-0002"}));
  QVERIFY(!run.allSaved());
  QCOMPARE(plain(kestran::batch_words::notSaved(run)),
           QStringLiteral("Not saved: set 2, 3. To run them again: --profiles 5,6"));
  QCOMPARE(plain(kestran::batch_words::summaryHead(run)),
           QStringLiteral("Batch: 1 of 3 sets saved and checked."));

  // Sets of a plan are named by their rows.
  kestran::BatchRun planned(plan("profile,note\n7,a\n8,b\n").sets);
  planned.failed("/media/A", {});
  QCOMPARE(plain(kestran::batch_words::notSaved(planned)),
           QStringLiteral("Not saved: set 1, 2 (the plan's row 2, 3); run those rows again."));
}

void TestBatchRules::arrivalsAreNewMountsOnly() {
  kestran::DriveArrivals arrivals({"/media/OLD"});
  QVERIFY(arrivals.isPresent("/media/OLD"));
  kestran::DriveChanges changes = arrivals.update({"/media/OLD", "/media/A", "/media/B"});
  QCOMPARE(changes.appeared, (std::vector<std::filesystem::path>{"/media/A", "/media/B"}));
  QVERIFY(changes.gone.empty());
  changes = arrivals.update({"/media/B"});
  QCOMPARE(changes.gone, (std::vector<std::filesystem::path>{"/media/OLD", "/media/A"}));
  // A stick taken out and put back is new again.
  changes = arrivals.update({"/media/B", "/media/OLD"});
  QCOMPARE(changes.appeared, std::vector<std::filesystem::path>{"/media/OLD"});
}

void TestBatchRules::yesGoesPastOnlyTheFormat_data() {
  using Kind = kestran::PlanFinding::Kind;
  using Verdict = kestran::SavePlan::Verdict;
  QTest::addColumn<int>("verdict");
  QTest::addColumn<QList<int>>("questions");
  QTest::addColumn<bool>("writesWithoutYes");
  QTest::addColumn<bool>("writesWithYes");
  const auto row = [](const char *name, Verdict verdict, const QList<Kind> &kinds, bool without,
                      bool with) {
    QList<int> questions;
    for (Kind kind : kinds) questions << static_cast<int>(kind);
    QTest::newRow(name) << static_cast<int>(verdict) << questions << without << with;
  };
  row("go", Verdict::Go, {}, true, true);
  row("not FAT32", Verdict::Ask, {Kind::NotFat32}, false, true);
  // A batch waits for sticks: the computer's own disk is never one.
  row("system disk", Verdict::Ask, {Kind::SystemDisk}, false, false);
  row("folder of a pulled stick", Verdict::Ask, {Kind::NotMounted}, false, false);
  row("not FAT32 and not mounted", Verdict::Ask, {Kind::NotFat32, Kind::NotMounted}, false, false);
  row("refused", Verdict::Refuse, {}, false, false);
}

void TestBatchRules::yesGoesPastOnlyTheFormat() {
  QFETCH(int, verdict);
  QFETCH(QList<int>, questions);
  QFETCH(bool, writesWithoutYes);
  QFETCH(bool, writesWithYes);
  kestran::SavePlan plan;
  plan.verdict = static_cast<kestran::SavePlan::Verdict>(verdict);
  for (int kind : questions)
    plan.questions.push_back({static_cast<kestran::PlanFinding::Kind>(kind), {}, {}, {}});
  QCOMPARE(kestran::batchWrites(plan, false), writesWithoutYes);
  QCOMPARE(kestran::batchWrites(plan, true), writesWithYes);
}

QTEST_GUILESS_MAIN(TestBatchRules)
#include "tst_batch_rules.moc"
