// Bitmap: an image in memory with a pixel canvas to draw on.
//
// Pixels are 24-bit colours kept one per 32-bit word in the layout of the colour value
// (0x00BBGGRR), rows from top to bottom, so a pixel reads back as the TColor drawn. Each side
// lies between 0 and 65535 pixels and a bitmap holds at most 2^26 pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/graphics/BitmapCanvas.h"

namespace vcl {

/// A bitmap size or operation out of range.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class TBitmap {
 public:
  static constexpr int kMaxSide = 65535;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  TBitmap() : FCanvas(*this) {}
  /// A white bitmap of the size; raises EInvalidGraphic for a size out of range.
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  /// Changes the size, keeping the pixels that stay inside and making new ones white;
  /// raises EInvalidGraphic for a size out of range and then leaves the bitmap unchanged.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, FHeight); }
  void SetHeight(int height) { SetSize(FWidth, height); }
  /// Copies size and pixels of source.
  void Assign(const TBitmap& source);

  /// The pixel at (x, y), or clNone outside the bitmap.
  TColor Pixel(int x, int y) const;
  /// Sets the pixel at (x, y) to the colour's red-green-blue value; outside does nothing.
  void SetPixel(int x, int y, TColor color);
  /// Row y (0 <= y < Height) of Width pixels.
  const std::uint32_t* ScanLine(int y) const { return FPixels.data() + Offset(0, y); }
  std::uint32_t* ScanLine(int y) { return FPixels.data() + Offset(0, y); }

  TBitmapCanvas& Canvas() { return FCanvas; }

 private:
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
           static_cast<std::size_t>(x);
  }

  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint32_t> FPixels;
  TBitmapCanvas FCanvas;
};

}  // namespace vcl
