/*
 * Encodes a bitmap as an 8-bit GIF through giflib, mapping every pixel into the 6×6×6 web-safe
 * colour cube. Encode drives giflib, which hands each chunk of output to WriteToSink; that
 * callback forwards it to the Sink stored as the encoder's UserData. StreamSink passes chunks to
 * an ostream, while DescriptorSink gathers them into 64 KiB blocks and keeps the errno of a failed
 * write. WlGifToDescriptor must flush the remaining buffer after Encode, and it adds the system
 * reason to giflib's error. WlGifToFile writes into an exclusively created temporary file, renames
 * it over the target, and unlinks it on any failure.
 */
#include "webloom/server/WlGifMaker.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "webloom/vcl/Exception.h"

namespace webloom {

namespace {

/// Where encoded bytes go: write(data, size) returns whether all of them were taken.
struct Sink {
  virtual ~Sink() = default;
  virtual bool Write(const unsigned char* data, std::size_t size) = 0;
};

struct StreamSink : Sink {
  explicit StreamSink(std::ostream& stream) : Stream(stream) {}
  bool Write(const unsigned char* data, std::size_t size) override {
    Stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The stream's state after the write is the result, so a stream that has already failed makes
    // every later chunk fail too.
    return static_cast<bool>(Stream);
  }
  std::ostream& Stream;
};

/// Collects the small pieces giflib hands over and writes them in large blocks.
struct DescriptorSink : Sink {
  static constexpr std::size_t kBlock = 64 * 1024;
  explicit DescriptorSink(int descriptor) : Descriptor(descriptor) {}
  bool Write(const unsigned char* data, std::size_t size) override {
    Buffer.append(reinterpret_cast<const char*>(data), size);
    // Chunks only accumulate until the buffer reaches 65536 bytes; a tail below that stays
    // buffered until someone calls Flush explicitly.
    return Buffer.size() < kBlock || Flush();
  }
  bool Flush() {
    const char* data = Buffer.data();
    std::size_t size = Buffer.size();
    while (size > 0) {
      const ssize_t written = ::write(Descriptor, data, size);
      // An interrupted write is retried with the same data and size.
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        // A write that takes 0 bytes sets no meaningful errno, so EIO is recorded instead.
        Error = written < 0 ? errno : EIO;
        return false;
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    Buffer.clear();
    return true;
  }
  int Descriptor;
  // 0 means no system write has failed, which lets WlGifToDescriptor tell a descriptor error from
  // an encoder error.
  int Error = 0;
  std::string Buffer;
};

int WriteToSink(GifFileType* gif, const GifByteType* data, int size) {
  // Returning 0 instead of size is how giflib learns that the write failed; it then reports its
  // own write error.
  return static_cast<Sink*>(gif->UserData)->Write(data, static_cast<std::size_t>(size)) ? size : 0;
}

/// Index of the nearest web-safe level (0, 51, ..., 255) for each channel value.
constexpr std::array<unsigned char, 256> kLevel = [] {
  std::array<unsigned char, 256> level{};
  for (int value = 0; value < 256; ++value)
    level[value] = static_cast<unsigned char>((value + 25) / 51);
  return level;
}();

[[noreturn]] void Fail(int error, const char* what) {
  const char* reason = GifErrorString(error);
  // GifErrorString may yield null for a code it does not know.
  throw vcl::EInOutError(std::string("Cannot write the GIF image: ") + what + " failed (" +
                         (reason ? reason : "unknown giflib error") + ")");
}

/// The image into sink: the web-safe palette as global colour map, one image, LZW.
void Encode(const vcl::TBitmap& bitmap, Sink& sink) {
  // A GIF without pixels is not read back by decoders; refuse it before writing anything.
  if (bitmap.Width() == 0 || bitmap.Height() == 0)
    throw vcl::EInvalidGraphic("Cannot write an empty bitmap (" + std::to_string(bitmap.Width()) +
                               " x " + std::to_string(bitmap.Height()) + ") as a GIF image");
  int error = 0;
  // The sink's address becomes the encoder's UserData, which is how WriteToSink finds it.
  GifFileType* gif = EGifOpen(&sink, WriteToSink, &error);
  if (!gif) Fail(error, "opening the encoder");
  // The encoder is closed on every path; closing after a failure only frees it.
  struct Closer {
    GifFileType* Gif;
    ~Closer() {
      if (Gif) EGifCloseFile(Gif, nullptr);
    }
  } closer{gif};

  // Index r*36 + g*6 + b holds the colour (r*51, g*51, b*51), so index 215 is white. The 40
  // entries after 215 are black and never produced; 256 entries match the 8-bit depth.
  ColorMapObject* palette = GifMakeMapObject(256, nullptr);
  if (!palette) Fail(E_GIF_ERR_NOT_ENOUGH_MEM, "allocating the palette");
  for (int index = 0; index < 256; ++index) {
    GifColorType& colour = palette->Colors[index];
    if (index < 216) {
      colour.Red = static_cast<GifByteType>(index / 36 * 51);
      colour.Green = static_cast<GifByteType>(index / 6 % 6 * 51);
      colour.Blue = static_cast<GifByteType>(index % 6 * 51);
    } else {
      colour = {0, 0, 0};
    }
  }
  const int width = bitmap.Width(), height = bitmap.Height();
  // The colour resolution is 8 bits and the background is index 0.
  const int status = EGifPutScreenDesc(gif, width, height, 8, 0, palette);
  GifFreeMapObject(palette);  // the encoder keeps its own copy
  if (status != GIF_OK) Fail(gif->Error, "writing the screen descriptor");
  // The image covers the whole screen, is not interlaced and has no local colour map, so the
  // global palette applies.
  if (EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_OK)
    Fail(gif->Error, "writing the image descriptor");
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* pixels = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t bgr = pixels[x];  // 0x00BBGGRR
      // Red is the low byte and takes the weight 36. For 0x00FF8000, red 0 gives 0, green 128
      // gives 3 and blue 255 gives 5, so the index is 0 + 18 + 5 = 23, whose colour is (0, 153,
      // 255).
      line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(
          kLevel[bgr & 0xFF] * 36 + kLevel[(bgr >> 8) & 0xFF] * 6 + kLevel[(bgr >> 16) & 0xFF]);
    }
    if (EGifPutLine(gif, line.data(), width) != GIF_OK) Fail(gif->Error, "writing the pixels");
  }
  // The guard is disarmed first so the encoder is not closed twice; EGifCloseFile frees it whether
  // or not writing the trailer succeeds.
  closer.Gif = nullptr;
  if (EGifCloseFile(gif, &error) != GIF_OK) Fail(error, "finishing the file");
}

std::string Describe(int error) { return std::strerror(error); }

}  // namespace

void WlGifToStream(const vcl::TBitmap& bitmap, std::ostream& stream) {
  StreamSink sink(stream);
  Encode(bitmap, sink);
}

void WlGifToDescriptor(const vcl::TBitmap& bitmap, int descriptor) {
  DescriptorSink sink(descriptor);
  try {
    Encode(bitmap, sink);
  } catch (const vcl::EInOutError& error) {
    // A giflib failure without a system error is rethrown unchanged.
    if (sink.Error == 0) throw;
    throw vcl::EInOutError(error.Message() + ": " + Describe(sink.Error));
  }
  // Encode leaves up to 64 KiB in the buffer, so an image smaller than that reaches the descriptor
  // only here.
  if (!sink.Flush()) throw vcl::EInOutError("Cannot write the GIF image: " + Describe(sink.Error));
}

void WlGifToFile(const vcl::TBitmap& bitmap, const std::string& fileName) {
  // A new file beside the target, never an existing one (nor a link planted there).
  std::string temporary;
  int descriptor = -1;
  for (int attempt = 0; descriptor < 0; ++attempt) {
    temporary = fileName + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0 && (errno != EEXIST || attempt >= 100))
      throw vcl::EFCreateError("Cannot create file \"" + fileName + "\": " + Describe(errno));
  }
  try {
    WlGifToDescriptor(bitmap, descriptor);
    // The descriptor is set to -1 before closing, so a failed close is not closed again by the
    // handler below.
    if (::close(std::exchange(descriptor, -1)) != 0)
      throw vcl::EInOutError("Cannot write file \"" + fileName + "\": " + Describe(errno));
    // The temporary file lies in the target's folder, so the rename replaces the target in one
    // step.
    if (std::rename(temporary.c_str(), fileName.c_str()) != 0)
      throw vcl::EFCreateError("Cannot create file \"" + fileName + "\": " + Describe(errno));
  } catch (...) {
    if (descriptor >= 0) ::close(descriptor);
    ::unlink(temporary.c_str());
    throw;
  }
}

}  // namespace webloom
