#pragma once

#include <QImage>
#include <QString>

// Reads a PNG picture with Qt's own PNG reader only. With format detection on,
// Qt would first load every image plugin (and their libraries, libjpeg among
// them) to ask each whether it reads the file.
QImage ReadPng(const QString &path);
