#include "support/opened_pages.h"

#include <QWidget>
#include <QtTest>

#include <windows.h>

#include "platform/windows/shell_open.h"

namespace {

// The recorder in place, the window it expects to own the call, and the
// system's call to put back after it.
OpenedPages *current = nullptr;
void *expectedOwner = nullptr;
kestran::ShellExecuteCall systemCall = nullptr;

void shellExecute(void *owner, const char *verb, const char *file, const char *parameters,
                  const char *directory, int show) {
  // The window owns the call, the verb is "Open", and the shell starts the
  // browser without showing a window of its own.
  QCOMPARE(owner, expectedOwner);
  QCOMPARE(QByteArray(verb), QByteArray("Open"));
  QVERIFY(!parameters);
  QVERIFY(!directory);
  QCOMPARE(show, SW_HIDE);
  current->open(QUrl(QString::fromLatin1(file)));
}

}  // namespace

OpenedPages::OpenedPages(QWidget *window) {
  expectedOwner = reinterpret_cast<void *>(window->winId());
  current = this;
  systemCall = kestran::shellExecuteForMakerPage;
  kestran::shellExecuteForMakerPage = &shellExecute;
}

OpenedPages::~OpenedPages() {
  kestran::shellExecuteForMakerPage = systemCall;
  current = nullptr;
}
