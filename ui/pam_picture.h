#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace kestran {

// The window's pictures (logo, icon sizes) are built in as PAM files: the
// pixels as they are, 8-bit RGBA with straight alpha, behind a short text
// header. The program is started many times a day, and a PNG must be inflated
// and unfiltered at every start (under X, all seven icon sizes); a PAM is
// only copied. script/make-art writes each PAM from its PNG, which stays the
// drawing.

// The picture in `bytes`, a PAM of tuple type RGB_ALPHA with depth 4 and
// maxval 255, as a Format_RGBA8888 image; a null image for anything else,
// a short or malformed file included.
QImage decodePam(QByteArrayView bytes);

// The PAM picture in resource or file `path`, read without copying a built-in
// resource first; a null image if it cannot be read or decoded.
QImage readPam(const QString &path);

}  // namespace kestran
