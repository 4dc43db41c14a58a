// Build-time converter from the XPM drawings to the icon formats that desktops
// read, so that each drawing stays the only source of its icons.
//
//   velmora_picture_convert OUTPUT.png PICTURE[@SIDE]
//   velmora_picture_convert OUTPUT.ico PICTURE[@SIDE]...
//   velmora_picture_convert OUTPUT.svg PICTURE[@SIDE]
//
// PICTURE@SIDE is the drawing scaled to SIDE x SIDE pixels by nearest neighbour,
// so that a larger icon stays pixel art instead of a blur. The ICO container is
// written here and the SVG by the page's own writer rather than through image
// plugins, which Qt may be built without.

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pixel_art.h"
#include "svg_picture.h"

namespace {

void report(const QString& message) {
  std::fprintf(stderr, "velmora_picture_convert: %s\n", qPrintable(message));
}

// The drawing is decoded by the window's own XPM decoder, so that the icons are
// made of exactly the pixels the window shows.
std::optional<velmora::form::PixelArt> readPicture(const QString& path) {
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
    return velmora::form::decodeXpm(lines);
  } catch (const velmora::form::XpmError& error) {
    report(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what())));
    return std::nullopt;
  }
}

// PICTURE or PICTURE@SIDE; an @ not followed by a side belongs to the file name.
std::optional<velmora::form::PixelArt> readArgument(const QString& argument) {
  const qsizetype at = argument.lastIndexOf(QLatin1Char('@'));
  if (at < 0) {
    return readPicture(argument);
  }
  const std::string side = argument.sliced(at + 1).toStdString();
  int pixels = 0;
  const auto [end, error] = std::from_chars(side.data(), side.data() + side.size(), pixels);
  if (error != std::errc{} || end != side.data() + side.size()) {
    return readPicture(argument);
  }
  constexpr int largestSide = 1024;
  if (pixels < 1 || pixels > largestSide) {
    report(QStringLiteral("a side is 1 to %1 pixels: %2").arg(largestSide).arg(argument));
    return std::nullopt;
  }
  const std::optional<velmora::form::PixelArt> art = readPicture(argument.first(at));
  if (!art) {
    return std::nullopt;
  }
  return velmora::form::scaledNearest(*art, pixels, pixels);
}

QImage toImage(const velmora::form::PixelArt& art) {
  // Icons carry an alpha channel whether or not the drawing has transparent
  // pixels; ARGB32 lays each pixel out as the 0xAARRGGBB the pixel art holds.
  return QImage(reinterpret_cast<const uchar*>(art.pixels.data()), art.width, art.height,
                QImage::Format_ARGB32)
      .copy();
}

// The drawing as the page shows it, as a file of its own: at any size it is
// drawn as blocks of the drawing's colours, never blended.
QByteArray encodeSvg(const velmora::form::PixelArt& art) {
  const std::string svg = velmora::form::svgOfPixelArt(art, "xmlns=\"http://www.w3.org/2000/svg\"");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + QByteArray::fromStdString(svg) + "\n";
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
        QStringLiteral("usage: velmora_picture_convert OUTPUT.png PICTURE[@SIDE]"
                       " | OUTPUT.ico PICTURE[@SIDE]... | OUTPUT.svg PICTURE[@SIDE]"));
    return 2;
  }
  const QString output = QFile::decodeName(argv[1]);
  QList<velmora::form::PixelArt> pictures;
  for (int i = 2; i < argc; ++i) {
    const std::optional<velmora::form::PixelArt> picture = readArgument(QFile::decodeName(argv[i]));
    if (!picture) {
      return 1;
    }
    pictures.append(*picture);
  }

  const auto isFormat = [&output](const char* suffix) {
    return output.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
  };
  if ((isFormat(".png") || isFormat(".svg")) && pictures.size() != 1) {
    report(QStringLiteral("a PNG or SVG output holds exactly one picture"));
    return 2;
  }
  std::optional<QByteArray> data;
  if (isFormat(".png")) {
    data = encodePng(toImage(pictures.front()));
  } else if (isFormat(".svg")) {
    data = encodeSvg(pictures.front());
  } else if (isFormat(".ico")) {
    QList<QImage> images;
    for (const velmora::form::PixelArt& picture : pictures) images.append(toImage(picture));
    data = encodeIco(images);
  } else {
    report(QStringLiteral("the output name must end in .png, .ico or .svg: %1").arg(output));
    return 2;
  }
  return data && writeFile(output, *data) ? 0 : 1;
}
