// BitmapHeaders: reads the headers of BMP and ICO files as an image viewer would, so that
// tests check the written bytes rather than the writer's own constants.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct BitmapHeaders {
  std::string Error;  // empty when the headers are sound
  std::int32_t Width = 0;
  std::int32_t Height = 0;  // of the image, not counting an icon's mask
  int BitCount = 0;
  std::uint32_t Compression = 0;
  std::uint32_t ColorsUsed = 0;
  std::size_t PixelOffset = 0;  // where the pixel rows start in the file
};

inline std::uint32_t ReadLE(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The info header at offset: size, 4-bit colour table of 16 entries.
inline void ReadInfoHeader(std::string_view bytes, std::size_t at, BitmapHeaders& h) {
  if (bytes.size() < at + 40) {
    h.Error = "file ends inside the info header";
    return;
  }
  if (ReadLE(bytes, at, 4) != 40) h.Error = "info header is not 40 bytes";
  h.Width = static_cast<std::int32_t>(ReadLE(bytes, at + 4, 4));
  h.Height = static_cast<std::int32_t>(ReadLE(bytes, at + 8, 4));
  if (ReadLE(bytes, at + 12, 2) != 1) h.Error = "planes is not 1";
  h.BitCount = static_cast<int>(ReadLE(bytes, at + 14, 2));
  h.Compression = ReadLE(bytes, at + 16, 4);
  h.ColorsUsed = ReadLE(bytes, at + 32, 4);
  h.PixelOffset = at + 40 + 16 * 4;
}

inline BitmapHeaders ReadBmpHeaders(std::string_view bytes) {
  BitmapHeaders h;
  if (bytes.size() < 14 || bytes.substr(0, 2) != "BM") {
    h.Error = "no BM signature";
    return h;
  }
  if (ReadLE(bytes, 2, 4) != bytes.size()) h.Error = "file size field is wrong";
  ReadInfoHeader(bytes, 14, h);
  if (h.Error.empty() && ReadLE(bytes, 10, 4) != h.PixelOffset) h.Error = "pixel offset is wrong";
  const std::size_t rowBytes = (static_cast<std::size_t>(h.Width) * h.BitCount + 31) / 32 * 4;
  if (h.Error.empty() &&
      h.PixelOffset + rowBytes * static_cast<std::size_t>(h.Height) != bytes.size())
    h.Error = "pixel rows do not fill the file";
  return h;
}

inline BitmapHeaders ReadIcoHeaders(std::string_view bytes) {
  BitmapHeaders h;
  if (bytes.size() < 22 || ReadLE(bytes, 0, 2) != 0 || ReadLE(bytes, 2, 2) != 1 ||
      ReadLE(bytes, 4, 2) != 1) {
    h.Error = "not an icon file with one image";
    return h;
  }
  const std::uint32_t size = ReadLE(bytes, 14, 4);
  const std::uint32_t offset = ReadLE(bytes, 18, 4);
  if (offset + size != bytes.size()) {
    h.Error = "icon image does not end the file";
    return h;
  }
  ReadInfoHeader(bytes, offset, h);
  if (!h.Error.empty()) return h;
  if (h.Height != 2 * h.Width) h.Error = "icon header height is not twice its width";
  h.Height /= 2;
  if (static_cast<unsigned char>(bytes[6]) != h.Width ||
      static_cast<unsigned char>(bytes[7]) != h.Height || bytes[8] != 16 ||
      ReadLE(bytes, 12, 2) != static_cast<std::uint32_t>(h.BitCount))
    h.Error = "directory entry disagrees with the image";
  return h;
}

// What keeps the headers from the palette form (sound, 32 x 32, 4 bits per pixel,
// uncompressed, 16 colours), or "" when nothing does.
inline std::string PaletteFormFault(const BitmapHeaders& h) {
  if (!h.Error.empty()) return h.Error;
  if (h.Width != 32 || h.Height != 32)
    return std::to_string(h.Width) + " x " + std::to_string(h.Height) + " pixels";
  if (h.BitCount != 4) return std::to_string(h.BitCount) + " bits per pixel";
  if (h.Compression != 0) return "compression " + std::to_string(h.Compression);
  if (h.ColorsUsed != 16) return std::to_string(h.ColorsUsed) + " colours used";
  return "";
}
