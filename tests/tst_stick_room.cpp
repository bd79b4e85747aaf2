// The room check of a save on every system, from the numbers a
// system may report: the three parameter files (11, at most 4 and at most 4
// bytes) against a stick's free space.
#include "core/stick/stick_room.h"

#include <QtTest>

using namespace kestran;

namespace {

constexpr std::uint64_t Kib = 1024;
constexpr std::uint64_t Mib = 1024 * Kib;
constexpr std::uint64_t Unit = 4 * Kib;

// The three files as a save plans them, each name new or holding `freed`.
std::vector<PlannedRoom> parameterFiles(std::optional<std::uint64_t> nameFreed,
                                        std::optional<std::uint64_t> sidFreed,
                                        std::optional<std::uint64_t> tsidFreed) {
  return {{11, nameFreed}, {4, sidFreed}, {4, tsidFreed}};
}

}  // namespace

using OptionalRoom = std::optional<FileSystemRoom>;
using PlannedFiles = std::vector<PlannedRoom>;
Q_DECLARE_METATYPE(OptionalRoom)
Q_DECLARE_METATYPE(PlannedFiles)

class TestStickRoom : public QObject {
  Q_OBJECT

 private slots:
  void roomSufficesOrNot_data();
  void roomSufficesOrNot();
};

void TestStickRoom::roomSufficesOrNot_data() {
  QTest::addColumn<OptionalRoom>("room");
  QTest::addColumn<PlannedFiles>("files");
  QTest::addColumn<bool>("suffices");

  const PlannedFiles allNew = parameterFiles(std::nullopt, std::nullopt, std::nullopt);
  // What the system cannot tell is unknown, and the save goes on.
  QTest::newRow("no answer from the system") << OptionalRoom() << allNew << true;
  // fusefat's FAT32, and a drive mapped to it on Windows: 0 total, 0 free.
  QTest::newRow("no size told, nothing free told")
      << OptionalRoom(FileSystemRoom{0, 0, Kib}) << allNew << true;
  QTest::newRow("no unit told") << OptionalRoom(FileSystemRoom{64 * Kib, 0, 0}) << allNew << true;

  // A size told: the files take whole units, and new names one unit more.
  QTest::newRow("empty stick, roomy")
      << OptionalRoom(FileSystemRoom{64 * Kib, 64 * Kib, Unit}) << allNew << true;
  QTest::newRow("exactly the room needed")
      << OptionalRoom(FileSystemRoom{64 * Kib, 4 * Unit, Unit}) << allNew << true;
  QTest::newRow("one unit short") << OptionalRoom(FileSystemRoom{64 * Kib, 3 * Unit, Unit})
                                  << allNew << false;
  QTest::newRow("a size told and nothing free is full")
      << OptionalRoom(FileSystemRoom{64 * Kib, 0, Unit}) << allNew << false;
  // The old files are truncated first: what they take counts as free.
  QTest::newRow("full, but all three files there")
      << OptionalRoom(FileSystemRoom{64 * Kib, 0, Unit}) << parameterFiles(Unit, Unit, Unit)
      << true;
  QTest::newRow("full, the name new") << OptionalRoom(FileSystemRoom{64 * Kib, 0, Unit})
                                      << parameterFiles(std::nullopt, Unit, Unit) << false;
  QTest::newRow("one unit free, the name new") << OptionalRoom(FileSystemRoom{64 * Kib, Unit, Unit})
                                               << parameterFiles(std::nullopt, Unit, Unit) << false;
  QTest::newRow("two units free, the name new")
      << OptionalRoom(FileSystemRoom{64 * Kib, 2 * Unit, Unit})
      << parameterFiles(std::nullopt, Unit, Unit) << true;
  // FAT32's usual 32 KiB clusters: each small file still takes one.
  QTest::newRow("large clusters, room for three but not the entry")
      << OptionalRoom(FileSystemRoom{64 * Mib, 3 * (32 * Kib), 32 * Kib}) << allNew << false;
}

void TestStickRoom::roomSufficesOrNot() {
  QFETCH(OptionalRoom, room);
  QFETCH(PlannedFiles, files);
  QFETCH(bool, suffices);
  QCOMPARE(roomSuffices(room, files), suffices);
}

QTEST_APPLESS_MAIN(TestStickRoom)
#include "tst_stick_room.moc"
