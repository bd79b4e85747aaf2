// Qt's own texts in Spanish come from Qt's catalogue, read from a folder when
// Spanish is first applied; without a readable catalogue they stay English.
// The program's own catalogue, built in, follows the language either way.
#include "ui/translators.h"
#include "ui/text_table.h"

#include <QtTest>
#include <QtWidgets>

class TestQtTexts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void spanishNeedsTheCatalogue_data();
  void spanishNeedsTheCatalogue();
  void catalogueIsReadWhenSpanishIsApplied();

 private:
  QString folderFor(const QString &where) const;

  QTemporaryDir scratch_;
};

namespace {

const QStringList English{"OK", "Cancel"};
const QStringList Spanish{"Aceptar", "Cancelar"};

// Where the platform keeps Qt's Spanish catalogue for this program.
QString platformCatalogue() {
  return kestran::qtTranslationsFolder() + QStringLiteral("/qtbase_es.qm");
}

// One of the program's own texts beyond the text table, as the window shows it.
QString ownText() { return QCoreApplication::translate("kestran::SaveBoxes", "&Wait"); }

QStringList buttonTexts(const QDialogButtonBox &buttons) {
  return {buttons.button(QDialogButtonBox::Ok)->text(),
          buttons.button(QDialogButtonBox::Cancel)->text()};
}

}  // namespace

void TestQtTexts::initTestCase() {
  QVERIFY(scratch_.isValid());
  QVERIFY(QDir(scratch_.path()).mkpath(QStringLiteral("empty")));
  QVERIFY(QDir(scratch_.path()).mkpath(QStringLiteral("damaged")));
  QFile damaged(scratch_.filePath(QStringLiteral("damaged/qtbase_es.qm")));
  QVERIFY(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a catalogue of Qt's texts\n");
}

// "<platform>" is the program's own place (an empty folder given to Translators).
QString TestQtTexts::folderFor(const QString &where) const {
  if (where == QLatin1String("<platform>")) return {};
  return scratch_.filePath(where);
}

void TestQtTexts::spanishNeedsTheCatalogue_data() {
  QTest::addColumn<QString>("where");
  QTest::addColumn<bool>("found");

  QTest::newRow("where the platform keeps it") << "<platform>" << true;
  QTest::newRow("empty folder") << "empty" << false;
  QTest::newRow("no such folder") << "missing" << false;
  QTest::newRow("damaged catalogue") << "damaged" << false;
}

void TestQtTexts::spanishNeedsTheCatalogue() {
  QFETCH(QString, where);
  QFETCH(bool, found);
  if (found) QVERIFY2(QFileInfo::exists(platformCatalogue()), qPrintable(platformCatalogue()));

  // Made before the language changes, as the window's boxes are: they must
  // follow it.
  const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject owner;
  kestran::Translators texts(&owner, folderFor(where));

  QCOMPARE(texts.apply(kestran::Spanish), found);
  QCOMPARE(buttonTexts(buttons), found ? Spanish : English);
  QCOMPARE(ownText(), QStringLiteral("&Esperar"));
  // Asking again changes nothing (a missing catalogue is looked for again).
  QCOMPARE(texts.apply(kestran::Spanish), false);
  QCOMPARE(buttonTexts(buttons), found ? Spanish : English);
  QCOMPARE(ownText(), QStringLiteral("&Esperar"));
  QCOMPARE(texts.apply(kestran::English), found);
  QCOMPARE(buttonTexts(buttons), English);
  QCOMPARE(ownText(), QStringLiteral("&Wait"));
}

// Nothing is read at start-up: a catalogue put into the folder after the
// window was built, but before Spanish is chosen, is the one used.
void TestQtTexts::catalogueIsReadWhenSpanishIsApplied() {
  const QString folder = scratch_.filePath(QStringLiteral("later"));
  QVERIFY(QDir().mkpath(folder));
  QObject owner;
  kestran::Translators texts(&owner, folder);
  QVERIFY(!texts.apply(kestran::English));

  QVERIFY(QFile::copy(platformCatalogue(), folder + QStringLiteral("/qtbase_es.qm")));
  const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QVERIFY(texts.apply(kestran::Spanish));
  QCOMPARE(buttonTexts(buttons), Spanish);
  QVERIFY(texts.apply(kestran::English));
}

QTEST_MAIN(TestQtTexts)
#include "tst_qt_texts.moc"
