// The reader of the window's built-in PAM pictures: what it accepts, and that
// anything else gives no picture rather than a wrong one.
#include "ui/pam_picture.h"

#include <QtTest>

using namespace kestran;

namespace {

QByteArray pamFile(const QByteArray &header, const QByteArray &pixels) {
  return "P7\n" + header + "ENDHDR\n" + pixels;
}

const QByteArray TwoByOne = "WIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n";
// Red, opaque; then blue at a quarter alpha (kept straight, not premultiplied).
const QByteArray TwoPixels = QByteArray::fromHex(
    "ff0000ff"
    "0000ff40");

}  // namespace

class TestPamPicture : public QObject {
  Q_OBJECT

 private slots:
  void readsPixelsAsTheyAre();
  void rejectsWhatItCannotRead_data();
  void rejectsWhatItCannotRead();
  void readsAFileAndAResource();
};

void TestPamPicture::readsPixelsAsTheyAre() {
  // Fields in any order, with a comment between them.
  const QByteArray shuffled =
      "TUPLTYPE RGB_ALPHA\n# drawn by hand\nMAXVAL 255\nHEIGHT 1\nDEPTH 4\nWIDTH 2\n";
  for (const QByteArray &header : {TwoByOne, shuffled}) {
    const QImage image = decodePam(pamFile(header, TwoPixels));
    QCOMPARE(image.size(), QSize(2, 1));
    QCOMPARE(image.format(), QImage::Format_RGBA8888);
    QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0, 255));
    QCOMPARE(image.pixelColor(1, 0), QColor(0, 0, 255, 0x40));
  }
  // Rows of an odd width: each row lands at the start of an image row.
  const QByteArray threeByTwo = "WIDTH 3\nHEIGHT 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n";
  const QByteArray rows = QByteArray::fromHex(
      "010203ff"
      "040506ff"
      "070809ff"
      "0a0b0cff"
      "0d0e0fff"
      "101112ff");
  const QImage image = decodePam(pamFile(threeByTwo, rows));
  QCOMPARE(image.size(), QSize(3, 2));
  QCOMPARE(image.pixelColor(0, 1), QColor(10, 11, 12));
  QCOMPARE(image.pixelColor(2, 1), QColor(16, 17, 18));
}

void TestPamPicture::rejectsWhatItCannotRead_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("PPM, not PAM") << "P6\n2 1\n255\n" + QByteArray(6, '\0');
  QTest::newRow("no end of header") << "P7\n" + TwoByOne + TwoPixels;
  QTest::newRow("one byte short") << pamFile(TwoByOne, TwoPixels.chopped(1));
  QTest::newRow("one byte over") << pamFile(TwoByOne, TwoPixels + '\0');
  QTest::newRow("RGB without alpha")
      << pamFile("WIDTH 2\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\n", QByteArray(6, '\0'));
  QTest::newRow("16 bits per sample") << pamFile(
      "WIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 65535\nTUPLTYPE RGB_ALPHA\n", QByteArray(16, '\0'));
  QTest::newRow("grey with alpha, same size") << pamFile(
      "WIDTH 4\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE GRAYSCALE_ALPHA\n", QByteArray(16, '\0'));
  QTest::newRow("no height") << pamFile("WIDTH 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n",
                                        TwoPixels);
  QTest::newRow("width zero") << pamFile(
      "WIDTH 0\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", QByteArray());
  QTest::newRow("width negative") << pamFile(
      "WIDTH -2\nHEIGHT -1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", TwoPixels);
  QTest::newRow("width not a number")
      << pamFile("WIDTH two\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", TwoPixels);
  QTest::newRow("unknown field") << pamFile(
      "WIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nGAMMA 2\n", TwoPixels);
  // Sizes whose byte count overflows, or that no QImage can hold: no picture,
  // and no read past the end.
  QTest::newRow("sides overflow the byte count")
      << pamFile("WIDTH 4611686018427387904\nHEIGHT 4\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n",
                 QByteArray());
  QTest::newRow("too wide for an image") << pamFile(
      "WIDTH 40000\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", QByteArray(160000, '\0'));
}

void TestPamPicture::rejectsWhatItCannotRead() {
  QFETCH(QByteArray, bytes);
  QVERIFY(decodePam(bytes).isNull());
}

void TestPamPicture::readsAFileAndAResource() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("two.pam"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(pamFile(TwoByOne, TwoPixels));
  file.close();
  QCOMPARE(readPam(path).pixelColor(1, 0), QColor(0, 0, 255, 0x40));
  QVERIFY(readPam(folder.filePath(QStringLiteral("missing.pam"))).isNull());

  // The built-in logo, read from the program's own resources, where it is
  // stored as it is: nothing to inflate at start.
  QCOMPARE(QResource(QStringLiteral(":/kestran/logo.pam")).compressionAlgorithm(),
           QResource::NoCompression);
  const QImage logo = readPam(QStringLiteral(":/kestran/logo.pam"));
  QCOMPARE(logo.size(), QSize(310, 110));
  QVERIFY(logo.hasAlphaChannel());
}

QTEST_MAIN(TestPamPicture)
#include "tst_pam_picture.moc"
