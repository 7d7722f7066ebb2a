// GifFile: GIF bytes read back with giflib, for tests of what the package writes.
#pragma once

#include <gif_lib.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "webloom/vcl/Graphics.h"

namespace wltest {

/// A decoded GIF: its screen size, its images and the colours of the first image's pixels.
struct DecodedGif {
  // Valid is true only when the first image has a colour map and covers the whole screen; it can
  // be false with Error empty, as when there are no images or the first image is smaller than the
  // screen.
  bool Valid = false;
  std::string Error;
  int Width = 0, Height = 0, ImageCount = 0;
  std::vector<vcl::TColor> Pixels;  // row by row, as colour values 0x00BBGGRR
  // Pixels is row-major, so with Width 4 the pixel (2, 1) is at index 1 * 4 + 2 = 6; x and y must
  // be in range and Pixels filled.
  vcl::TColor At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

inline std::string GifError(int error) {
  const char* text = GifErrorString(error);
  // GifErrorString gives null for codes it does not know, so those fall back to the number.
  return text ? text : "giflib error " + std::to_string(error);
}

inline DecodedGif DecodeGif(const std::string& bytes) {
  struct Source {
    const std::string* Bytes;
    std::size_t Position = 0;
  } source{&bytes};
  // Copies at most the bytes that remain, so a read at or past the end returns a short count (0 at
  // the end) and never reads outside the string.
  const auto read = [](GifFileType* gif, GifByteType* data, int size) -> int {
    auto* s = static_cast<Source*>(gif->UserData);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(size), s->Bytes->size() - s->Position);
    std::memcpy(data, s->Bytes->data() + s->Position, n);
    s->Position += n;
    return static_cast<int>(n);
  };
  DecodedGif result;
  int error = 0;
  GifFileType* gif = DGifOpen(&source, read, &error);
  if (!gif) {
    result.Error = GifError(error);
    return result;
  }
  // DGifSlurp decodes every image into SavedImages; the handle is closed on failure as well.
  if (DGifSlurp(gif) != GIF_OK) {
    result.Error = GifError(gif->Error);
    DGifCloseFile(gif, &error);
    return result;
  }
  result.Width = gif->SWidth;
  result.Height = gif->SHeight;
  result.ImageCount = gif->ImageCount;
  if (gif->ImageCount > 0) {
    const SavedImage& image = gif->SavedImages[0];
    // An image's own colour map takes precedence over the screen's global one.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const std::size_t count =
        static_cast<std::size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
    for (std::size_t i = 0; map && i < count; ++i) {
      // Each RasterBits byte is a colour index; for example red 0x12, green 0x34 and blue 0x56
      // pack to 0x563412.
      const GifColorType& c = map->Colors[image.RasterBits[i]];
      result.Pixels.push_back(c.Red | c.Green << 8 | c.Blue << 16);
    }
    result.Valid = map != nullptr && image.ImageDesc.Width == gif->SWidth &&
                   image.ImageDesc.Height == gif->SHeight;
  }
  DGifCloseFile(gif, &error);
  return result;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened gives an empty string.
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace wltest
