#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the browser: set as QDesktopServices' handler of a scheme, it
// records the pages the program asks the desktop to open.
class OpenedPages : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> pages;

 public slots:
  void open(const QUrl &url) { pages << url; }
};
