// GIF images read back with giflib: sizes, the web-safe palette, files replaced whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "support/GifFile.h"
#include "webloom/server/WlGifMaker.h"

namespace webloom {
namespace {

using wltest::DecodeGif;
using wltest::ReadBytes;
namespace fs = std::filesystem;

/// The web-safe colour nearest to c: each channel to the nearest multiple of 51.
vcl::TColor WebSafe(vcl::TColor c) {
  // Each channel rounds to the nearest multiple of 51, with a tie going down: 0xAA (170) gives
  // (170 + 25) / 51 = 3, so 153 (0x99); 0x1A (26) gives 51 (0x33); 0x19 (25) gives 0.
  const auto level = [](int v) { return (v + 25) / 51 * 51; };
  // The low byte is handled first, then the next two, so the result keeps the channel order of the
  // input; the shifts bind tighter than the ORs.
  return level(c & 0xFF) | level((c >> 8) & 0xFF) << 8 | level((c >> 16) & 0xFF) << 16;
}

// Runs the stream encoder into a string so the tests can check the raw bytes and hand them to the
// decoder.
std::string Encode(const vcl::TBitmap& bitmap) {
  std::ostringstream stream;
  WlGifToStream(bitmap, stream);
  return stream.str();
}

// A folder named after the process id under the system temp folder; it is wiped both when created
// and when destroyed, so a leftover from an earlier run with the same id is cleared first.
class TempFolder {
 public:
  TempFolder() : FPath(fs::temp_directory_path() / ("wl-gif-" + std::to_string(::getpid()))) {
    fs::remove_all(FPath);
    fs::create_directories(FPath);
  }
  ~TempFolder() { fs::remove_all(FPath); }
  // Returns a std::string rather than a path, so the result can be joined with other strings, as
  // in the error message check below.
  std::string operator/(const std::string& name) const { return (FPath / name).string(); }
  // Counts only the entries directly inside the folder; the tests use it to show no temporary file
  // was left beside the target.
  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(FPath), fs::directory_iterator()));
  }

 private:
  fs::path FPath;
};

TEST(WlGifMaker, RandomBitmapsOfAnySizeReadBackAsTheirWebSafeColours) {
  // A fixed seed keeps the sizes and pixels the same on every run.
  std::mt19937 random(11);
  // Fixed edge sizes first: a single pixel, a very wide row, a tall column and 2 x 2; twelve
  // random sizes from 1 to 90 follow.
  std::vector<std::pair<int, int>> sizes = {{1, 1}, {10000, 1}, {1, 300}, {2, 2}};
  for (int i = 0; i < 12; ++i) sizes.emplace_back(1 + random() % 90, 1 + random() % 90);
  for (const auto& [width, height] : sizes) {
    vcl::TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        bitmap.SetPixel(x, y, static_cast<vcl::TColor>(random() & 0xFFFFFF));
    const std::string bytes = Encode(bitmap);
    // The signature is checked before decoding, so a broken header fails here with the size shown.
    ASSERT_EQ(bytes.substr(0, 3), "GIF") << width << " x " << height;
    const auto gif = DecodeGif(bytes);
    ASSERT_TRUE(gif.Valid) << width << " x " << height << ": " << gif.Error;
    EXPECT_EQ(gif.Width, width);
    EXPECT_EQ(gif.Height, height);
    EXPECT_EQ(gif.ImageCount, 1);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) wrong += gif.At(x, y) != WebSafe(bitmap.Pixel(x, y));
    EXPECT_EQ(wrong, 0) << width << " x " << height;
  }
}

TEST(WlGifMaker, ColoursGoToTheNearestWebSafeColour) {
  struct Case {
    vcl::TColor in, out;
  };
  const std::vector<Case> cases = {{vcl::clWhite, vcl::clWhite}, {vcl::clBlack, vcl::clBlack},
                                   {0x336699, 0x336699},         {0x00AAAAAA, 0x00999999},
                                   {0x001A1919, 0x00330000},     {vcl::clNavy, 0x00990000},
                                   {vcl::clSilver, 0x00CCCCCC}};
  // One pixel per case, all in a single row.
  vcl::TBitmap bitmap(static_cast<int>(cases.size()), 1);
  for (std::size_t i = 0; i < cases.size(); ++i)
    bitmap.SetPixel(static_cast<int>(i), 0, cases[i].in);
  const auto gif = DecodeGif(Encode(bitmap));
  ASSERT_TRUE(gif.Valid) << gif.Error;
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(gif.At(static_cast<int>(i), 0), cases[i].out) << std::hex << cases[i].in;
}

TEST(WlGifMaker, AnEmptyBitmapIsRefusedWithoutWritingAnything) {
  // Zero width, zero height and both at zero are each refused.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {7, 0}}) {
    vcl::TBitmap bitmap(width, height);
    std::ostringstream stream;
    try {
      WlGifToStream(bitmap, stream);
      // Reached only when no exception was thrown.
      ADD_FAILURE() << width << " x " << height;
    } catch (const vcl::EInvalidGraphic& error) {
      EXPECT_EQ(error.Message(), "Cannot write an empty bitmap (" + std::to_string(width) + " x " +
                                     std::to_string(height) + ") as a GIF image");
    }
    // Checked outside the try, so the stream must stay empty on the refusal path too.
    EXPECT_EQ(stream.str(), "");
  }
}

TEST(WlGifMaker, AFailingStreamIsReported) {
  vcl::TBitmap bitmap(4, 4);
  std::ostringstream stream;
  // With badbit set before the call, every write fails, and the encoder must turn that into an
  // EInOutError.
  stream.setstate(std::ios::badbit);
  EXPECT_THROW(WlGifToStream(bitmap, stream), vcl::EInOutError);
}

TEST(WlGifMaker, FileIsReplacedWholeAndReadableByOthers) {
  TempFolder folder;
  const std::string file = folder / "chart.gif";
  // A fixed umask makes the expected mode of 0644 independent of the environment; the old mask is
  // restored right after the writes.
  const mode_t previous = ::umask(022);
  vcl::TBitmap small(3, 2), large(40, 30);
  // The larger image is written first, so reading back a width of 3 shows the second write
  // replaced the whole file.
  WlGifToFile(large, file);
  WlGifToFile(small, file);
  ::umask(previous);
  const auto gif = DecodeGif(ReadBytes(file));
  EXPECT_TRUE(gif.Valid);
  EXPECT_EQ(gif.Width, 3);
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // Masking with 0777 keeps only the permission bits.
  EXPECT_EQ(status.st_mode & 0777, 0644u);
  EXPECT_EQ(folder.Count(), 1u);  // nothing left beside it
}

TEST(WlGifMaker, FileThatCannotBeCreatedRaisesAndLeavesNothing) {
  TempFolder folder;
  vcl::TBitmap bitmap(2, 2);
  // The parent folder "missing" does not exist, so the file cannot be created at all.
  EXPECT_THROW(WlGifToFile(bitmap, folder / "missing/chart.gif"), vcl::EFCreateError);
  // A folder standing where the file should go: the rename fails, the new file is removed.
  fs::create_directory(folder / "taken.gif");
  try {
    WlGifToFile(bitmap, folder / "taken.gif");
    ADD_FAILURE() << "no error";
  } catch (const vcl::EFCreateError& error) {
    // The message must name the target path in double quotes.
    EXPECT_NE(error.Message().find("Cannot create file \"" + folder / "taken.gif" + "\""),
              std::string::npos)
        << error.Message();
  }
  // Only the blocking folder remains, and it is still a folder.
  EXPECT_EQ(folder.Count(), 1u);
  EXPECT_TRUE(fs::is_directory(folder / "taken.gif"));
}

}  // namespace
}  // namespace webloom
