// What each system's name for a stick's format means for the modulator: the
// names as Linux (UDisks, udev, the mount table), macOS and the BSDs
// (statfs) and Windows (GetVolumeInformationByHandleW) give them.
#include "core/stick/stick_format.h"

#include <QtTest>

using namespace kestran;

// Runs judgeStickFormat over two tables of file system names. The first table gives type and
// version alone and expects a verdict, a display name and whether the user is asked first. The
// second adds whether a device lies behind the mount, which can turn the answer for the same type.
// Qt Test calls each `_data` slot before the slot it is named after, then runs that slot once per
// row, so rows share no state. The metatype lets a verdict travel through a table column.
Q_DECLARE_METATYPE(FormatVerdict)

class TestStickFormat : public QObject {
  Q_OBJECT

 private slots:
  void judgesEachSystemsName_data();
  void judgesEachSystemsName();
  void asksWhereItMayBeAStick_data();
  void asksWhereItMayBeAStick();
};

void TestStickFormat::judgesEachSystemsName_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("version");
  QTest::addColumn<FormatVerdict>("verdict");
  QTest::addColumn<QString>("name");

  // Of these four, only `ask` makes the first test expect asksFirst() to be true.
  const auto fine = FormatVerdict::Fat32;
  const auto ask = FormatVerdict::OtherStickFormat;
  const auto computer = FormatVerdict::ComputerFormat;
  const auto unknown = FormatVerdict::Unknown;
  // Linux: UDisks' IdType/IdVersion and udev's ID_FS_TYPE/ID_FS_VERSION.
  QTest::newRow("linux vfat FAT32") << "vfat"
                                    << "FAT32" << fine << "FAT32";
  // The type is vfat here as for FAT32, so the version alone moves the verdict from `fine` to
  // `ask`.
  QTest::newRow("linux vfat FAT16") << "vfat"
                                    << "FAT16" << ask << "FAT16";
  QTest::newRow("linux vfat FAT12") << "vfat"
                                    << "FAT12" << ask << "FAT12";
  QTest::newRow("linux exfat") << "exfat"
                               << "1.0" << ask << "exFAT";
  QTest::newRow("linux ntfs") << "ntfs"
                              << "" << ask << "NTFS";
  QTest::newRow("linux hfsplus") << "hfsplus"
                                 << "" << ask << "Mac OS Extended";
  // Linux: the mount table's type, the last word.
  QTest::newRow("mount vfat, version untold") << "vfat"
                                              << "" << unknown << "FAT";
  // Without a version the FAT kind stays open: the verdict is `unknown`, yet the name is still
  // "FAT".
  QTest::newRow("mount msdos") << "msdos"
                               << "" << unknown << "FAT";
  QTest::newRow("mount ntfs3") << "ntfs3"
                               << "" << ask << "NTFS";
  QTest::newRow("mount exfat") << "exfat"
                               << "" << ask << "exFAT";
  // fuseblk names the FUSE mount, not the format on the disk, so the expected name is empty rather
  // than the raw type.
  QTest::newRow("mount fuseblk, device untold") << "fuseblk"
                                                << "" << unknown << "";
  QTest::newRow("mount tmpfs") << "tmpfs"
                               << "" << computer << "tmpfs";
  QTest::newRow("mount ext4") << "ext4"
                              << "1.0" << computer << "ext4";
  QTest::newRow("mount btrfs") << "btrfs"
                               << "" << computer << "Btrfs";
  QTest::newRow("mount nfs4") << "nfs4"
                              << "" << computer << "NFS";
  // The part after the dot is not read as FAT: the whole type comes back as the name.
  QTest::newRow("mount fusefat without its device") << "fuse.fusefat"
                                                    << "" << computer << "fuse.fusefat";
  QTest::newRow("mount test stick of our own") << "fuse.stall_stick"
                                               << "" << computer << "fuse.stall_stick";
  QTest::newRow("mount plain fuse") << "fuse"
                                    << "" << computer << "FUSE";
  // macOS and the BSDs: statfs's f_fstypename.
  QTest::newRow("macos msdos") << "msdos"
                               << "" << unknown << "FAT";
  QTest::newRow("freebsd msdosfs") << "msdosfs"
                                   << "" << unknown << "FAT";
  QTest::newRow("macos exfat") << "exfat"
                               << "" << ask << "exFAT";
  QTest::newRow("macos hfs") << "hfs"
                             << "" << ask << "Mac OS Extended";
  // APFS and HFS+ count as stick formats even with no device told, while UFS below does not.
  QTest::newRow("macos apfs") << "apfs"
                              << "" << ask << "APFS";
  QTest::newRow("freebsd ufs") << "ufs"
                               << "" << computer << "UFS";
  // Windows: the volume's own name.
  QTest::newRow("windows FAT32") << "FAT32"
                                 << "" << fine << "FAT32";
  // Windows reports FAT32 under its own name, so a bare "FAT" is surely another kind: `ask`, where
  // vfat without a version is `unknown`.
  QTest::newRow("windows FAT (FAT12 or FAT16)") << "FAT"
                                                << "" << ask << "FAT";
  QTest::newRow("windows exFAT") << "exFAT"
                                 << "" << ask << "exFAT";
  QTest::newRow("windows NTFS") << "NTFS"
                                << "" << ask << "NTFS";
  QTest::newRow("windows ReFS") << "ReFS"
                                << "" << computer << "ReFS";
  QTest::newRow("windows CDFS") << "CDFS"
                                << "" << computer << "CDFS";
  // Not told, or told a name not known here.
  QTest::newRow("untold") << ""
                          << "" << unknown << "";
  // Judged like an untold type, but the name given is kept.
  QTest::newRow("unknown name") << "zonefs"
                                << "" << unknown << "zonefs";
}

void TestStickFormat::judgesEachSystemsName() {
  QFETCH(QString, type);
  QFETCH(QString, version);
  QFETCH(FormatVerdict, verdict);
  QFETCH(QString, name);
  // Leaves out the third value, the device, so this table is judged with that value's default.
  const StickFormat judged = judgeStickFormat({type.toStdString(), version.toStdString()});
  QCOMPARE(judged.verdict, verdict);
  QCOMPARE(QString::fromStdString(judged.name), name);
  // Computer formats and unknown names do not ask here; on a device they do, as the second table
  // shows.
  QCOMPARE(judged.asksFirst(), verdict == FormatVerdict::OtherStickFormat);
}

void TestStickFormat::asksWhereItMayBeAStick_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("version");
  QTest::addColumn<bool>("onDevice");
  // In this table `notChecked` is true only where `asks` is true as well.
  QTest::addColumn<bool>("asks");
  QTest::addColumn<bool>("notChecked");  // asked as a format no one could tell

  QTest::newRow("FAT32 on a device") << "vfat"
                                     << "FAT32" << true << false << false;
  QTest::newRow("exFAT on a device") << "exfat"
                                     << "" << true << true << false;
  // NTFS is a stick format by name, so it asks even without a device.
  QTest::newRow("NTFS without one (Wine's drive)") << "NTFS"
                                                   << "" << false << true << false;
  // The device makes the difference for ext4: `computer` in the first table, asked about here. The
  // format is known, so `notChecked` stays false.
  for (const char *type : {"ext4", "btrfs", "xfs", "f2fs", "hfsplus", "apfs", "ufs", "ReFS"})
    QTest::addRow("%s on a device", type) << type << "" << true << true << false;
  QTest::newRow("ext4 without one") << "ext4"
                                    << "" << false << false << false;
  QTest::newRow("tmpfs") << "tmpfs"
                         << "" << false << false << false;
  QTest::newRow("ramfs") << "ramfs"
                         << "" << false << false << false;
  QTest::newRow("a test stick of our own") << "fuse.kestran"
                                           << "" << false << false << false;
  // With a device, an untold format asks as not checked; without one, the next row stays silent.
  QTest::newRow("untold, on a device") << ""
                                       << "" << true << true << true;
  QTest::newRow("untold, no device") << ""
                                     << "" << false << false << false;
  // The type is known but not which FAT it is, so it counts as not checked.
  QTest::newRow("FAT of no version, on a device") << "vfat"
                                                  << "" << true << true << true;
  QTest::newRow("unknown name, on a device") << "zonefs"
                                             << "" << true << true << true;
}

void TestStickFormat::asksWhereItMayBeAStick() {
  QFETCH(QString, type);
  QFETCH(QString, version);
  QFETCH(bool, onDevice);
  QFETCH(bool, asks);
  QFETCH(bool, notChecked);
  const StickFormat judged =
      judgeStickFormat({type.toStdString(), version.toStdString(), onDevice});
  QCOMPARE(judged.asksFirst(), asks);
  QCOMPARE(judged.notChecked(), notChecked);
  // The device flag must come back unchanged in the result, whatever the verdict.
  QCOMPARE(judged.onDevice, onDevice);
}

// Builds a main() without an application object, which these plain value checks do not need.
QTEST_APPLESS_MAIN(TestStickFormat)
#include "tst_stick_format.moc"
