// WlGifMaker: bitmaps written as GIF images.
//
// Colours are reduced to the 216-colour web-safe palette, each pixel taking the nearest
// palette colour, and the image is LZW-compressed by giflib. Failures raise to the caller; a
// bitmap without pixels (width or height 0) raises vcl::EInvalidGraphic, since decoders
// cannot read such a GIF back.
#pragma once

#include <ostream>
#include <string>

#include "webloom/vcl/graphics/Bitmap.h"

namespace webloom {

/// Writes the bitmap as a GIF image to stream at its current position; raises
/// vcl::EInOutError when the image cannot be written.
void WlGifToStream(const vcl::TBitmap& bitmap, std::ostream& stream);

/// Creates or replaces the file with the bitmap as a GIF image. The image is written to a
/// new file beside it and renamed over it, so the file is never seen half-written; raises
/// vcl::EFCreateError when the file cannot be created, vcl::EInOutError when writing fails.
void WlGifToFile(const vcl::TBitmap& bitmap, const std::string& fileName);

/// Writes the GIF image to the open file descriptor, which stays open; raises
/// vcl::EInOutError when writing fails.
void WlGifToDescriptor(const vcl::TBitmap& bitmap, int descriptor);

}  // namespace webloom
