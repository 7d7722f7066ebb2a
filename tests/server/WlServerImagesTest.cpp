// Server images: paths, random names, exclusive files readable by the web server, clean-up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "support/GifFile.h"
#include "webloom/server/WlServerImages.h"

namespace webloom {
namespace {

using wltest::DecodeGif;
using wltest::ReadBytes;
namespace fs = std::filesystem;

/// A scratch folder used as the internal image path; the paths are restored afterwards.
class ServerImages : public ::testing::Test {
 protected:
  // The image paths are process-wide settings that the tests change, so SetUp saves them and
  // TearDown puts them back.
  void SetUp() override {
    FInternal = WlGetInternalImagePath();
    FExternal = WlGetExternalImagePath();
    // The process id in the folder name keeps two test runs from sharing a scratch folder.
    FRoot = fs::temp_directory_path() / ("wl-images-" + std::to_string(::getpid()));
    fs::remove_all(FRoot);
    fs::create_directories(FRoot);
  }
  void TearDown() override {
    WlSetInternalImagePath(FInternal);
    WlSetExternalImagePath(FExternal);
    fs::remove_all(FRoot);
  }
  // Ends with a slash so names can be appended directly.
  std::string Root() const { return FRoot.string() + "/"; }
  // Sorted, so the result can be compared with a fixed list whatever order the directory gives.
  std::vector<std::string> Names(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string FInternal, FExternal;
  fs::path FRoot;
};

TEST_F(ServerImages, PathsStartBesideTheProgram) {
  // The internal default is the executable's folder, found through /proc/self/exe, followed by
  // "/images/".
  EXPECT_EQ(WlGetInternalImagePath(),
            fs::read_symlink("/proc/self/exe").parent_path().string() + "/images/");
  // The external default uses backslashes.
  EXPECT_EQ(WlGetExternalImagePath(), "\\images\\");
  WlSetInternalImagePath("relative");  // stored unchanged, no separator added
  EXPECT_EQ(WlGetInternalImagePath(), "relative");
}

TEST_F(ServerImages, RandomNamesKeepTheirForm) {
  // AG, a number without leading zeros of up to eight digits, an underscore, a second such number,
  // then ".gif".
  const std::regex form("AG(0|[1-9][0-9]{0,7})_(0|[1-9][0-9]{0,7})\\.gif");
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) {
    const std::string name = WlGenerateRandomFilename("AG", "gif");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(name, match, form)) << name;
    // Together with the pattern, each number lies between 0 and 99999998.
    EXPECT_LT(std::stol(match[1]), 99999999);
    EXPECT_LT(std::stol(match[2]), 99999999);
    names.insert(name);
  }
  // Two hundred calls must give two hundred distinct names.
  EXPECT_EQ(names.size(), 200u);
  const std::string bare = WlGenerateRandomFilename("x", "");
  // An empty extension still leaves a trailing dot, and it is the only dot.
  EXPECT_EQ(bare.find('.'), bare.size() - 1);
}

TEST_F(ServerImages, ImagesAreWrittenStretchedOrInTheirOwnSize) {
  // None of these nested folders exists yet; writing the image has to create them.
  WlSetInternalImagePath(Root() + "deep/er/images/");
  WlSetExternalImagePath("/images/");
  vcl::TBitmap bitmap(4, 2);
  bitmap.Canvas().Brush().Color = vcl::clRed;
  // Only the left 2 x 2 half is painted red; the test expects the rest to read back white.
  bitmap.Canvas().FillRect({0, 0, 2, 2});
  const mode_t previous = ::umask(022);
  // With stretch set, the image is scaled to the given 10 x 20; without it, the width and height
  // are ignored and the bitmap keeps its own 4 x 2.
  const std::string stretched = WlGenerateServerImage(bitmap, 10, 20, true);
  const std::string plain = WlGenerateServerImage(bitmap, 10, 20, false);
  ::umask(previous);
  for (const std::string& address : {stretched, plain}) {
    // The address starts with the external path plus "AG"; dropping its first 8 characters
    // ("/images/") leaves the file name inside the internal folder.
    ASSERT_EQ(address.rfind("/images/AG", 0), 0u) << address;
    const std::string file = Root() + "deep/er/images/" + address.substr(8);
    const auto gif = DecodeGif(ReadBytes(file));
    ASSERT_TRUE(gif.Valid) << gif.Error;
    EXPECT_EQ(gif.Width, address == stretched ? 10 : 4);
    EXPECT_EQ(gif.Height, address == stretched ? 20 : 2);
    // Red in the top-left and white in the bottom-right corner, so stretching kept the
    // left-to-right layout.
    EXPECT_EQ(gif.At(0, 0), vcl::clRed);
    EXPECT_EQ(gif.At(gif.Width - 1, gif.Height - 1), vcl::clWhite);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u) << "readable by the web server";
  }
  struct stat folder {};
  ASSERT_EQ(::stat((Root() + "deep").c_str(), &folder), 0);
  // The folders created on the way get 0755 under the umask of 022.
  EXPECT_EQ(folder.st_mode & 0777, 0755u);
}

TEST_F(ServerImages, FailuresGiveTheEmptyStringAndLeaveNoFile) {
  vcl::TBitmap bitmap(3, 3), empty;
  // An empty internal path means there is no folder to write to.
  WlSetInternalImagePath("");
  EXPECT_EQ(WlGenerateServerImage(bitmap, 1, 1, false), "");
  WlSetInternalImagePath(Root());
  EXPECT_EQ(WlGenerateServerImage(empty, 1, 1, false), "");  // nothing to encode
  // A negative or zero width with stretch set is rejected.
  EXPECT_EQ(WlGenerateServerImage(bitmap, -1, 5, true), "");
  EXPECT_EQ(WlGenerateServerImage(bitmap, 0, 5, true), "");
  fs::create_directories(Root() + "file");
  WlSetInternalImagePath(Root() + "file/not-a-folder/");
  ::close(::creat((Root() + "file/not-a-folder").c_str(), 0644));
  EXPECT_EQ(WlGenerateServerImage(bitmap, 1, 1, false), "");
  // The failures added nothing beside what the test made itself.
  EXPECT_EQ(Names(Root()), std::vector<std::string>{"file"});
  EXPECT_EQ(Names(Root() + "file"), std::vector<std::string>{"not-a-folder"});
}

// The reason, meant to be shown, never contains the path; the full message, meant for the log,
// does.
TEST_F(ServerImages, WriteFailuresSayWhyAndOnlyTheLogNamesThePath) {
  vcl::TBitmap bitmap(3, 3), empty;
  ::close(::creat((Root() + "file").c_str(), 0644));
  struct Case {
    const char* Label;
    std::string Folder;
    const vcl::TBitmap* Bitmap;
    int Width, Height;
    bool Stretch;
    std::string Reason;
    std::string Logged;  // a part of the message for the log
  };
  // An empty Reason skips the exact check; an empty Logged always matches, because find of an
  // empty string returns 0.
  const std::vector<Case> cases = {
      {"no folder", "", &bitmap, 0, 0, false, "no image folder is set", "no image folder"},
      {"a file on the way", Root() + "file/images/", &bitmap, 0, 0, false,
       "the image folder cannot be created (Not a directory)",
       "Cannot create the image folder " + Root() + "file/images/: Not a directory"},
      {"an empty bitmap", Root() + "pics/", &empty, 0, 0, false,
       "Cannot write an empty bitmap (0 x 0) as a GIF image", Root() + "pics/AG"},
      {"a negative stretch", Root() + "pics/", &bitmap, -1, 5, true, "", ""},
  };
  for (const Case& c : cases) {
    WlSetInternalImagePath(c.Folder);
    try {
      WlWriteServerImage(*c.Bitmap, c.Width, c.Height, c.Stretch);
      ADD_FAILURE() << c.Label << ": no error";
    } catch (const EServerImageError& e) {
      if (!c.Reason.empty()) {
        EXPECT_EQ(e.Reason(), c.Reason) << c.Label;
      }
      EXPECT_FALSE(e.Reason().empty()) << c.Label;
      // The scratch root must not appear anywhere in the reason.
      EXPECT_EQ(e.Reason().find(Root()), std::string::npos) << c.Label << ": " << e.Reason();
      EXPECT_NE(e.Message().find(c.Logged), std::string::npos) << c.Label << ": " << e.Message();
    }
  }
  // Nothing was left behind by the failures.
  EXPECT_EQ(Names(Root()), (std::vector<std::string>{"file", "pics"}));
  // The "pics" folder was created by one of the cases that point at it, yet it holds no file.
  EXPECT_EQ(Names(Root() + "pics"), std::vector<std::string>{});
}

TEST_F(ServerImages, APathWithoutSeparatorPutsFilesBesideTheFolder) {
  // No trailing separator, so the folder name and the file name are joined directly.
  WlSetInternalImagePath(Root() + "pics");
  WlSetExternalImagePath("/x/");
  vcl::TBitmap bitmap(2, 2);
  const std::string address = WlGenerateServerImage(bitmap, 0, 0, false);
  ASSERT_FALSE(address.empty());
  EXPECT_TRUE(fs::is_directory(Root() + "pics"));
  // Dropping "/x/" from the address leaves the file name; the file sits in the scratch root, named
  // "pics" followed by that name, while the "pics" folder is still created.
  EXPECT_TRUE(fs::is_regular_file(Root() + "pics" + address.substr(3)));
  // The clean-up looks for the files where they were put.
  WlCleanupTempResources(-1, 10);
  // The file beside the folder is gone, so the clean-up joins the path the same way the writer
  // does.
  EXPECT_EQ(Names(Root()), std::vector<std::string>{"pics"});
}

TEST_F(ServerImages, EightProcessesAtOnceLoseNothing) {
  WlSetInternalImagePath(Root() + "shared/");
  WlSetExternalImagePath("");
  constexpr int kProcesses = 8, kImages = 25;
  int pipes[kProcesses][2];
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    ASSERT_EQ(::pipe(pipes[p]), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each process draws in its own colour, so a replaced file would show.
      vcl::TBitmap bitmap(16, 8);
      // Red and green levels in steps of 0x33 are web-safe, so each colour survives the GIF
      // unchanged; processes 0 to 7 all get different colours.
      bitmap.Canvas().Brush().Color = 0x33 * (p % 6) | 0x33 * (p / 6) << 8;
      bitmap.Canvas().FillRect({0, 0, 16, 8});
      std::string names;
      // Each child writes its 25 names to its pipe, one per line.
      for (int i = 0; i < kImages; ++i) names += WlGenerateServerImage(bitmap, 0, 0, false) + "\n";
      const bool written =
          ::write(pipes[p][1], names.data(), names.size()) == static_cast<ssize_t>(names.size());
      ::_exit(written ? 0 : 1);
    }
    ::close(pipes[p][1]);
    // The parent closed its copy of the write end just before; otherwise the read below would
    // never see end of file.
    children.push_back(child);
  }
  // Maps each name to the process that produced it; emplace fails for a name given out twice.
  std::map<std::string, int> owner;
  for (int p = 0; p < kProcesses; ++p) {
    std::string names;
    char buffer[4096];
    // Reads until end of file, which comes once the child has exited and closed its write end.
    for (ssize_t n; (n = ::read(pipes[p][0], buffer, sizeof buffer)) > 0;)
      names.append(buffer, static_cast<std::size_t>(n));
    ::close(pipes[p][0]);
    int status = 0;
    ::waitpid(children[static_cast<std::size_t>(p)], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::istringstream lines(names);
    for (std::string name; std::getline(lines, name);) {
      EXPECT_FALSE(name.empty());
      EXPECT_TRUE(owner.emplace(name, p).second) << name << " handed out twice";
    }
  }
  // 200 distinct names, and the folder holds exactly as many files.
  EXPECT_EQ(owner.size(), std::size_t{kProcesses * kImages});
  EXPECT_EQ(Names(Root() + "shared").size(), owner.size());
  for (const auto& [name, p] : owner) {
    const auto gif = DecodeGif(ReadBytes(Root() + "shared/" + name));
    ASSERT_TRUE(gif.Valid) << name << ": " << gif.Error;
    // A pixel in the producer's colour shows that no other process overwrote the file.
    EXPECT_EQ(gif.At(3, 3), static_cast<vcl::TColor>(0x33 * (p % 6) | 0x33 * (p / 6) << 8)) << name;
  }
}

TEST_F(ServerImages, CleanupDeletesOnlyOldRegularFilesOfThePattern) {
  const std::string folder = Root() + "images/";
  WlSetInternalImagePath(folder);
  fs::create_directories(folder + "AGfolder.gif");
  fs::create_directories(Root() + "outside");
  // Creates an empty file and backdates its modification time by the given number of minutes.
  const auto make = [](const std::string& path, int minutesOld) {
    ::close(::creat(path.c_str(), 0644));
    const auto when = fs::file_time_type::clock::now() - std::chrono::minutes(minutesOld);
    fs::last_write_time(path, when);
  };
  make(folder + "AG1_2.gif", 30);
  // Lower-case "ag" and ".GIF" still match and are removed further down.
  make(folder + "ag3_4.GIF", 30);
  make(folder + "AG5_6.gif", 5);  // younger than the limit
  make(folder + "XAG7.gif", 30);  // another pattern
  make(folder + "AG8_9.png", 30);
  make(Root() + "outside/AG1_1.gif", 30);
  // An old-looking symlink to a file outside the folder; neither the link nor its target may be
  // deleted.
  fs::create_symlink(Root() + "outside/AG1_1.gif", folder + "AGlink.gif");
  fs::last_write_time(folder + "AGfolder.gif",
                      fs::file_time_type::clock::now() - std::chrono::hours(2));

  WlCleanupTempResources(10, 0);  // a maximum of 0 deletes nothing
  // All seven entries remain: five files, the folder and the link.
  EXPECT_EQ(Names(folder).size(), 7u);
  WlCleanupTempResources(10, 1);
  // A maximum of 1 removes exactly one of the two old matching files.
  EXPECT_EQ(Names(folder).size(), 6u);
  WlCleanupTempResources(10, 100);
  // The second old match is gone too; the young file, the other patterns, the folder and the link
  // all remain.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"AG5_6.gif", "AG8_9.png", "AGfolder.gif",
                                                     "AGlink.gif", "XAG7.gif"}));
  EXPECT_TRUE(fs::exists(Root() + "outside/AG1_1.gif"));
  WlCleanupTempResources(0, 100);  // age 0: everything of the pattern written in the past
  EXPECT_EQ(Names(folder),
            (std::vector<std::string>{"AG8_9.png", "AGfolder.gif", "AGlink.gif", "XAG7.gif"}));
  WlSetInternalImagePath(Root() + "missing/");
  WlCleanupTempResources(0, 100);  // a missing folder is no error
}

}  // namespace
}  // namespace webloom
