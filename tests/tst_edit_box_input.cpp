// What the edit boxes take from the clipboard, the keyboard and drag and drop:
// one line only, never half a character, no more of a name than the modulator
// reads, and no drops into the number boxes.
// Real events throughout: QTest keys, the real clipboard, drops dispatched to
// the window as the platform does.
#include "ui/main.h"

#include "core/stick/parameter_files.h"

#include "support/drag_and_drop.h"
#include "support/name_cases.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

namespace {

const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, two UTF-16 units

}  // namespace

class TestEditBoxInput : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void pasteKeepsTheFirstLine_data();
  void pasteKeepsTheFirstLine();
  void pastedLineBreakNeverReachesTheExitCheck();
  void nameAtTheEdgeAsTheToolTakesIt_data();
  void nameAtTheEdgeAsTheToolTakesIt();
  void limitNeverSplitsACharacter_data();
  void limitNeverSplitsACharacter();
  void droppedTextKeepsTheFirstLine();
  void numberBoxesTakeNoDrops_data();
  void numberBoxesTakeNoDrops();
  void memoTextIsOnlyCopiedOut();

 private:
  QLineEdit *box(const QString &name) const { return window_.control<QLineEdit>(name); }
  // Puts the cursor at `cursor` (-1: select all) in a box holding `text`.
  void prepare(QLineEdit *edit, const QString &text, int cursor) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->setText(text);
    if (cursor < 0)
      edit->selectAll();
    else
      edit->setCursorPosition(cursor);
  }
  void paste(QLineEdit *edit, const QString &clip) {
    QApplication::clipboard()->setText(clip);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }

  WindowDriver window_;
};

void TestEditBoxInput::init() { QVERIFY(window_.open()); }

void TestEditBoxInput::cleanup() { window_.close(); }

void TestEditBoxInput::pasteKeepsTheFirstLine_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("before");
  QTest::addColumn<int>("cursor");  // -1: all selected
  QTest::addColumn<QString>("clip");
  QTest::addColumn<QString>("after");

  QTest::newRow("name, spreadsheet cell CR LF") << "SNAME"
                                                << "TV ZEK 1" << -1 << "CANAL 5\r\n"
                                                << "CANAL 5";
  QTest::newRow("name, two lines") << "SNAME"
                                   << "TV ZEK 1" << -1 << "CANAL 5\nCANAL 6"
                                   << "CANAL 5";
  QTest::newRow("name, CR alone") << "SNAME"
                                  << "TV ZEK 1" << -1 << "CANAL 5\rx"
                                  << "CANAL 5";
  QTest::newRow("name, into the middle") << "SNAME"
                                         << "ABCD" << 2 << "x\ny"
                                         << "ABxCD";
  QTest::newRow("name, repeated letters") << "SNAME"
                                          << "XY" << 1 << "Y\nZ"
                                          << "XYY";
  QTest::newRow("name, empty first line") << "SNAME"
                                          << "ABCD" << 4 << "\nEF"
                                          << "ABCD";
  QTest::newRow("name, cut to 11 before the break") << "SNAME"
                                                    << "" << 0 << "ABCDEFGHIJKLM\r\n"
                                                    << "ABCDEFGHIJK";
  // A control character goes wherever it stands, the text around it stays.
  QTest::newRow("name, NUL") << "SNAME"
                             << "" << 0 << QStringLiteral("TV").append(QChar(0)).append("ZEK")
                             << "TVZEK";
  QTest::newRow("name, tab and escape") << "SNAME"
                                        << "AB" << 1 << "\tx\x1b[0m"
                                        << "Ax[0mB";
  QTest::newRow("name, DEL before a line break") << "SNAME"
                                                 << "" << 0 << "TV\x7f\r\nX"
                                                 << "TV";
  QTest::newRow("name, only control characters") << "SNAME"
                                                 << "TV" << 2 << "\x01\x02"
                                                 << "TV";
  QTest::newRow("TS ID") << "ETSID"
                         << "2210" << -1 << "12\n"
                         << "12";
  QTest::newRow("Service ID, CR LF") << "ServiceId"
                                     << "1" << -1 << "7\r\n8"
                                     << "7";
  QTest::newRow("profile") << "Eprofile"
                           << "1" << -1 << "5\n"
                           << "5";
  QTest::newRow("one line is kept whole") << "SNAME"
                                          << "" << 0 << "CANAL 5"
                                          << "CANAL 5";
}

void TestEditBoxInput::pasteKeepsTheFirstLine() {
  QFETCH(QString, name);
  QFETCH(QString, before);
  QFETCH(int, cursor);
  QFETCH(QString, clip);
  QFETCH(QString, after);
  QLineEdit *edit = box(name);
  prepare(edit, before, cursor);
  paste(edit, clip);
  QCOMPARE(edit->text(), after);
}

void TestEditBoxInput::pastedLineBreakNeverReachesTheExitCheck() {
  // "12\n" would be unreadable and silently become "1".
  QLineEdit *tsId = window_.tsIdBox();
  prepare(tsId, tsId->text(), -1);
  paste(tsId, QStringLiteral("12\n"));
  window_.pressTab();
  QCOMPARE(tsId->text(), QStringLiteral("12"));
  QCOMPARE(QApplication::focusWidget(), window_.serviceIdBox());
}

void TestEditBoxInput::nameAtTheEdgeAsTheToolTakesIt_data() { addServiceNameEdgeRows(); }

void TestEditBoxInput::nameAtTheEdgeAsTheToolTakesIt() {
  QFETCH(QString, name);
  QFETCH(bool, fits);
  QLineEdit *box = window_.nameBox();
  prepare(box, QString(), 0);
  paste(box, name);
  // The box holds the name whole where `kestran-params write --name` takes
  // it, and never all of it where the tool refuses it.
  QCOMPARE(box->text() == name, fits);
  QVERIFY(box->text().toUtf8().size() <= qsizetype(kestran::NameFieldWidth));
}

void TestEditBoxInput::limitNeverSplitsACharacter_data() {
  QTest::addColumn<QString>("before");  // in the service name box, limit 11 bytes
  QTest::addColumn<int>("cursor");      // -1: all selected
  QTest::addColumn<bool>("typed");      // typed one key per character, else pasted
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("after");

  const QString ten = QStringLiteral("ABCDEFGHIJ");
  QTest::newRow("pasted at the end of 10") << ten << 10 << false << Emoji << ten;
  QTest::newRow("typed at the end of 10") << ten << 10 << true << Emoji << ten;
  QTest::newRow("pasted into the middle of 10") << ten << 5 << false << Emoji << ten;
  QTest::newRow("pasted after a letter that fits")
      << QStringLiteral("ABCDEFGHI") << 9 << false << "x" + Emoji << QStringLiteral("ABCDEFGHIx");
  // An emoji is 4 bytes of the name's 11: it fits after 7 letters.
  QTest::newRow("fits whole in 7")
      << QStringLiteral("ABCDEFG") << 7 << false << Emoji << "ABCDEFG" + Emoji;
  QTest::newRow("typed, fits whole in 7")
      << QStringLiteral("ABCDEFG") << 7 << true << Emoji << "ABCDEFG" + Emoji;
  QTest::newRow("two fit, the third is cut")
      << QStringLiteral("ABC") << 3 << false << Emoji + Emoji + Emoji << "ABC" + Emoji + Emoji;

  // The modulator reads 11 bytes of UTF-8: the box stops there, whole
  // characters only.
  const QString senal = QString::fromUtf8("Se\u00f1al \u00d1and\u00fa");  // 11 characters, 14 bytes
  const QString senalCut = QString::fromUtf8("Se\u00f1al \u00d1an");      // its first 11 bytes
  const QString sixN = QString(6, QChar(0xd1));
  const QString fiveN = QString(5, QChar(0xd1));
  QTest::newRow("typed, stops at the 11th byte") << "" << 0 << true << senal << senalCut;
  QTest::newRow("pasted, stops at the 11th byte") << "" << 0 << false << senal << senalCut;
  QTest::newRow("typed, no half of a 2-byte letter") << "" << 0 << true << sixN << fiveN;
  QTest::newRow("pasted, no half of a 2-byte letter") << "" << 0 << false << sixN << fiveN;
  QTest::newRow("a 2-byte letter fills bytes 10 and 11")
      << "ABCDEFGHI" << 9 << true << QString(QChar(0xf1)) << QString::fromUtf8("ABCDEFGHI\u00f1");
  QTest::newRow("typed into the middle of a full name")
      << "ABCDEFGHIJ" << 5 << true << QString(QChar(0xf1)) << "ABCDEFGHIJ";
  QTest::newRow("pasted into the middle, what fits")
      << "ABCDEFGH" << 4 << false << QString::fromUtf8("\u00f1\u00f1")
      << QString::fromUtf8("ABCD\u00f1EFGH");
  // A letter with an accent of its own (e + U+0301, 3 bytes) is one
  // character: it goes whole or not at all.
  QTest::newRow("letter and accent stay together")
      << "ABCDEFGHI" << 9 << false << QString::fromUtf8("e\u0301") << "ABCDEFGHI";
  QTest::newRow("replacing the whole name") << fiveN << -1 << false << senal << senalCut;
  QTest::newRow("plain letters: all 11") << "" << 0 << true << "ABCDEFGHIJK"
                                         << "ABCDEFGHIJK";
}

void TestEditBoxInput::limitNeverSplitsACharacter() {
  QFETCH(QString, before);
  QFETCH(int, cursor);
  QFETCH(bool, typed);
  QFETCH(QString, input);
  QFETCH(QString, after);
  QLineEdit *name = window_.nameBox();
  prepare(name, before, cursor);
  if (typed) {
    // A keyboard layout or the emoji picker sends each character as the
    // text of one key event.
    WindowDriver::typeKeys(name, input);
  } else {
    paste(name, input);
  }
  QCOMPARE(name->text(), after);
  for (qsizetype i = 0; i < after.size(); ++i) {
    if (after[i].isHighSurrogate()) QVERIFY(i + 1 < after.size() && after[i + 1].isLowSurrogate());
  }
  // The file holds the box's text whole, padded with blanks: nothing the box
  // shows is cut away on saving.
  QByteArray field = after.toUtf8();
  field.append(qsizetype(kestran::NameFieldWidth) - field.size(), ' ');
  QCOMPARE(QByteArray::fromStdString(kestran::fitServiceName(name->text().toStdString())), field);
}

void TestEditBoxInput::droppedTextKeepsTheFirstLine() {
  QLineEdit *name = window_.nameBox();
  name->setText(QString());
  QMimeData cell;
  cell.setText(QStringLiteral("CANAL 5\r\n"));
  QVERIFY(dragAndDrop(name, name->rect().center(), cell) != Qt::IgnoreAction);
  QCOMPARE(name->text(), QStringLiteral("CANAL 5"));
}

void TestEditBoxInput::numberBoxesTakeNoDrops_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("dropped");
  QTest::addColumn<bool>("taken");

  QTest::newRow("minus before the Service ID") << "ServiceId"
                                               << "-" << false;
  QTest::newRow("letters on the TS ID") << "ETSID"
                                        << "ab" << false;
  QTest::newRow("digits on the TS ID") << "ETSID"
                                       << "7" << false;
  QTest::newRow("minus on the profile") << "Eprofile"
                                        << "-" << false;
  QTest::newRow("service name takes drops") << "SNAME"
                                            << "-" << true;
}

void TestEditBoxInput::numberBoxesTakeNoDrops() {
  QFETCH(QString, name);
  QFETCH(QString, dropped);
  QFETCH(bool, taken);
  QLineEdit *edit = box(name);
  edit->setText(QStringLiteral("1"));
  QMimeData text;
  text.setText(dropped);
  // Dropped in front of the "1".
  const Qt::DropAction action = dragAndDrop(edit, QPoint(2, edit->height() / 2), text);
  QCOMPARE(action != Qt::IgnoreAction, taken);
  QCOMPARE(edit->text(), taken ? dropped + "1" : QStringLiteral("1"));
}

void TestEditBoxInput::memoTextIsOnlyCopiedOut() {
  QPlainTextEdit *memo = window_.englishMemo();
  const QString instructions = memo->toPlainText();
  QTextCursor selection(memo->document());
  selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);  // "Instructions:"
  memo->setTextCursor(selection);

  // The drag the memo starts, a child it creates for the drag (still a bare
  // QObject when it is added); this platform ends the drag at once, with no drop.
  struct ChildCatcher : QObject {
    QList<QPointer<QObject>> children;
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() == QEvent::ChildAdded)
        children << static_cast<QChildEvent *>(event)->child();
      return false;
    }
  } catcher;
  QWidget *viewport = memo->viewport();
  viewport->installEventFilter(&catcher);
  memo->installEventFilter(&catcher);

  // A little right of the first character, inside the selection.
  const QPoint onSelection =
      memo->cursorRect(QTextCursor(memo->document())).center() + QPoint(8, 0);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onSelection);
  const QPoint away = onSelection + QPoint(0, QApplication::startDragDistance() + 20);
  QTest::mouseMove(viewport, away);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, away);
  viewport->removeEventFilter(&catcher);
  memo->removeEventFilter(&catcher);
  QDrag *drag = nullptr;
  for (const QPointer<QObject> &child : catcher.children)
    if (auto *started = qobject_cast<QDrag *>(child.data())) drag = started;

  QVERIFY2(drag, "the memo started no drag");
  // Offered as a copy only: no drop target can take the text out of the memo.
  QCOMPARE(drag->supportedActions(), Qt::DropActions(Qt::CopyAction));
  QCOMPARE(drag->mimeData()->text(), QStringLiteral("Instructions:"));
  QCOMPARE(memo->toPlainText(), instructions);
  // Still editable.
  QVERIFY(memo->textInteractionFlags().testFlag(Qt::TextEditable));
}

QTEST_MAIN(TestEditBoxInput)
#include "tst_edit_box_input.moc"
