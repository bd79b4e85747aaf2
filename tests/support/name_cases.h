#pragma once

#include <QString>
#include <QtTest>

// Service names at the edge of the 11 bytes the modulator reads, for the
// window's box and `kestran-params write --name` alike: both take a name
// that fits whole and neither keeps any part of one that does not.
inline void addServiceNameEdgeRows() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("fits");
  QTest::newRow("11 plain bytes") << QStringLiteral("TV ZEK 1234") << true;
  QTest::newRow("12 plain bytes") << QStringLiteral("TV ZEK 12345") << false;
  QTest::newRow("2-byte letter ends at byte 11") << QString::fromUtf8("Señal Año") << true;
  QTest::newRow("2-byte letter split by byte 11") << QString::fromUtf8("Canal Españ") << false;
  QTest::newRow("11 characters in 13 bytes") << QString::fromUtf8("Señal Año 1") << false;
  QTest::newRow("3-byte sign ends at byte 11") << QString::fromUtf8("TV ZEK 1€") << true;
  QTest::newRow("3-byte sign split by byte 11") << QString::fromUtf8("TV ZEK 12€") << false;
  QTest::newRow("4-byte emoji ends at byte 11") << QString::fromUtf8("TV ZEK \U0001F4FA") << true;
  // Short enough, but no service name holds a control character.
  QTest::newRow("a tab") << QStringLiteral("TV\tZEK") << false;
  QTest::newRow("an escape") << QStringLiteral("TV\x1bZEK") << false;
  QTest::newRow("DEL") << QStringLiteral("TV ZEK\x7f") << false;
}
