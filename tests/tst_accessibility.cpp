// What a screen reader learns from the window, read through Qt's QAccessible
// interfaces as assistive technology reads them.
#include "identity.h"
#include "ui/main.h"
#include "ui/maker_link.h"
#include "ui/proportional_image.h"

#include "support/opened_pages.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

class TestAccessibility : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void boxesAreNamedByTheirLabels_data();
  void boxesAreNamedByTheirLabels();
  void spinnerStepsOnIncreaseAndDecrease();
  void logoIsANamedLink();
  void namesFollowTheLanguage_data();
  void namesFollowTheLanguage();

 private:
  WindowDriver window_;
};

void TestAccessibility::init() { QVERIFY(window_.open()); }

void TestAccessibility::cleanup() { window_.close(); }

void TestAccessibility::boxesAreNamedByTheirLabels_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("english");
  QTest::addColumn<QString>("spanish");

  QTest::newRow("language") << "Cbidioma"
                            << "LIdioma"
                            << "Language"
                            << "Idioma";
  QTest::newRow("profile") << "Eprofile"
                           << "LProfile"
                           << "Profile (1-99)"
                           << "Perfil (1-99)";
  QTest::newRow("service name") << "SNAME"
                                << "LserviceName"
                                << "Service Name (Max. 11 Characters)"
                                << "Nombre del servicio (Max. 11 Caracteres)";
  QTest::newRow("TS ID") << "ETSID"
                         << "LTSID"
                         << "TS ID (1-9999)"
                         << "TS ID (1-9999)";
  QTest::newRow("Service ID") << "ServiceId"
                              << "LServiceID"
                              << "Service ID (1-9999)"
                              << "ID del servicio (1-9999)";
}

void TestAccessibility::boxesAreNamedByTheirLabels() {
  QFETCH(QString, box);
  QFETCH(QString, label);
  QFETCH(QString, english);
  QFETCH(QString, spanish);

  QWidget *boxWidget = window_.control<QWidget>(box);
  QLabel *labelWidget = window_.control<QLabel>(label);
  QAccessibleInterface *boxView = QAccessible::queryAccessibleInterface(boxWidget);
  QVERIFY(boxView);

  // The label is the box's buddy, shown without an accelerator.
  QCOMPARE(labelWidget->buddy(), boxWidget);
  QVERIFY(!labelWidget->text().contains(QLatin1Char('&')));

  // The box is labelled by that label, in the language shown.
  for (const QString &caption : {english, spanish}) {
    if (caption == spanish) window_.chooseLanguage(1);
    const auto labels = boxView->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), labelWidget);
    QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
    // An edit box takes its name from its label (a combo box is named by its
    // value on some desktops and by the relation above).
    if (qobject_cast<QLineEdit *>(boxWidget)) QCOMPARE(boxView->text(QAccessible::Name), caption);
  }
}

void TestAccessibility::spinnerStepsOnIncreaseAndDecrease() {
  QAccessibleInterface *spinner = QAccessible::queryAccessibleInterface(window_.profileSpinner());
  QVERIFY(spinner);
  QCOMPARE(spinner->text(QAccessible::Name), QStringLiteral("Profile up/down"));
  QCOMPARE(spinner->role(), QAccessible::SpinBox);
  QAccessibleActionInterface *actions = spinner->actionInterface();
  QVERIFY(actions);
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::decreaseAction()));

  // Each action is a step of the spinner: the profile and its values follow.
  actions->doAction(QAccessibleActionInterface::increaseAction());
  actions->doAction(QAccessibleActionInterface::increaseAction());
  QCOMPARE(window_.profileBox()->text(), QStringLiteral("3"));
  QCOMPARE(window_.nameBox()->text(), QStringLiteral("TV ZEK 3"));
  actions->doAction(QAccessibleActionInterface::decreaseAction());
  QCOMPARE(window_.profileBox()->text(), QStringLiteral("2"));
  QCOMPARE(window_.nameBox()->text(), QStringLiteral("TV ZEK 2"));
}

void TestAccessibility::logoIsANamedLink() {
  QAccessibleInterface *logo = QAccessible::queryAccessibleInterface(window_.logo());
  QVERIFY(logo);
  QCOMPARE(logo->role(), QAccessible::Link);
  QVERIFY(logo->state().linked);
  QCOMPARE(logo->text(QAccessible::Name), QStringLiteral("KESTRAN web site"));

  QAccessibleActionInterface *actions = logo->actionInterface();
  QVERIFY(actions);
  QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  // The press opens the page, which no browser shows here.
  OpenedPages opened(window_.window());
  actions->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(opened.pages, QList<QUrl>{QUrl(QString::fromLatin1(kestran::MakerWebPage))});
}

void TestAccessibility::namesFollowTheLanguage_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QAccessible::Role>("role");
  QTest::addColumn<QString>("english");
  QTest::addColumn<QString>("spanish");

  QTest::newRow("spinner") << "ProfileUpdown" << QAccessible::SpinBox << "Profile up/down"
                           << "Perfil arriba/abajo";
  QTest::newRow("logo") << "Image1" << QAccessible::Link << "KESTRAN web site"
                        << "Sitio web de KESTRAN";
  // The memos take the focus: a screen reader names what it lands in.
  QTest::newRow("English instructions") << "MEMO_EN" << QAccessible::EditableText << "Instructions"
                                        << "Instrucciones";
  QTest::newRow("Spanish instructions") << "MEMO_ES" << QAccessible::EditableText << "Instructions"
                                        << "Instrucciones";
}

void TestAccessibility::namesFollowTheLanguage() {
  QFETCH(QString, control);
  QFETCH(QAccessible::Role, role);
  QFETCH(QString, english);
  QFETCH(QString, spanish);
  QAccessibleInterface *view =
      QAccessible::queryAccessibleInterface(window_.control<QWidget>(control));
  QVERIFY(view);
  QCOMPARE(view->role(), role);
  QCOMPARE(view->text(QAccessible::Name), english);
  window_.chooseLanguage(1);
  QCOMPARE(view->text(QAccessible::Name), spanish);
  // And back, with the keyboard as the user switches.
  window_.chooseLanguage(0);
  QCOMPARE(view->text(QAccessible::Name), english);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
