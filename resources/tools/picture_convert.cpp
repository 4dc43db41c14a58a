// Build-time converter from the XPM drawings to the icon formats that desktops
// read, so that each drawing stays the only source of its icons.
//
//   velmora_picture_convert OUTPUT.png PICTURE
//   velmora_picture_convert OUTPUT.ico PICTURE...
//
// The ICO container is written here rather than through an image plugin, which
// Qt may be built without.

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pixel_art.h"

namespace {

void report(const QString& message) {
  std::fprintf(stderr, "velmora_picture_convert: %s\n", qPrintable(message));
}

// The drawing is decoded by the window's own XPM decoder, so that the icons are
// made of exactly the pixels the window shows.
std::optional<QImage> readPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    report(QStringLiteral("cannot read the picture %1: %2").arg(path, file.errorString()));
    return std::nullopt;
  }
  const QByteArray source = file.readAll();
  try {
    const std::vector<std::string> strings =
        velmora::form::xpmStrings(std::string_view(source.constData(), source.size()));
    const std::vector<std::string_view> lines(strings.begin(), strings.end());
    const velmora::form::PixelArt art = velmora::form::decodeXpm(lines);
    // Icons carry an alpha channel whether or not the drawing has transparent pixels.
    QImage picture(art.width, art.height, QImage::Format_ARGB32);
    for (int y = 0; y < art.height; ++y) {
      for (int x = 0; x < art.width; ++x) picture.setPixel(x, y, art.at(x, y));
    }
    return picture;
  } catch (const velmora::form::XpmError& error) {
    report(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what())));
    return std::nullopt;
  }
}

std::optional<QByteArray> encodePng(const QImage& picture) {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
    report(QStringLiteral("cannot encode a picture as PNG"));
    return std::nullopt;
  }
  return png;
}

// ICONDIR, then one ICONDIRENTRY per picture, then the pictures as PNG, which
// Windows reads at every size since Vista.
std::optional<QByteArray> encodeIco(const QList<QImage>& pictures) {
  constexpr qsizetype largestSide = 256;
  constexpr qsizetype directorySize = 6;
  constexpr qsizetype entrySize = 16;

  QList<QByteArray> pngs;
  for (const QImage& picture : pictures) {
    if (picture.width() > largestSide || picture.height() > largestSide) {
      report(QStringLiteral("an icon picture is at most %1 pixels wide and high").arg(largestSide));
      return std::nullopt;
    }
    const std::optional<QByteArray> png = encodePng(picture);
    if (!png) {
      return std::nullopt;
    }
    pngs.append(*png);
  }

  QByteArray ico;
  QDataStream out(&ico, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint16{0} << quint16{1} << static_cast<quint16>(pictures.size());
  // A side of 256 is written as 0, the only value a byte has left for it.
  const auto side = [](int pixels) { return static_cast<quint8>(pixels % largestSide); };
  auto offset = static_cast<quint32>(directorySize + entrySize * pictures.size());
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const auto size = static_cast<quint32>(pngs[i].size());
    out << side(pictures[i].width()) << side(pictures[i].height()) << quint8{0} << quint8{0}
        << quint16{1} << quint16{32} << size << offset;
    offset += size;
  }
  for (const QByteArray& png : pngs) {
    out.writeRawData(png.constData(), static_cast<int>(png.size()));
  }
  return ico;
}

// Through a temporary file, so that a failed run leaves no partial output that
// the build would then take as up to date.
bool writeFile(const QString& path, const QByteArray& data) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    report(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    report(
        QStringLiteral("usage: velmora_picture_convert OUTPUT.png PICTURE"
                       " | OUTPUT.ico PICTURE..."));
    return 2;
  }
  const QString output = QFile::decodeName(argv[1]);
  QList<QImage> pictures;
  for (int i = 2; i < argc; ++i) {
    const std::optional<QImage> picture = readPicture(QFile::decodeName(argv[i]));
    if (!picture) {
      return 1;
    }
    pictures.append(*picture);
  }

  std::optional<QByteArray> data;
  if (output.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
    if (pictures.size() != 1) {
      report(QStringLiteral("a PNG output holds exactly one picture"));
      return 2;
    }
    data = encodePng(pictures.front());
  } else if (output.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive)) {
    data = encodeIco(pictures);
  } else {
    report(QStringLiteral("the output name must end in .png or .ico: %1").arg(output));
    return 2;
  }
  return data && writeFile(output, *data) ? 0 : 1;
}
