// WlPaletteBitmap: the package's 32 x 32 pictures in 16 colours, from text to BMP and ICO.
//
// The palette bitmaps and the package icon are drawn as text pictures: 32 lines of 32
// characters, one character per pixel, each naming one of the 16 standard colours (see
// WlPictureLegend). Lines starting with ";" are comments. The icon may also use a blank
// for a transparent pixel. The build turns the pictures into uncompressed 4-bit BMP and ICO
// files that the package carries as resources.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace webloom {

/// A 32 x 32 picture: one colour index (0 to 15) per pixel, top row first, plus which
/// pixels are transparent (drawn as index 0; only an icon keeps them apart).
struct TWlPicture {
  static constexpr int Size = 32;
  std::array<std::uint8_t, Size * Size> Pixels{};
  std::array<bool, Size * Size> Transparent{};
};

/// The characters of a text picture, one per colour index 0 to 15: black, maroon, green,
/// olive, navy, purple, teal, silver, gray, red, lime, yellow, blue, fuchsia, aqua, white.
inline constexpr std::string_view WlPictureLegend = "kmgontp.:RGYBFAW";

/// The 16 colours as 0x00RRGGBB, in the order of WlPictureLegend.
extern const std::array<std::uint32_t, 16> WlPictureColors;

/// Reads a text picture; source names it in messages. allowTransparent admits blanks.
/// Raises vcl::Exception "SOURCE:LINE:COLUMN: ..." for a line of the wrong length, an
/// unknown character, or too few or too many lines.
TWlPicture WlReadTextPicture(std::string_view text, std::string_view source, bool allowTransparent);

/// The picture as a Windows BMP file: 32 x 32, 4 bits per pixel, 16-entry colour table,
/// uncompressed, rows bottom-up.
std::string WlWriteBmp(const TWlPicture& picture);

/// Reads a BMP file of the form WlWriteBmp writes (32 x 32, 4 bits per pixel, the 16
/// colours of WlPictureColors in order, uncompressed, rows bottom-up); source names it in
/// messages. Raises vcl::Exception "SOURCE: ..." naming the first field that differs.
TWlPicture WlReadBmp(std::string_view bytes, std::string_view source);

/// The picture as an ICO file holding one 32 x 32, 16-colour image with its transparency
/// mask.
std::string WlWriteIco(const TWlPicture& picture);

}  // namespace webloom
