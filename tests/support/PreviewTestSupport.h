// PreviewTestSupport: painting one control on a recording canvas, and reading PNG files.
#pragma once

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "webloom/design/WlPreview.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace wltest {

using namespace webloom;  // the package under test

/// The operations of control's preview on a fresh recording canvas.
inline std::string PreviewOps(const vcl::TControl& control) {
  vcl::TRecordingCanvas canvas;
  WlPaintPreview(canvas, control);
  return canvas.Lines();
}

/// A PNG file read back with libpng as 8-bit RGB rows.
struct TPngPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::vector<unsigned char>> Rows;
  /// The pixel at (x, y) as 0x00BBGGRR, the layout of a colour value.
  std::uint32_t Pixel(int x, int y) const {
    const unsigned char* p = &Rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x) * 3];
    return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
  }
};

/// Reads the RGB PNG at path; Width stays 0 when libpng refuses it.
inline TPngPicture ReadPng(const std::string& path) {
  TPngPicture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return picture;
  }
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  const std::size_t stride = static_cast<std::size_t>(picture.Width) * 3;
  for (int y = 0; y < picture.Height; ++y)
    picture.Rows.emplace_back(pixels.begin() + static_cast<std::ptrdiff_t>(stride * y),
                              pixels.begin() + static_cast<std::ptrdiff_t>(stride * (y + 1)));
  return picture;
}

}  // namespace wltest
