// LogoExampleTest: the home page's logo is what logo_example draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"
#include "webloom/vcl/Files.h"

namespace {

int ExitOf(std::vector<std::string> argv) {
  return wltest::RunProcess(wltest::TProcess(std::move(argv))).ExitCode;
}

// examples/images/logo.gif is committed beside the home form so that a clone shows it; the
// program must still draw exactly those bytes, or the two have drifted apart.
TEST(LogoExample, DrawsTheCommittedLogo) {
  const wltest::TempDir dir;
  const std::string program = std::string(WL_EXAMPLES_DIR) + "/logo_example";
  const std::string written = dir / "logo.gif";
  EXPECT_EQ(ExitOf({program}), 2);                            // no FILE
  EXPECT_EQ(ExitOf({program, dir / "missing/logo.gif"}), 1);  // a folder that does not exist
  ASSERT_EQ(ExitOf({program, written}), 0);
  const std::string bytes = vcl::ReadFileBytes(written);
  EXPECT_EQ(bytes.substr(0, 10), std::string("GIF87a\xC8\0d\0", 10));  // 200 x 100, as Logo
  EXPECT_EQ(bytes, vcl::ReadFileBytes(WL_SOURCE_DIR "/examples/images/logo.gif"));
}

}  // namespace
