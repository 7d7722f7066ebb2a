// Runs the chart example as a web server would and reads back the GIF its page shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "RunProgram.h"
#include "support/GifFile.h"

namespace webloom {
namespace {

namespace fs = std::filesystem;
using wltest::DecodeGif;
using wltest::ExamplesDir;
using wltest::ReadBytes;
using wltest::RunProgram;

TEST(ChartExample, PagePointsAtTheChartItWroteIntoTheDocumentRoot) {
  const fs::path root = fs::temp_directory_path() / ("wl-chart-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const auto result = RunProgram(
      ExamplesDir() + "/chart_example",
      {"REQUEST_METHOD=GET", "DOCUMENT_ROOT=" + root.string(), "QUERY_STRING=values=10,50,100,x,7"},
      "");
  EXPECT_EQ(result.ExitCode, 0);
  std::smatch image;
  ASSERT_TRUE(std::regex_search(result.Output, image,
                                std::regex("<IMG SRC=\"/images/(AG[0-9]+_[0-9]+\\.gif)\"")))
      << result.Output;
  EXPECT_NE(result.Output.find(">Chart of 4 values<br>"), std::string::npos);
  const auto gif = DecodeGif(ReadBytes((root / "images" / image[1].str()).string()));
  ASSERT_TRUE(gif.Valid) << gif.Error;
  EXPECT_EQ(gif.Width, 200);
  EXPECT_EQ(gif.Height, 100);
  EXPECT_EQ(gif.At(8, 50), vcl::clBlack);  // the vertical axis
  // A document root where no image folder can be made: the page says why, without the path.
  { std::ofstream(root / "file") << "x"; }
  const auto refused =
      RunProgram(ExamplesDir() + "/chart_example",
                 {"REQUEST_METHOD=GET", "DOCUMENT_ROOT=" + (root / "file").string()}, "");
  EXPECT_EQ(refused.ExitCode, 0);
  EXPECT_NE(refused.Output.find(">The chart could not be drawn: the image folder cannot be "
                                "created (Not a directory).<br>"),
            std::string::npos)
      << refused.Output;
  EXPECT_EQ(refused.Output.find(root.string()), std::string::npos) << refused.Output;
  EXPECT_EQ(refused.Output.find("<IMG SRC=\"\""), std::string::npos) << refused.Output;
  fs::remove_all(root);
}

}  // namespace
}  // namespace webloom
