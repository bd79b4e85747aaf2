#include "ui/pam_picture.h"

#include <QFile>
#include <QResource>

#include <cstring>
#include <optional>

namespace kestran {

namespace {

// The header's fields, each on a line of its own: "NAME value".
struct PamHeader {
  qint64 width = 0;
  qint64 height = 0;
  qint64 depth = 0;
  qint64 maxval = 0;
  QByteArrayView tupleType;
};

// Parses the header from the start of `bytes`; returns where the pixels start.
std::optional<qsizetype> parseHeader(QByteArrayView bytes, PamHeader &header) {
  qsizetype at = 0;
  auto nextLine = [&]() -> std::optional<QByteArrayView> {
    const qsizetype end = bytes.indexOf('\n', at);
    if (end < 0) return std::nullopt;
    const QByteArrayView line = bytes.sliced(at, end - at);
    at = end + 1;
    return line;
  };
  const std::optional<QByteArrayView> magic = nextLine();
  if (!magic || *magic != "P7") return std::nullopt;
  for (std::optional<QByteArrayView> line = nextLine(); line; line = nextLine()) {
    if (*line == "ENDHDR") return at;
    if (line->isEmpty() || line->startsWith('#')) continue;
    const qsizetype space = line->indexOf(' ');
    if (space < 0) return std::nullopt;
    const QByteArrayView name = line->first(space);
    const QByteArrayView value = line->sliced(space + 1).trimmed();
    if (name == "TUPLTYPE") {
      header.tupleType = value;
      continue;
    }
    bool number = false;
    const qint64 parsed = value.toLongLong(&number);
    if (!number || parsed <= 0) return std::nullopt;
    if (name == "WIDTH")
      header.width = parsed;
    else if (name == "HEIGHT")
      header.height = parsed;
    else if (name == "DEPTH")
      header.depth = parsed;
    else if (name == "MAXVAL")
      header.maxval = parsed;
    else
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

QImage decodePam(QByteArrayView bytes) {
  PamHeader header;
  const std::optional<qsizetype> pixelsAt = parseHeader(bytes, header);
  if (!pixelsAt || header.depth != 4 || header.maxval != 255 || header.tupleType != "RGB_ALPHA")
    return {};
  // A picture larger than QImage allows is no picture of ours.
  constexpr qint64 MaxSide = 1 << 15;
  if (header.width > MaxSide || header.height > MaxSide) return {};
  const qint64 rowBytes = header.width * 4;
  if (bytes.size() - *pixelsAt != rowBytes * header.height) return {};

  QImage image(int(header.width), int(header.height), QImage::Format_RGBA8888);
  if (image.isNull()) return {};
  // Row by row: a QImage row is 32-bit aligned, the pixels in the file may not be.
  const char *row = bytes.data() + *pixelsAt;
  for (int y = 0; y < image.height(); ++y, row += rowBytes)
    std::memcpy(image.scanLine(y), row, size_t(rowBytes));
  return image;
}

QImage readPam(const QString &path) {
  const QResource resource(path);
  if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
    return decodePam(QByteArrayView(resource.data(), resource.size()));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return decodePam(file.readAll());
}

}  // namespace kestran
