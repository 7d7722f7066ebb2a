// WlPaletteBitmapTest: text pictures are read strictly and written as 4-bit BMP and ICO files.
#include <gtest/gtest.h>

#include <string>

#include "BitmapHeaders.h"
#include "webloom/design/WlResources.h"
#include "webloom/design/bitmaps/WlPaletteBitmap.h"
#include "webloom/vcl/Exception.h"

namespace {

using namespace webloom;

// A picture of silver with the given first line and the rest as drawn.
std::string Picture(const std::string& first = std::string(32, '.'), int rows = 32) {
  std::string text = "; a comment line is skipped\n" + first + "\n";
  // Each further row is 32 silver '.' characters; the default of 32 rows makes a complete picture,
  // while 31 or 33 give the line-count errors.
  for (int row = 1; row < rows; ++row) text += std::string(32, '.') + "\n";
  return text;
}

TEST(WlPaletteBitmap, BmpKeepsTheTopLeftPixelInTheLastStoredRow) {
  // Top-left red, top-right white, bottom rows silver: rows are stored bottom-up.
  const TWlPicture picture =
      WlReadTextPicture(Picture("R" + std::string(30, '.') + "W"), "p", false);
  const std::string bmp = WlWriteBmp(picture);
  const BitmapHeaders headers = ReadBmpHeaders(bmp);
  ASSERT_EQ(PaletteFormFault(headers), "");
  // At 4 bits per pixel a 32-pixel row is 16 bytes, and rows are stored bottom-up, so the
  // picture's top row is stored row 31, at PixelOffset + 496.
  const std::size_t lastRow = headers.PixelOffset + 31 * 16;
  // The high nibble holds the left pixel: 'R' is legend index 9 and '.' index 7, giving 0x97.
  EXPECT_EQ(static_cast<unsigned char>(bmp[lastRow]), 0x97);       // red, then silver
  // The last byte of that row pairs silver (7) with 'W', legend index 15, giving 0x7F.
  EXPECT_EQ(static_cast<unsigned char>(bmp[lastRow + 15]), 0x7F);  // silver, then white
  // The first stored row is the picture's bottom row, all silver, so both nibbles are 7.
  EXPECT_EQ(static_cast<unsigned char>(bmp[headers.PixelOffset]), 0x77);
  // Colour table entry 9 is red, stored blue, green, red, 0.
  EXPECT_EQ(bmp.substr(54 + 9 * 4, 4), std::string("\0\0\xFF\0", 4));
}

TEST(WlPaletteBitmap, IcoMarksTransparentPixelsInItsMask) {
  // With transparency on, a space is accepted as a pixel; the same leading space is refused in the
  // bad-picture cases, where transparency is off.
  const TWlPicture picture = WlReadTextPicture(Picture(" " + std::string(31, 'k')), "i", true);
  const std::string ico = WlWriteIco(picture);
  const BitmapHeaders headers = ReadIcoHeaders(ico);
  ASSERT_EQ(PaletteFormFault(headers), "");
  // The mask follows the 512 pixel bytes; its last row is the picture's top row.
  const std::size_t maskTopRow = headers.PixelOffset + 512 + 31 * 4;
  // Only the first pixel is transparent, so only the leftmost bit, 0x80, is set.
  EXPECT_EQ(static_cast<unsigned char>(ico[maskTopRow]), 0x80);
  // The bottom rows are opaque silver, so the first stored mask byte is zero.
  EXPECT_EQ(static_cast<unsigned char>(ico[headers.PixelOffset + 512]), 0x00);
}

TEST(WlPaletteBitmap, BadPicturesAreRefusedWithTheirPlace) {
  struct Case {
    std::string Text;
    bool Transparent;
    std::string Message;
  };
  const Case cases[] = {
      {Picture(std::string(31, '.')), false, "p:2:1: a picture line has 32 characters, found 31"},
      {Picture(std::string(33, '.')), false, "p:2:1: a picture line has 32 characters, found 33"},
      {Picture("..x" + std::string(29, '.')), false,
       "p:2:3: unknown colour character 'x', expected one of \"kmgontp.:RGYBFAW\""},
      {Picture(" " + std::string(31, '.')), false,
       "p:2:1: unknown colour character ' ', expected one of \"kmgontp.:RGYBFAW\""},
      {Picture(std::string(32, '.'), 31), false, "p:33:1: expected 32 picture lines, found 31"},
      {Picture(std::string(32, '.'), 33), false, "p:34:1: more than 32 picture lines"},
      {"", false, "p:1:1: expected 32 picture lines, found 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      WlReadTextPicture(c.Text, "p", c.Transparent);
      ADD_FAILURE() << "accepted";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

// The first 16 pixels of each row run through all 16 legend characters, shifted by one per row, so
// every colour lands in every row.
TEST(WlPaletteBitmap, BmpReadsBackAsThePictureWritten) {
  // Every colour in a corner of its own: top-left, top-right and bottom-left stay apart.
  std::string text;
  for (int row = 0; row < 32; ++row) {
    std::string line(32, '.');
    for (int x = 0; x < 16; ++x)
      line[static_cast<std::size_t>(x)] = WlPictureLegend[(x + row) % 16];
    text += line + "\n";
  }
  const TWlPicture picture = WlReadTextPicture(text, "p", false);
  // Writing and then reading back must reproduce the same pixels.
  EXPECT_EQ(WlReadBmp(WlWriteBmp(picture), "p").Pixels, picture.Pixels);
  // The package's own bitmaps read back to the same bytes.
  for (const TWlResource& bitmap : WlPaletteBitmaps()) {
    SCOPED_TRACE(bitmap.Name);
    // Each bundled bitmap must be accepted by the reader and written back byte for byte.
    EXPECT_EQ(WlWriteBmp(WlReadBmp(bitmap.Data, bitmap.Name)), bitmap.Data);
  }
}

TEST(WlPaletteBitmap, BmpOfAnotherFormIsRefusedNamingTheField) {
  // A 16-colour 32 x 32 BMP is 14 + 40 + 64 + 512 = 630 bytes.
  const std::string good = WlWriteBmp(WlReadTextPicture(Picture(), "p", false));
  // Copies the good file and replaces the single byte at the given offset.
  const auto with = [&](std::size_t at, char byte) {
    std::string bytes = good;
    bytes[at] = byte;
    return bytes;
  };
  const struct {
    std::string Bytes;
    std::string Message;
  } cases[] = {
      {"", "b: not a BMP file: no \"BM\" at its start"},
      {with(0, 'X'), "b: not a BMP file: no \"BM\" at its start"},
      {good.substr(0, 200), "b: a 32 x 32 BMP of 16 colours has 630 bytes, found 200"},
      {good + "x", "b: a 32 x 32 BMP of 16 colours has 630 bytes, found 631"},
      {with(2, 0), "b: file size at byte 2 is 512, expected 630"},
      {with(18, 16), "b: width at byte 18 is 16, expected 32"},
      {with(28, 8), "b: planes and bits per pixel at byte 26 is 524289, expected 262145"},
      {with(30, 2), "b: compression at byte 30 is 2, expected 0"},
      {with(54 + 9 * 4 + 2, 0), "b: colour 9 of the colour table is not the standard one"},
      {with(54 + 15 * 4 + 3, 1), "b: colour 15 of the colour table is not the standard one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      WlReadBmp(c.Bytes, "b");
      ADD_FAILURE() << "accepted";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

}  // namespace
