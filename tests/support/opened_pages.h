#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QWidget;

// Records the web pages the program asks the system to open, in place of the
// system, while this object lives: no browser starts. On Windows that is the
// shell call (whose other arguments it checks), elsewhere the desktop's
// handler for https links. Each system's side is
// support/<system>/opened_pages.cpp.
class OpenedPages : public QObject {
  Q_OBJECT

 public:
  // `window` is the one that asks.
  explicit OpenedPages(QWidget *window);
  ~OpenedPages() override;

  QList<QUrl> pages;

 public slots:
  void open(const QUrl &url) { pages << url; }
};
