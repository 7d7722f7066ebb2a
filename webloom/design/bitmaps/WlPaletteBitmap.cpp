// WlPaletteBitmap: the package's 32 x 32 pictures in 16 colours, from text to BMP and ICO.
#include "webloom/design/bitmaps/WlPaletteBitmap.h"

#include "webloom/vcl/Exception.h"

namespace webloom {

// Indexed like WlPictureLegend: AppendDib copies these into every colour table it writes, and
// WlReadBmp compares a file's table against them entry by entry.
const std::array<std::uint32_t, 16> WlPictureColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

namespace {

constexpr int kSize = TWlPicture::Size;
// 32 pixels at 4 bits make 16 bytes, a multiple of 4, so BMP pixel rows need no padding.
constexpr int kRowBytes = kSize / 2;      // two pixels per byte
// 32 mask bits make 4 bytes a row, also a multiple of 4, so mask rows need no padding either.
constexpr int kMaskRowBytes = kSize / 8;  // one bit per pixel, rows of 4 bytes
constexpr int kInfoHeaderSize = 40;
constexpr int kColorTableSize = 16 * 4;
constexpr int kPixelBytes = kRowBytes * kSize;     // 512
constexpr int kMaskBytes = kMaskRowBytes * kSize;  // 128

// Little-endian, low byte first: 0x1234 appends 0x34, then 0x12.
void Append16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Append32(std::string& out, std::uint32_t value) {
  Append16(out, value & 0xFFFF);
  Append16(out, value >> 16);
}

// Little-endian: i runs 3, 2, 1, 0, so the byte at at + 3 ends up most significant. The caller
// must make sure bytes holds at + 4 bytes; WlReadBmp checks the file size before any read.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Columns and lines count from 1.
[[noreturn]] void Fail(std::string_view source, int line, int column, const std::string& what) {
  throw vcl::Exception(std::string(source) + ":" + std::to_string(line) + ":" +
                       std::to_string(column) + ": " + what);
}

// The info header, colour table and 4-bit pixels shared by both files; an icon's header
// counts the mask's rows as well, so its height is doubled.
void AppendDib(std::string& out, const TWlPicture& picture, int headerHeight, int imageBytes) {
  Append32(out, kInfoHeaderSize);
  Append32(out, kSize);
  // A positive height tells a reader that rows are stored bottom-up, which is the order the loop
  // below writes them in.
  Append32(out, static_cast<std::uint32_t>(headerHeight));
  Append16(out, 1);  // planes
  Append16(out, 4);  // bits per pixel
  Append32(out, 0);  // BI_RGB: uncompressed
  Append32(out, static_cast<std::uint32_t>(imageBytes));
  Append32(out, 0);  // horizontal and vertical resolution: unspecified
  Append32(out, 0);
  Append32(out, 16);  // colours used
  Append32(out, 0);   // colours important: all
  // Each entry is written blue, green, red, then a zero byte.
  for (std::uint32_t colour : WlPictureColors) {
    out += static_cast<char>(colour & 0xFF);          // blue
    out += static_cast<char>((colour >> 8) & 0xFF);   // green
    out += static_cast<char>((colour >> 16) & 0xFF);  // red
    out += '\0';
  }
  // Rows go bottom-up: y starts at 31, so the picture's last row comes first in the file.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      const auto at = static_cast<std::size_t>(y * kSize + x);
      // The left pixel of each pair goes in the high nibble; indices from WlReadTextPicture are
      // always 0 to 15.
      out += static_cast<char>((picture.Pixels[at] << 4) | picture.Pixels[at + 1]);
    }
  }
}

}  // namespace

// lineNumber counts every line, comments included, so messages point at the real text line. An
// empty line fails the length check. A final '\n' leaves start equal to text.size(), so the loop
// ends without reading a trailing empty line.
TWlPicture WlReadTextPicture(std::string_view text, std::string_view source,
                             bool allowTransparent) {
  TWlPicture picture;
  int row = 0;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == ';') continue;
    // This check runs before the length check, so a 33rd line fails here whatever it holds.
    if (row == kSize) Fail(source, lineNumber, 1, "more than 32 picture lines");
    if (line.size() != kSize) {
      Fail(source, lineNumber, 1,
           "a picture line has 32 characters, found " + std::to_string(line.size()));
    }
    for (int x = 0; x < kSize; ++x) {
      const char c = line[static_cast<std::size_t>(x)];
      const auto at = static_cast<std::size_t>(row * kSize + x);
      // A blank that is not allowed goes on to the legend lookup, which has no blank, so it fails
      // as an unknown character. A transparent pixel keeps index 0 in Pixels.
      if (c == ' ' && allowTransparent) {
        picture.Transparent[at] = true;
        continue;
      }
      // The character's position in the legend is its colour index.
      const std::size_t index = WlPictureLegend.find(c);
      if (index == std::string_view::npos) {
        Fail(source, lineNumber, x + 1,
             "unknown colour character '" + std::string(1, c) + "', expected one of \"" +
                 std::string(WlPictureLegend) + "\"" + (allowTransparent ? " or a blank" : ""));
      }
      picture.Pixels[at] = static_cast<std::uint8_t>(index);
    }
    ++row;
  }
  // The line after the last one is reported, since the text ended too early.
  if (row < kSize) {
    Fail(source, lineNumber + 1, 1, "expected 32 picture lines, found " + std::to_string(row));
  }
  return picture;
}

std::string WlWriteBmp(const TWlPicture& picture) {
  // 14 bytes of file header, 40 of info header and 64 of colour table give 118; the whole file is
  // 118 + 512 = 630 bytes.
  constexpr int kOffset = 14 + kInfoHeaderSize + kColorTableSize;
  std::string out;
  out.reserve(kOffset + kPixelBytes);
  out += "BM";
  Append32(out, kOffset + kPixelBytes);
  Append32(out, 0);  // reserved
  Append32(out, kOffset);
  AppendDib(out, picture, kSize, kPixelBytes);
  return out;
}

TWlPicture WlReadBmp(std::string_view bytes, std::string_view source) {
  constexpr std::size_t kOffset = 14 + kInfoHeaderSize + kColorTableSize;
  constexpr std::size_t kFileSize = kOffset + kPixelBytes;
  const auto fail = [&](const std::string& what) -> void {
    throw vcl::Exception(std::string(source) + ": " + what);
  };
  // The signature is checked before the size, so a file that is not a BMP gets that message rather
  // than a size mismatch.
  if (bytes.size() < 2 || bytes.substr(0, 2) != "BM")
    fail("not a BMP file: no \"BM\" at its start");
  if (bytes.size() != kFileSize)
    fail("a 32 x 32 BMP of 16 colours has " + std::to_string(kFileSize) + " bytes, found " +
         std::to_string(bytes.size()));
  // Each header field as WlWriteBmp writes it: offset, expected value, what it is.
  struct Field {
    std::size_t At;
    std::uint32_t Expected;
    const char* What;
  };
  // Only these fields are compared; the resolution and important-colour words are not checked.
  const Field fields[] = {
      {2, kFileSize, "file size"},
      {10, kOffset, "pixel offset"},
      {14, kInfoHeaderSize, "info header size"},
      {18, kSize, "width"},
      {22, kSize, "height"},
      {26, 1 | (4u << 16), "planes and bits per pixel"},
      {30, 0, "compression"},
      {46, 16, "colours used"},
  };
  for (const Field& field : fields) {
    const std::uint32_t found = Read32(bytes, field.At);
    if (found != field.Expected)
      fail(std::string(field.What) + " at byte " + std::to_string(field.At) + " is " +
           std::to_string(found) + ", expected " + std::to_string(field.Expected));
  }
  for (std::size_t i = 0; i < WlPictureColors.size(); ++i) {
    // Blue, green, red, 0: read as a little-endian word, the colour as 0x00RRGGBB.
    const std::size_t at = 14 + kInfoHeaderSize + 4 * i;
    if (Read32(bytes, at) != WlPictureColors[i])
      fail("colour " + std::to_string(i) + " of the colour table is not the standard one");
  }
  // Transparent stays all false, since a BMP carries no mask.
  TWlPicture picture;
  for (int y = 0; y < kSize; ++y) {
    // The file stores rows bottom-up, so picture row 0 is the file's last row: 118 + 31 * 16 =
    // 614.
    const std::size_t row = kOffset + static_cast<std::size_t>((kSize - 1 - y) * kRowBytes);
    for (int x = 0; x < kSize; x += 2) {
      const auto pair = static_cast<unsigned char>(bytes[row + static_cast<std::size_t>(x / 2)]);
      const auto at = static_cast<std::size_t>(y * kSize + x);
      picture.Pixels[at] = static_cast<std::uint8_t>(pair >> 4);
      picture.Pixels[at + 1] = static_cast<std::uint8_t>(pair & 0x0F);
    }
  }
  return picture;
}

std::string WlWriteIco(const TWlPicture& picture) {
  // The image is 40 + 64 + 512 + 128 = 744 bytes, with the mask after the pixels.
  constexpr int kImageBytes = kInfoHeaderSize + kColorTableSize + kPixelBytes + kMaskBytes;
  std::string out;
  // A 6-byte icon header and one 16-byte directory entry come before the image, which is also why
  // it starts at byte 22.
  out.reserve(6 + 16 + kImageBytes);
  Append16(out, 0);                 // reserved
  Append16(out, 1);                 // an icon
  Append16(out, 1);                 // one image
  out += static_cast<char>(kSize);  // width
  out += static_cast<char>(kSize);  // height
  out += static_cast<char>(16);     // colours
  out += '\0';                      // reserved
  Append16(out, 1);                 // planes
  Append16(out, 4);                 // bits per pixel
  Append32(out, kImageBytes);
  Append32(out, 6 + 16);  // where the image starts
  // The height is given as 64 because it counts the pixel rows and the mask rows together.
  AppendDib(out, picture, 2 * kSize, kPixelBytes + kMaskBytes);
  // The mask: a set bit marks a transparent pixel; rows bottom-up like the pixels.
  for (int y = kSize - 1; y >= 0; --y) {
    // Pixel x = byte * 8 + bit maps to 0x80 >> bit, so the leftmost pixel of each group of eight
    // is the most significant bit.
    for (int byte = 0; byte < kMaskRowBytes; ++byte) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (picture.Transparent[static_cast<std::size_t>(y * kSize + byte * 8 + bit)])
          bits |= 0x80u >> bit;
      }
      out += static_cast<char>(bits);
    }
  }
  return out;
}

}  // namespace webloom
