// graphics_bench: GIF encoding and server images, each next to giflib alone.
//
// (a) A 640 x 480 picture of 200 web-safe colours in 8-pixel blocks, encoded by WlGifToStream
// into memory, against giflib encoding the same pixels, already as palette indices, into
// memory. (b) WlGenerateServerImage of a 200 x 100 chart drawn on a bitmap (folder check,
// random name, exclusive file creation, colour reduction, encoding, writing), against giflib
// writing the same chart's indices into a new file; drawing the chart is measured apart.
// Run both pairs in one process: the ratios are what to compare.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "webloom/server/WlGifMaker.h"
#include "webloom/server/WlServerImages.h"
#include "webloom/vcl/graphics/Bitmap.h"

namespace {

namespace fs = std::filesystem;

/// The web-safe colour number i (0 to 215) as a colour value.
vcl::TColor WebSafe(int i) { return (i / 36 * 51) | (i / 6 % 6 * 51) << 8 | (i % 6 * 51) << 16; }

/// Palette index of a web-safe colour value: what the encoder computes per pixel.
GifPixelType IndexOf(std::uint32_t bgr) {
  return static_cast<GifPixelType>((bgr & 0xFF) / 51 * 36 + (bgr >> 8 & 0xFF) / 51 * 6 +
                                   (bgr >> 16 & 0xFF) / 51);
}

void Blocks(vcl::TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      bitmap.SetPixel(x, y, WebSafe((x / 8 + y / 8 * 7) % 200));
}

void Chart(vcl::TBitmap& bitmap) {
  vcl::TCanvas& canvas = bitmap.Canvas();
  canvas.Brush().Color = vcl::clWhite;
  canvas.FillRect({0, 0, 200, 100});
  canvas.Font().Name = "ARIAL";
  canvas.Font().Height = 12;
  const int heights[] = {35, 80, 55, 20, 95};
  for (int i = 0; i < 5; ++i) {
    canvas.Brush().Color = WebSafe(40 * i + 13);
    canvas.Rectangle(10 + 38 * i, 94 - heights[i] * 3 / 4, 44 + 38 * i, 95);
    canvas.Brush().Style = vcl::bsClear;
    canvas.TextOut(18 + 38 * i, 80 - heights[i] * 3 / 4, std::to_string(heights[i]));
    canvas.Brush().Style = vcl::bsSolid;
  }
  canvas.MoveTo(6, 2);
  canvas.LineTo(6, 95);
  canvas.LineTo(198, 95);
}

/// giflib alone: the indices of bitmap written with the web-safe palette through output.
void GiflibOnly(const std::vector<GifPixelType>& indices, int width, int height, GifFileType* gif) {
  ColorMapObject* palette = GifMakeMapObject(256, nullptr);
  for (int i = 0; i < 256; ++i) {
    const vcl::TColor c = i < 216 ? WebSafe(i) : 0;
    palette->Colors[i] = {static_cast<GifByteType>(c & 0xFF),
                          static_cast<GifByteType>(c >> 8 & 0xFF),
                          static_cast<GifByteType>(c >> 16 & 0xFF)};
  }
  EGifPutScreenDesc(gif, width, height, 8, 0, palette);
  GifFreeMapObject(palette);
  EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
  for (int y = 0; y < height; ++y)
    EGifPutLine(gif,
                const_cast<GifPixelType*>(indices.data()) + static_cast<std::ptrdiff_t>(y) * width,
                width);
  int error = 0;
  EGifCloseFile(gif, &error);
}

std::vector<GifPixelType> Indices(const vcl::TBitmap& bitmap) {
  std::vector<GifPixelType> indices;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) indices.push_back(IndexOf(bitmap.ScanLine(y)[x]));
  return indices;
}

int AppendToString(GifFileType* gif, const GifByteType* data, int size) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  return size;
}

void BM_GifEncode640x480(benchmark::State& state) {
  vcl::TBitmap bitmap(640, 480);
  Blocks(bitmap);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream stream;
    webloom::WlGifToStream(bitmap, stream);
    bytes = stream.str().size();
  }
  state.counters["gif_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GifEncode640x480)->Unit(benchmark::kMillisecond);

void BM_GiflibOnly640x480(benchmark::State& state) {
  vcl::TBitmap bitmap(640, 480);
  Blocks(bitmap);
  const std::vector<GifPixelType> indices = Indices(bitmap);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out;
    int error = 0;
    GiflibOnly(indices, 640, 480, EGifOpen(&out, AppendToString, &error));
    bytes = out.size();
  }
  state.counters["gif_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GiflibOnly640x480)->Unit(benchmark::kMillisecond);

/// A scratch image folder, emptied as the benchmark goes.
struct Folder {
  Folder() : Path(fs::temp_directory_path() / ("wl-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(Path);
    webloom::WlSetInternalImagePath(Path.string() + "/");
    webloom::WlSetExternalImagePath("");
  }
  ~Folder() { fs::remove_all(Path); }
  fs::path Path;
};

void BM_DrawChart200x100(benchmark::State& state) {
  for (auto _ : state) {
    vcl::TBitmap bitmap(200, 100);
    Chart(bitmap);
    benchmark::DoNotOptimize(bitmap.ScanLine(50));
  }
}
BENCHMARK(BM_DrawChart200x100)->Unit(benchmark::kMicrosecond);

void BM_ServerImageChart200x100(benchmark::State& state) {
  Folder folder;
  vcl::TBitmap bitmap(200, 100);
  Chart(bitmap);
  for (auto _ : state) {
    const std::string name = webloom::WlGenerateServerImage(bitmap, 0, 0, false);
    if (name.empty()) state.SkipWithError("no image written");
    ::unlink((folder.Path / name).c_str());
  }
}
BENCHMARK(BM_ServerImageChart200x100)->Unit(benchmark::kMicrosecond);

void BM_GiflibOnlyChart200x100(benchmark::State& state) {
  Folder folder;
  vcl::TBitmap bitmap(200, 100);
  Chart(bitmap);
  const std::vector<GifPixelType> indices = Indices(bitmap);
  const std::string file = (folder.Path / "chart.gif").string();
  for (auto _ : state) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    int error = 0;
    GiflibOnly(indices, 200, 100, EGifOpenFileHandle(descriptor, &error));  // closes it
    ::unlink(file.c_str());
  }
}
BENCHMARK(BM_GiflibOnlyChart200x100)->Unit(benchmark::kMicrosecond);

}  // namespace
