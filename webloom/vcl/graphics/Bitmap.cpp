/*
 * Keeps a bitmap's pixel vector, width and height consistent with one another. SetSize checks the
 * size and builds the whole new buffer before it changes any member. Pixel reads and writes
 * outside the bounds are ignored rather than raising.
 */
#include "webloom/vcl/graphics/Bitmap.h"

#include <algorithm>
#include <string>

namespace vcl {

TBitmap::TBitmap(int width, int height) : FCanvas(*this) { SetSize(width, height); }

void TBitmap::SetSize(int width, int height) {
  // The area is multiplied in 64 bits because 65535 × 65535 overflows int. For example 10000 ×
  // 10000 = 100,000,000 is refused: each side is allowed, but the product exceeds 2^26.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      std::int64_t{width} * height > kMaxPixels)
    throw EInvalidGraphic("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                          " is out of range: each side must lie between 0 and " +
                          std::to_string(kMaxSide) + " and the bitmap hold at most " +
                          std::to_string(kMaxPixels) + " pixels");
  // An unchanged size returns here, so the existing pixels are not rebuilt.
  if (width == FWidth && height == FHeight) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFFFFFFu);
  // Copies the overlap of the old and new sizes while FWidth still holds the old width, which
  // ScanLine needs to find the old rows. Going from 4 × 4 to 6 × 2 keeps 4 columns of the first 2
  // rows.
  const int keepWidth = std::min(width, FWidth), keepHeight = std::min(height, FHeight);
  for (int y = 0; y < keepHeight; ++y)
    std::copy_n(ScanLine(y), keepWidth, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  FPixels = std::move(pixels);
  FWidth = width;
  FHeight = height;
}

void TBitmap::Assign(const TBitmap& source) {
  // Copying onto itself is a no-op.
  if (&source == this) return;
  FPixels = source.FPixels;
  FWidth = source.FWidth;
  FHeight = source.FHeight;
}

TColor TBitmap::Pixel(int x, int y) const {
  // Reads outside the bitmap give clNone rather than raising.
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
  return static_cast<TColor>(FPixels[Offset(x, y)]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  // Stored as the colour's red-green-blue value, so a system colour reads back as its resolved
  // value.
  FPixels[Offset(x, y)] = ColorToRGB(color);
}

}  // namespace vcl
