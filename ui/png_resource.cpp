/*
 * Decodes one PNG by path; a failed read returns a null image.
 */
#include "ui/png_resource.h"

#include <QImageReader>

QImage ReadPng(const QString &path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}
