// WlPngFile: a bitmap encoded as a PNG file (libpng), 8-bit RGB.
#pragma once

#include <string>

#include "webloom/vcl/graphics/Bitmap.h"

namespace webloom {

/// The bytes of a PNG file showing bitmap. Raises vcl::EInvalidGraphic for an empty bitmap
/// (PNG has no picture of width or height 0) and when libpng reports a fault.
std::string WlEncodePng(const vcl::TBitmap& bitmap);

}  // namespace webloom
