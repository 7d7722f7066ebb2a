// WebloomCommandTest: the webloom command run as a process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/BitmapHeaders.h"
#include "designer/WlDesignServer.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "webloom/core/WlPage.h"
#include "webloom/package/WlClassList.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"

namespace {

using namespace webloom;

// This is the outcome of one run of the command. Exit and Signal come from the process result, and
// Out and Err hold all of standard output and standard error.
struct CommandRun {
  int Exit = -1;
  int Signal = 0;  // the signal that ended the command, if one did
  std::string Out;
  std::string Err;
};

/// A scratch file in a private folder, removed with it when the test ends.
struct TempFile {
  // Folder must stay declared before Path. Members are built in declaration order, and Path's
  // initializer uses Folder.
  wltest::TempDir Folder;
  std::string Path = Folder / "file";
  // The file is written at once, empty by default, so it exists before any command reads it.
  explicit TempFile(const std::string& content = "") { vcl::ReplaceFile(Path, content); }
  std::string Read() const { return vcl::ReadFileBytes(Path); }
};

/// Runs the command; fileSizeLimit > 0 makes every write past that many bytes fail
/// (EFBIG), the way a full disk would, with SIGXFSZ ignored unless fileSizeSignal is set
/// (then the command is sent SIGXFSZ, whose default action ends a process).
CommandRun Webloom(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0,
                   bool fileSizeSignal = false) {
  // The built binary comes first, then the caller's arguments unchanged.
  std::vector<std::string> argv{WL_WEBLOOM_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  wltest::TProcess command(argv);
  command.FileSizeLimit = fileSizeLimit;
  command.FileSizeSignal = fileSizeSignal;
  const wltest::TProcessResult run = wltest::RunProcess(command);
  return {run.ExitCode, run.Signal, run.Out, run.Err};
}

const std::string kHome = std::string(WL_SOURCE_DIR) + "/examples/home.wlf";

/// What the page's put returns in this process for the home form.
std::string RenderHome(const char* optimizer) {
  // The form is loaded in this test process, so the command's output can be compared with the
  // library's own rendering.
  const auto form = vcl::LoadForm(kHome, WlClassList());
  TWlCustomOptimizer* used =
      optimizer ? dynamic_cast<TWlOptimizer*>(form->FindComponent(optimizer)) : nullptr;
  return dynamic_cast<TWlPage&>(*form->FindComponent("Page1")).put(used);
}

// The image-map names come from a process-wide counter; a fresh process starts at 0.
std::string FirstMapsNumbered(std::string html) {
  // Only the digit right after each "MAP" becomes '0', so "MAP3" reads "MAP0" on both sides. The
  // at + 3 < size guard covers text that ends in "MAP".
  for (size_t at = 0; (at = html.find("MAP", at)) != std::string::npos; at += 3)
    if (at + 3 < html.size() && html[at + 3] >= '0' && html[at + 3] <= '9') html[at + 3] = '0';
  return html;
}

/// A command line that is refused: its exit status and how its standard error starts.
struct Refusal {
  std::vector<std::string> Args;
  int Exit;
  std::string ErrStart;
};

/// Runs each refused command line: the status and the start of standard error as given,
/// nothing on standard output.
void ExpectRefusals(const std::vector<Refusal>& refusals) {
  for (const Refusal& c : refusals) {
    // The last argument tells the cases apart in a failure message.
    SCOPED_TRACE(c.Args.back());
    const CommandRun run = Webloom(c.Args);
    EXPECT_EQ(run.Exit, c.Exit);
    // Only the first ErrStart.size() bytes are compared, so system error texts after that may
    // differ. A shorter stderr is compared whole.
    EXPECT_EQ(run.Err.substr(0, c.ErrStart.size()), c.ErrStart);
    EXPECT_EQ(run.Out, "");
  }
}

TEST(WebloomCommand, RenderWritesExactlyThePutBytes) {
  const CommandRun plain = Webloom({"render", kHome});
  EXPECT_EQ(plain.Exit, 0) << plain.Err;
  // Both sides are normalised, because this process's map counter may already have moved while the
  // command starts at 0.
  EXPECT_EQ(FirstMapsNumbered(plain.Out), FirstMapsNumbered(RenderHome(nullptr)));
  EXPECT_EQ(plain.Out.back(), '>');  // no newline added

  const CommandRun styled = Webloom({"render", kHome, "--optimizer", "Styles"});
  EXPECT_EQ(styled.Exit, 0) << styled.Err;
  EXPECT_EQ(FirstMapsNumbered(styled.Out), FirstMapsNumbered(RenderHome("Styles")));
  // The "Styles" optimizer adds a STYLE element that the plain render lacks.
  EXPECT_NE(styled.Out.find("<STYLE"), std::string::npos);

  const TempFile file;
  // Only the Clock component is rendered, and -o sends it to the file, which leaves standard
  // output empty.
  const CommandRun toFile = Webloom({"render", kHome, "--component", "Clock", "-o", file.Path});
  EXPECT_EQ(toFile.Exit, 0) << toFile.Err;
  EXPECT_EQ(toFile.Out, "");
  EXPECT_EQ(
      file.Read(),
      "<APPLET CODE=\"Clock.class\" CODEBASE=\"applets/\" NAME=\"clock\" HEIGHT=100 WIDTH=100>"
      "<PARAM NAME=\"face\" VALUE=\"analog\"><PARAM NAME=\"tick\" VALUE=\"1\"></APPLET>");
}

// The example site's forms are kept as webloom format writes them, and nothing in them
// would be drawn larger than designed or refer to a script that does nothing.
TEST(WebloomCommand, ExampleFormsAreCanonicalAndCheckClean) {
  int forms = 0;
  // Every .wlf example must pass format unchanged and check without findings.
  for (const auto& entry : std::filesystem::directory_iterator(WL_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".wlf") continue;
    ++forms;
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    const CommandRun format = Webloom({"format", path});
    EXPECT_EQ(format.Exit, 0) << format.Err;
    EXPECT_EQ(format.Out, vcl::ReadFileBytes(path));
    const CommandRun check = Webloom({"check", path});
    // Findings go to standard output, so Out is printed on failure as well as Err.
    EXPECT_EQ(check.Exit, 0) << check.Out << check.Err;
  }
  // The count is fixed, so adding or removing an example form needs this number changed.
  EXPECT_EQ(forms, 2);  // home.wlf and guide.wlf
}

TEST(WebloomCommand, FormatIsCanonicalAndStable) {
  const CommandRun home = Webloom({"format", kHome});
  EXPECT_EQ(home.Exit, 0) << home.Err;
  EXPECT_EQ(home.Out, vcl::ReadFileBytes(kHome));

  // The form is crammed onto three lines, with a string built as 'a' + 'b'#13, S written before T,
  // and whitespace kept to a minimum.
  const TempFile loose(
      "object F: TForm\nobject S: TWlJavascript script.Strings = ('a' + 'b'#13) end\n"
      "object T: TWlText Left = 0 Text.Strings = ('x') end end");
  const CommandRun first = Webloom({"format", loose.Path});
  EXPECT_EQ(first.Exit, 0) << first.Err;
  // The formatter joins the concatenation into 'ab'#13 and puts the list on its own indented line.
  EXPECT_NE(first.Out.find("    script.Strings = (\n      'ab'#13)\n"), std::string::npos);
  // Though S comes first in the input, T is written before S in the output.
  EXPECT_LT(first.Out.find("object T: TWlText"), first.Out.find("object S: TWlJavascript"));
  const TempFile formatted(first.Out);
  // A second format of the formatted text changes nothing.
  EXPECT_EQ(Webloom({"format", formatted.Path}).Out, first.Out);
}

TEST(WebloomCommand, CheckReportsFindingsWithNames) {
  const TempFile form(
      "object F: TForm\n"
      " object P: TWlPanel Width = 100 Height = 50\n"
      "  object A: TWlText Left = 10 Top = 10 Width = 40 Height = 20 end\n"
      "  object B: TWlText Left = 30 Top = 20 Width = 40 Height = 20 end\n"
      "  object C: TWlText Left = 80 Top = 1 Width = 30 Height = 60 end\n"
      "  object Z: TWlText Width = 0 end\n"
      "  object T: TWlText Left = 1 Top = 30 Width = 20 Height = 20 Font.Size = 4\n"
      "   Text.Strings = ('one' 'two') end\n"
      "  object R: TWlText Left = 72 Top = 42 Width = 6 Height = 6 AutoLineBreak = False\n"
      "   Text.Strings = ('one' 'two') HyperLink.JSOnClick.Script = NoFunction end\n"
      " end\n"
      " object NoFunction: TWlJavascript script.Strings = ('var x = 1;') end\n"
      "end\n");
  // Limiting the check to Chromium makes each measurement message name only that engine.
  const CommandRun run = Webloom({"check", form.Path, "--browser", "chromium"});
  EXPECT_EQ(run.Exit, 1);
  const std::string f = form.Path + ": ";
  // The findings follow the form's order. B (30,20 40x20) overlaps A (10,10 40x20), and only the
  // later B is reported. For C, 80+30=110>100 and 1+60=61>50. With AutoLineBreak off, R's two
  // lines are measured as the single word 'onetwo'.
  EXPECT_EQ(
      run.Out,
      f + "B: overlaps A in P; B, written later, overwrites the shared cells\n" + f +
          "C: reaches past its container P (right edge 110 > width 100, bottom edge "
          "61 > height 50)\n" +
          f + "Z: width 0; it takes no space on the page\n" + f +
          "T: the word 'one' of font size 4 is 31 pixels wide in Chromium; the width is 20, so "
          "its column widens and the page beside it moves; make it 31 pixels wide, or "
          "break the word\n" +
          f +
          "T: 2 lines of font size 4 need 42 pixels in Chromium; the height is 20; make it "
          "42 pixels high\n" +
          f +
          "R: the word 'onetwo' of font size 2 is 42 pixels wide in Chromium; the width is 6, so "
          "its column widens and the page beside it moves; make it 42 pixels wide, or "
          "break the word\n" +
          f +
          "R: 1 line (AutoLineBreak is off, so the 2 lines run together) of font size 2 "
          "need 15 pixels in Chromium; the height is 6; make it 15 pixels high\n" +
          f +
          "R.HyperLink.JSOnClick: calls NoFunction, which declares no function; the call is "
          "empty\n");

  // The home example has no findings, so the exit is 0 and nothing is printed.
  const CommandRun clean = Webloom({"check", kHome});
  EXPECT_EQ(clean.Exit, 0) << clean.Out;
  EXPECT_EQ(clean.Out, "");
}

// Texts of the form reach a terminal through the plain findings: their control characters
// (an escape sequence that retitles the terminal, one that clears the screen, a bell) are
// written as visible escapes; Latin-1 letters stay as they were, and --json escapes as JSON.
TEST(WebloomCommand, CheckShowsControlCharactersEscaped) {
  const TempFile form(
      "object F: TForm object P: TWlPage Width = 300 Height = 100\n"
      " object T: TWlText Left = 1 Top = 1 Width = 20 Height = 45\n"
      "  Text.Strings = (#27']0;owned'#7#27'[2J'#27'[31mred'#155'x') end\n"
      " object U: TWlText Left = 1 Top = 50 Width = 20 Height = 45\n"
      "  Text.Strings = ('Caf'#233'caf'#233) end\n"
      "end end\n");
  const CommandRun run = Webloom({"check", form.Path});
  EXPECT_EQ(run.Exit, 1);
  // No raw ESC, BEL or C1 CSI byte may reach the output.
  EXPECT_EQ(run.Out.find('\x1b'), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find('\x07'), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find('\x9b'), std::string::npos) << run.Out;
  // Each control byte is shown as a backslash-x escape inside the quoted word.
  EXPECT_NE(run.Out.find("the word '\\x1b]0;owned\\x07\\x1b[2J\\x1b[31mred\\x9bx' "),
            std::string::npos)
      << run.Out;
  // One line per finding, the Latin-1 byte of the second line as before.
  EXPECT_NE(run.Out.find("the word 'Caf\xE9"
                         "caf\xE9' "),
            std::string::npos)
      << run.Out;
  const CommandRun json = Webloom({"check", form.Path, "--json"});
  EXPECT_EQ(json.Out.find('\x1b'), std::string::npos);
  EXPECT_NE(json.Out.find("\\u001b]0;owned\\u0007"), std::string::npos) << json.Out;
}

// A megabyte of a word or of a name is quoted as its first 64 bytes and "...", in the
// findings and in the reader's messages: the output stays a few hundred bytes a line.
TEST(WebloomCommand, CheckAndReaderQuoteLongInputCut) {
  // The name and the word are each 1 MiB. The quoted form is the first 64 bytes followed by "...".
  const std::string name(1 << 20, 'N'), word(1 << 20, 'W');
  const std::string cut = std::string(64, 'N') + "...";
  const TempFile form(
      "object F: TForm object P: TWlPage Width = 300 Height = 100\n"
      " object " +
      name +
      ": TWlText Left = 1 Top = 1 Width = 20 Height = 5\n"
      "  Text.Strings = ('" +
      word +
      "') end\n"
      " object B: TWlText Left = 1 Top = 1 Width = 20 Height = 20 end\n"
      "end end\n");
  const CommandRun run = Webloom({"check", form.Path});
  EXPECT_EQ(run.Exit, 1);
  size_t lines = 0;
  // Each line must stay under the path length plus 400 bytes. Each line must start with the path
  // and then either the cut name or "B: ".
  for (size_t start = 0, end; (end = run.Out.find('\n', start)) != std::string::npos;
       start = end + 1, ++lines) {
    EXPECT_LT(end - start, form.Path.size() + 400) << run.Out.substr(start, 400);
    EXPECT_EQ(
        run.Out.compare(start, form.Path.size() + 2 + cut.size(), form.Path + ": " + cut) == 0 ||
            run.Out.compare(start, form.Path.size() + 5, form.Path + ": B: ") == 0,
        true)
        << run.Out.substr(start, 400);
  }
  EXPECT_EQ(lines, 3u) << run.Out.substr(0, 2000);  // too narrow, too low, overlapped
  EXPECT_NE(run.Out.find("the word '" + std::string(64, 'W') + "...' "), std::string::npos);
  EXPECT_NE(run.Out.find("overlaps " + cut + " in P"), std::string::npos);
  // The JSON findings must also stay small, under 3000 bytes for three findings.
  EXPECT_LT(Webloom({"check", form.Path, "--json"}).Out.size(), 3000u);

  // The reader's refusals quote the same way.
  const TempFile twice("object F: TForm\n object " + name + ": TWlText end\n object " + name +
                       ": TWlText end\nend\n");
  const CommandRun refused = Webloom({"format", twice.Path});
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_LT(refused.Err.size(), twice.Path.size() + 300) << refused.Err.substr(0, 300);
  EXPECT_NE(refused.Err.find("'" + cut + "'"), std::string::npos) << refused.Err.substr(0, 300);
}

TEST(WebloomCommand, CheckJsonGivesOneObjectPerFinding) {
  const TempFile form(
      "object F: TForm object P: TWlPage Width = 300 Height = 100\n"
      " object A: TWlText Left = 1 Top = 1 Width = 40 Height = 20 end\n"
      " object B: TWlText Left = 20 Top = 10 Width = 40 Height = 20 end\n"
      " object E: TWlTextInputField Left = 100 Top = 1 Width = 120 Height = 25 end\n"
      " object T: TWlText Left = 1 Top = 40 Width = 20 Height = 45\n"
      "  Text.Strings = ('Caf'#233' caf'#233' caf'#233) end\n"
      "end end\n");
  // Each finding is one JSON object on one line. Fields with no measurement are null, and an
  // overlap involves no engine, so its engines list is empty.
  const CommandRun run = Webloom({"check", form.Path, "--json", "--browser", "chromium"});
  EXPECT_EQ(run.Exit, 1);
  // For E, 137 minus 120 is 17 too narrow. T's measured 27.4599609375 is rounded up to 28 in the
  // message, while the JSON keeps the exact value.
  EXPECT_EQ(
      run.Out,
      "{\"element\":\"B\",\"kind\":\"overlap\",\"message\":\"overlaps A in P; B, written "
      "later, overwrites the shared "
      "cells\",\"measured\":null,\"allowed\":null,\"fix\":\"\",\"engines\":[]}\n"
      "{\"element\":\"E\",\"kind\":\"control-size\",\"message\":\"a text input of Size 15 "
      "takes 137 x 21 pixels in Chromium; the rectangle is 120 x 25, 17 too narrow; set "
      "Size to 12, or make it 137 pixels wide\",\"measured\":{\"width\":137.0,\"height\":21.0},"
      "\"allowed\":{\"width\":120.0,\"height\":25.0},\"fix\":\"set Size to 12, or make it 137 "
      "pixels wide\",\"engines\":[\"chromium\"]}\n"
      // Page bytes are Latin-1; JSON carries them as UTF-8.
      "{\"element\":\"T\",\"kind\":\"text-width\",\"message\":\"the word 'Caf\xC3\xA9' of "
      "font size 2 is 28 pixels wide in Chromium; the width is 20, so its column widens and the "
      "page "
      "beside it moves; make it 28 pixels wide, or break the word\",\"measured\":{\"width\":"
      "27.4599609375,\"height\":45.0},\"allowed\":{\"width\":20.0,\"height\":45.0},\"fix\":"
      "\"make it 28 pixels wide, or break the word\",\"engines\":[\"chromium\"]}\n");
  // With no findings, the JSON output is empty, not an empty list.
  EXPECT_EQ(Webloom({"check", kHome, "--json"}).Out, "");
}

TEST(WebloomCommand, CheckFixGrowsWhatFitsAndWritesTheCanonicalForm) {
  // E has room to grow. B would overlap C at Left 60 if it grew to 149 wide, since 1+149 reaches
  // past 60.
  const std::string original =
      "object F: TForm object P: TWlPage Width = 300 Height = 100\n"
      " object E: TWlTextInputField Left = 1 Top = 1 Width = 120 Height = 25 end\n"
      " object B: TWlTextInputField Left = 1 Top = 50 Width = 50 Height = 21 end\n"
      " object C: TWlText Left = 60 Top = 50 Width = 20 Height = 20 end\n"
      "end end\n";
  const TempFile form(original);
  const std::string copy = form.Folder / "fixed.wlf";
  const CommandRun toCopy = Webloom({"check", form.Path, "--fix", "-o", copy});
  // The copy is rechecked after fixing, and the finding left for B names the written copy.
  EXPECT_EQ(toCopy.Exit, 1);  // B is kept by C and still reported
  // Grown to fit in every engine: Firefox's input is the widest and highest.
  EXPECT_EQ(toCopy.Out,
            form.Path + ": E: grown from 120 x 25 to 149 x 25\n" + form.Path +
                ": B: not grown to 149 x 23: it would overlap C\n" + copy +
                ": B: a text input of Size 15 takes 149 x 23 pixels in Firefox (137 x 21 in "
                "Chromium, 131 x 21 in WebKit); the rectangle is 50 x 21, 99 too narrow and 2 too "
                "low; make it 149 pixels wide and 23 high\n");
  EXPECT_EQ(form.Read(), original);  // -o leaves the form itself alone
  const std::string fixed = vcl::ReadFileBytes(copy);
  // Format leaves the fixed copy unchanged, so --fix writes canonical text.
  EXPECT_EQ(Webloom({"format", copy}).Out, fixed);  // canonical
  EXPECT_NE(fixed.find("Width = 149"), std::string::npos);

  // In place, for one engine, and a second fix of the fixed form has nothing left to grow.
  const TempFile clean(
      "object F: TForm object P: TWlPage Width = 300 Height = 100\n"
      " object E: TWlTextInputField Left = 1 Top = 1 Width = 120 Height = 25 end end end\n");
  // With Chromium alone, E only needs 137 wide. Nothing remains after the fix, so the exit is 0
  // and only the "fixed" object is printed.
  const CommandRun inPlace =
      Webloom({"check", clean.Path, "--fix", "--json", "--browser", "chromium"});
  EXPECT_EQ(inPlace.Exit, 0);
  EXPECT_EQ(inPlace.Out,
            "{\"element\":\"E\",\"kind\":\"fixed\",\"message\":\"grown from 120 x 25 to 137 x "
            "25\",\"from\":{\"width\":120,\"height\":25},\"to\":{\"width\":137,\"height\":25},"
            "\"needed\":{\"width\":137,\"height\":25}}\n");
  EXPECT_EQ(Webloom({"format", clean.Path}).Out, clean.Read());
  // A second fix finds nothing to grow and prints nothing.
  const CommandRun again = Webloom({"check", clean.Path, "--fix", "--browser", "chromium"});
  EXPECT_EQ(again.Exit, 0);
  EXPECT_EQ(again.Out, "");

  // -o without --fix is a usage error, so it gets exit 2 like the other argument faults.
  ExpectRefusals({{{"check", clean.Path, "-o", copy}, 2, "webloom: -o is only for check --fix"}});
}

TEST(WebloomCommand, ErrorsAndExitCodes) {
  const TempFile broken("object F: TForm\n  object T: TWlText\n    Left = 'x'\n  end\nend\n");
  const TempFile noPage("object F: TForm\nend\n");
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string err;  // the first line of standard error
  };
  // Exit 2 marks a bad command line, and exit 1 marks a fault in a file or its content. In "3:12",
  // column 12 is the quote after four spaces and "Left = ".
  const Case cases[] = {
      {{}, 2, "webloom: missing command"},
      {{"draw", kHome}, 2, "webloom: unknown command 'draw'"},
      {{"render"}, 2, "webloom: missing FORM for render"},
      {{"render", kHome, "--fast"}, 2, "webloom: unknown option '--fast' for render"},
      {{"check", kHome, "--component", "x"}, 2, "webloom: unknown option '--component' for check"},
      {{"check", kHome, "--json", "--json"}, 2, "webloom: --json given twice"},
      {{"preview", kHome, "--ops", "--ops"}, 2, "webloom: --ops given twice"},
      {{"--completion", "zsh"}, 2, "webloom: --completion expects 'bash', found 'zsh'"},
      {{"render", kHome, "--json"}, 2, "webloom: unknown option '--json' for render"},
      {{"render", kHome, "--component"}, 2, "webloom: --component needs a value"},
      {{"render", kHome, "-o", "a", "-o", "b"}, 2, "webloom: -o given twice"},
      {{"--fast"}, 2, "webloom: unknown option '--fast'"},
      {{"format", kHome, kHome},
       2,
       "webloom: more than one form given ('" + kHome + "' and '" + kHome + "')"},
      {{"render", "/nonexistent.wlf"},
       1,
       "webloom: /nonexistent.wlf: cannot open: No such file or directory"},
      {{"format", broken.Path},
       1,
       "webloom: " + broken.Path + ":3:12: expected an integer for 'Left', found a string"},
      {{"render", noPage.Path},
       1,
       "webloom: " + noPage.Path + ": the form has no TWlPage; name a component with --component"},
      {{"check", "/dev/zero"},
       1,
       "webloom: /dev/zero: larger than 16777216 bytes; expected a file of at most that size"},
      {{"render", kHome, "--component", "Nobody"},
       1,
       "webloom: " + kHome + ": no component named 'Nobody'"},
      {{"render", kHome, "--optimizer", "Page1"},
       1,
       "webloom: " + kHome + ": Page1 is not a TWlOptimizer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const CommandRun run = Webloom(c.args);
    EXPECT_EQ(run.Exit, c.exit);
    // Only the first line of stderr is compared. With no newline, find gives npos and substr takes
    // everything.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), c.err);
    EXPECT_EQ(run.Out, "");
  }
  const CommandRun help = Webloom({"--help"});
  EXPECT_EQ(help.Exit, 0);
  // --help lists the usage line of each command on standard output.
  EXPECT_NE(help.Out.find("webloom render FORM [--component NAME] [--optimizer NAME] [-o FILE]"),
            std::string::npos);
}

TEST(WebloomCommand, PaletteShowsWhatThePackageRegistered) {
  const CommandRun run = Webloom({"palette"});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  // rfind from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(run.Out.rfind("package: ", 0), 0u);
  EXPECT_NE(run.Out.find("\nkind: design time and run time\nrequires: wlvcl, wlgraphics\n"
                         "units: wlpack, WlJavascript, WlJavascriptList, WlOptimizer,"),
            std::string::npos);
  const std::string pages =
      "page \"WebLoom\":\n  TWlJavascript\n  TWlOptimizer\n  TWlPage\n  TWlImageMap\n"
      "  TWlPanel\n  TWlText\n  TWlInputForm\n  TWlCheckBox\n  TWlTextInputField\n"
      "  TWlTextArea\n  TWlSubmitButton\n  TWlRadioButton\n  TWlListBox\n  TWlJavaApplet\n"
      "  TWlImage\n  TWlDropDownlist\npage \"Webloom\":\n  TWlCGI\n";
  // The size guard keeps substr below from throwing when the output is shorter than the expected
  // tail.
  ASSERT_GE(run.Out.size(), pages.size());
  EXPECT_EQ(run.Out.substr(run.Out.size() - pages.size()), pages);
}

TEST(WebloomCommand, PaletteWritesEveryBitmapAndTheIcon) {
  const wltest::TempDir scratch;
  const std::filesystem::path folder = scratch.Path() / "new";
  // The folder "new" does not exist yet, so the command must create it.
  const CommandRun run = Webloom({"palette", "--bitmaps", folder.string()});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(run.Out.find("wrote 25 bitmaps and the icon to " + folder.string() + "\n"),
            std::string::npos);
  int bitmaps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = vcl::ReadFileBytes(entry.path().string());
    // An .ico file is checked as an icon and every other file as a bitmap. The test counts an
    // empty fault text as well-formed.
    EXPECT_EQ(PaletteFormFault(entry.path().extension() == ".ico" ? ReadIcoHeaders(bytes)
                                                                  : ReadBmpHeaders(bytes)),
              "");
    if (entry.path().extension() == ".bmp") ++bitmaps;
  }
  // Exactly 25 .bmp files are expected, besides the icon.
  EXPECT_EQ(bitmaps, 25);
  EXPECT_TRUE(std::filesystem::exists(folder / "TWLPAGE.bmp"));
  EXPECT_TRUE(std::filesystem::exists(folder / "WLPACK.ico"));
}

TEST(WebloomCommand, PaletteRefusesWhatItCannotLoadOrWrite) {
  const TempFile plain("not a folder");
  // libm.so.6 loads but lacks the entry point. "--bitmaps" under a plain file cannot be created.
  // The last three lines are usage errors and get exit 2.
  ExpectRefusals({
      {{"palette", "--package", "/nonexistent/libwlpack.so"},
       1,
       "webloom: cannot load the package /nonexistent/libwlpack.so: "},
      {{"palette", "--package", "libm.so.6"},
       1,
       "webloom: libm.so.6 is not a package: it has no entry point WlLoadPackage\n"},
      {{"palette", "--bitmaps", plain.Path + "/sub"}, 1, "webloom: cannot create " + plain.Path},
      {{"palette", "home.wlf"}, 2, "webloom: palette takes no FORM ('home.wlf')\nUsage:"},
      {{"palette", "--bitmaps"}, 2, "webloom: --bitmaps needs a value\n"},
      {{"palette", "--component", "X"}, 2, "webloom: unknown option '--component' for palette"},
  });
}

TEST(WebloomCommand, VersionAndCommandHelpAnswerOnStandardOutput) {
  const CommandRun version = Webloom({"--version"});
  EXPECT_EQ(version.Exit, 0) << version.Err;
  // The version line is "webloom ", the build's version and one newline, on standard output.
  EXPECT_EQ(version.Out, std::string("webloom ") + WL_VERSION + "\n");
  struct Case {
    std::string command, usage, mentions;
  };
  const Case cases[] = {
      {"render", "render FORM [--component NAME] [--optimizer NAME] [-o FILE]", "--optimizer NAME"},
      {"format", "format FORM [-o FILE]", "canonical text"},
      {"check", "check FORM [--json] [--fix] [--browser ENGINE] [-o FILE]", "--json"},
      {"palette", "palette [--package FILE] [--bitmaps DIR]", "--bitmaps DIR"},
      {"preview", "preview FORM [--component NAME] [--ops] [-o FILE]", "--ops"},
      {"design", "design FORM [--port N]", "--port N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Both spellings must print the command's usage first, with exit 0 and nothing on standard
    // error.
    for (const char* flag : {"--help", "-h"}) {
      const CommandRun run = Webloom({c.command, flag});
      EXPECT_EQ(run.Exit, 0) << run.Err;
      EXPECT_EQ(run.Out.rfind("Usage: webloom " + c.usage + "\n", 0), 0u) << run.Out;
      EXPECT_NE(run.Out.find(c.mentions), std::string::npos);
      EXPECT_EQ(run.Err, "");
    }
  }
}

/// What a program of the machine prints, run in folder with a plain environment.
wltest::TProcessResult RunTool(std::vector<std::string> argv, const std::string& folder = "",
                               std::vector<std::string> environment = {}) {
  wltest::TProcess process(std::move(argv));
  // PATH is added to the given entries, so the tool finds its helpers without this process's PATH.
  environment.push_back("PATH=/usr/bin:/bin");
  process.Environment = environment;
  process.Folder = folder;
  return wltest::RunProcess(process);
}

TEST(WebloomCommand, ManualPageShowsEveryUsageLineOfHelp) {
  const wltest::TempDir dir;
  const std::string page = dir / "webloom.1";
  const CommandRun manual = Webloom({"--man"});
  ASSERT_EQ(manual.Exit, 0) << manual.Err;
  vcl::ReplaceFile(page, manual.Out);
  // Each usage line of --help appears as man shows the page, which renders without warnings.
  const auto shown =
      RunTool({"/usr/bin/man", "--warnings", "-l", page}, "", {"LC_ALL=C.UTF-8", "MANWIDTH=200"});
  EXPECT_EQ(shown.ExitCode, 0);
  EXPECT_EQ(shown.Err, "");
  const CommandRun help = Webloom({"--help"});
  // The 7 skips "Usage:\n" itself, so only the usage lines follow.
  const std::string usage = help.Out.substr(help.Out.find("Usage:\n") + 7);
  for (size_t at = 0, end; (end = usage.find('\n', at)) != std::string::npos; at = end + 1) {
    // The 2 drops the two-space indent, leaving the text man should show.
    const std::string line = usage.substr(at + 2, end - at - 2);  // without the indent
    EXPECT_NE(shown.Out.find(line), std::string::npos) << line << "\n" << shown.Out;
  }
}

TEST(WebloomCommand, CompletionOffersCommandsOptionsAndForms) {
  const wltest::TempDir dir;
  const CommandRun script = Webloom({"--completion", "bash"});
  ASSERT_EQ(script.Exit, 0) << script.Err;
  vcl::ReplaceFile(dir / "completion", script.Out);
  const std::string work = dir / "work";
  // The work folder holds two forms, one with a space in its name, a .txt file and a subfolder, so
  // each case shows which kinds are offered.
  std::filesystem::create_directories(dir.Path() / "work" / "sub");
  for (const char* name : {"a.wlf", "two words.wlf", "notes.txt"})
    vcl::ReplaceFile(work + "/" + name, "");
  struct Case {
    std::vector<std::string> words;  // the command line, the last word being completed
    std::string offered;             // sorted, one a line
  };
  // Forms and folders are offered where a FORM is expected, and any file after -o. Only folders
  // follow --bitmaps, and nothing follows --component.
  const Case cases[] = {
      {{"webloom", "pa"}, "palette\n"},
      {{"webloom", ""}, "--help\n--version\ncheck\ndesign\nformat\npalette\npreview\nrender\n"},
      {{"webloom", "render", "--o"}, "--optimizer\n"},
      {{"webloom", "check", "a.wlf", "--"}, "--browser\n--fix\n--help\n--json\n"},
      {{"webloom", "palette", ""}, "--bitmaps\n--help\n--package\n"},
      {{"webloom", "render", ""}, "a.wlf\nsub\ntwo words.wlf\n"},
      {{"webloom", "design", "t"}, "two words.wlf\n"},
      {{"webloom", "render", "a.wlf", "-o", ""}, "a.wlf\nnotes.txt\nsub\ntwo words.wlf\n"},
      {{"webloom", "palette", "--bitmaps", ""}, "sub\n"},
      {{"webloom", "render", "a.wlf", "--component", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    // The "-" fills $0, so the words become "$@". COMP_CWORD points at the last word. Sorting
    // under the C locale makes the order byte order, which puts "--help" before "check".
    std::vector<std::string> argv = {
        "/bin/bash", "-c",
        "source ../completion; COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
        "_webloom; for w in \"${COMPREPLY[@]}\"; do echo \"$w\"; done | LC_ALL=C sort",
        "-"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    // The script runs in the work folder and sources "../completion" from there.
    const auto offered = RunTool(argv, work);
    EXPECT_EQ(offered.Err, "");
    EXPECT_EQ(offered.Out, c.offered);
  }
}

std::string FileMode(const std::filesystem::path& path) {
  struct stat info {};
  // lstat reports a link as a link instead of following it. A failed call is reported as
  // "missing".
  if (lstat(path.c_str(), &info) != 0) return "missing";
  if (S_ISLNK(info.st_mode)) return "link";
  char octal[8];
  // Three octal digits of the permission bits, such as "640", are returned.
  std::snprintf(octal, sizeof octal, "%03o", info.st_mode & 0777);
  return octal;
}

TEST(WebloomCommand, OutputReplacesTheNamedFileWholeAndNeverFollowsALink) {
  const wltest::TempDir dir;
  const std::string formatted = vcl::ReadFileBytes(kHome);

  // A link at the output name is replaced; the file it pointed to keeps its content.
  const TempFile victim("precious");
  std::filesystem::create_symlink(victim.Path, dir / "link.wlf");
  // A link already sits at the output name before the command writes.
  const CommandRun viaLink = Webloom({"format", kHome, "-o", dir / "link.wlf"});
  EXPECT_EQ(viaLink.Exit, 0) << viaLink.Err;
  // The target of the link keeps its content, so the link was not written through.
  EXPECT_EQ(victim.Read(), "precious");
  // umask can only be read by setting it, so the old mask is put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  char created[8];
  // A mask of 022 gives 0666 & ~022 = 0644, which is "644".
  std::snprintf(created, sizeof created, "%03o", 0666 & ~mask);
  EXPECT_EQ(FileMode(dir / "link.wlf"), created);  // a new regular file, as open(2) makes one
  EXPECT_EQ(vcl::ReadFileBytes(dir / "link.wlf"), formatted);

  // A replaced file keeps its permissions; the folder holds nothing else afterwards.
  const TempFile old("old content");
  chmod(old.Path.c_str(), 0640);
  const std::string kept = dir / "kept.wlf";
  std::filesystem::copy_file(old.Path, kept);
  chmod(kept.c_str(), 0640);
  // Output over an existing file must keep its 0640 mode.
  EXPECT_EQ(Webloom({"format", kHome, "-o", kept}).Exit, 0);
  EXPECT_EQ(vcl::ReadFileBytes(kept), formatted);
  EXPECT_EQ(FileMode(kept), "640");

  // A write that fails half-way (here: the file size limit) leaves the old file whole.
  const CommandRun full = Webloom({"format", kHome, "-o", kept}, 100);
  EXPECT_EQ(full.Exit, 1);
  EXPECT_EQ(full.Err, "webloom: cannot write " + kept + ": File too large\n");
  EXPECT_EQ(vcl::ReadFileBytes(kept), formatted);
  // Only link.wlf and kept.wlf remain, so no temporary was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);

  // Devices are written in place, as before.
  EXPECT_EQ(Webloom({"format", kHome, "-o", "/dev/null"}).Exit, 0);
  // A folder or a missing folder is an error that creates nothing.
  const CommandRun folder = Webloom({"format", kHome, "-o", dir.Path().string()});
  EXPECT_EQ(folder.Exit, 1);
  EXPECT_EQ(folder.Err.rfind("webloom: cannot write " + dir.Path().string() + ": ", 0), 0u);
  // A missing parent folder is reported when the file beside the target cannot be created.
  const CommandRun missing = Webloom({"format", kHome, "-o", dir / "no/such.wlf"});
  EXPECT_EQ(missing.Exit, 1);
  EXPECT_EQ(missing.Err, "webloom: cannot write " + (dir / "no/such.wlf") +
                             ": cannot create a file beside it: No such file or directory\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

/// The names in folder.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// Past the file-size limit the write fails with EFBIG even when SIGXFSZ has its default
// action (which would end the process and leave the temporary behind): the command says
// so, removes its temporary and leaves the old file whole, for each command that writes.
TEST(WebloomCommand, OutputPastTheFileSizeLimitLeavesNoTemporary) {
  const wltest::TempDir dir;
  const std::string target = dir / "out";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"format", kHome},
                                               {"render", kHome},
                                               {"preview", kHome},
                                               {"preview", kHome, "--ops"}}) {
    SCOPED_TRACE(args[0] + (args.size() > 2 ? " " + args[2] : ""));
    { std::ofstream(target) << "old content"; }
    std::vector<std::string> withOutput = args;
    withOutput.insert(withOutput.end(), {"-o", target});
    // With SIGXFSZ at its default action, a zero Signal shows the command ended by its own exit
    // instead.
    const CommandRun run = Webloom(withOutput, 100, true);
    EXPECT_EQ(run.Signal, 0);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "webloom: cannot write " + target + ": File too large\n");
    EXPECT_EQ(vcl::ReadFileBytes(target), "old content");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out"});
  }
}

// Ended by SIGTERM, SIGINT or SIGHUP while it writes (the signal is sent as soon as the
// temporary appears beside the target; writing and syncing megabytes takes far longer),
// the command removes its temporary and ends by that signal; the old file stays whole.
TEST(WebloomCommand, OutputEndedByASignalLeavesNoTemporary) {
  const wltest::TempDir dir;
  // A form of about 8 MB: its canonical text and its page are as large.
  std::string big = "object F: TForm\n object P: TWlPage\n  object T: TWlText\n   Text.Strings = (";
  // Each line adds 97 bytes. The loop stops at 8 << 20 = 8388608 bytes.
  const std::string line = "\n    '" + std::string(90, 'x') + "'";
  while (big.size() < (8u << 20)) big += line;
  big += ")\n  end\n end\nend\n";
  const std::string form = dir / "big.wlf";
  { std::ofstream(form) << big; }
  const std::string target = dir / "out";
  const struct {
    std::string Command;
    int Signal;
  } cases[] = {{"format", SIGTERM}, {"format", SIGINT}, {"format", SIGHUP}, {"render", SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command + " " + strsignal(c.Signal));
    { std::ofstream(target) << "old content"; }
    // IN_CLOEXEC keeps the watch descriptor out of the started command.
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.Path().c_str(), IN_CREATE), 0);
    wltest::TRunningProcess command(
        wltest::TProcess({WL_WEBLOOM_BINARY, c.Command, form, "-o", target}));
    ASSERT_TRUE(command.Started());
    // Wait for the hidden temporary ".out.XXXXXX", then end the command.
    bool seen = false;
    // The buffer is aligned so its bytes can be read as inotify_event records.
    alignas(inotify_event) char events[4096];
    while (!seen) {
      const ssize_t n = read(watch, events, sizeof events);
      ASSERT_GT(n, 0);
      // Records vary in length: a header plus len bytes of name, so each step moves by both.
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        // Only named events count. A name starting ".out." is the temporary written beside the
        // target "out".
        if (event->len > 0 && std::string(event->name).rfind(".out.", 0) == 0) seen = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    // The result is read as a wait status, so the test passes only if the process ended by this
    // signal.
    const int status = command.Stop(c.Signal);
    close(watch);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal) << status;
    EXPECT_EQ(vcl::ReadFileBytes(target), "old content");
    std::vector<std::string> names = Names(dir.Path());
    std::sort(names.begin(), names.end());
    // Only the form and the untouched target remain after sorting, so no temporary was left.
    EXPECT_EQ(names, (std::vector<std::string>{"big.wlf", "out"}));
  }
}

TEST(WebloomCommand, PreviewWritesThePaintedFormAsPngOrOperations) {
  const CommandRun png = Webloom({"preview", kHome});
  EXPECT_EQ(png.Exit, 0) << png.Err;
  // These are the eight signature bytes that open every PNG file.
  EXPECT_EQ(png.Out.substr(0, 8), "\x89PNG\r\n\x1A\n");

  const CommandRun ops = Webloom({"preview", kHome, "--ops", "--component", "Logo"});
  EXPECT_EQ(ops.Exit, 0) << ops.Err;
  // The image and the areas drawn on it, in form coordinates.
  EXPECT_EQ(ops.Out.rfind("paint Logo TWlImage 320 80 200 100\n", 0), 0u) << ops.Out;
  EXPECT_NE(ops.Out.find("\npaint AreaDocs TWlImageMap "), std::string::npos);
  EXPECT_EQ(ops.Out.find("paint Intro"), std::string::npos);
  EXPECT_EQ(ops.Out.find("draw "), std::string::npos);  // icons belong to the whole form

  // The whole form ends with its seven non-visual components' icons along its bottom.
  const CommandRun form = Webloom({"preview", kHome, "--ops"});
  EXPECT_EQ(form.Exit, 0) << form.Err;
  // The last component painted is the Gateway icon, at the bottom edge.
  const std::string last = "paint Gateway TWlCGI 248 600 32 32\ndraw 0 0 32 32 bitmap=32x32\n";
  ASSERT_GE(form.Out.size(), last.size());
  EXPECT_EQ(form.Out.substr(form.Out.size() - last.size()), last);
  EXPECT_NE(form.Out.find("\npaint Utils TWlJavascript 8 600 32 32\n"), std::string::npos);

  const struct {
    std::vector<std::string> Args;
    int Exit;
    std::string Error;
  } faults[] = {
      {{"preview", kHome, "--component", "Nobody"}, 1, "no component named 'Nobody'"},
      {{"preview", kHome, "--component", "Styles"}, 1, "Styles is not a control"},
      {{"preview", kHome, "--component"}, 2, "--component needs a value"},
  };
  for (const auto& fault : faults) {
    const CommandRun run = Webloom(fault.Args);
    EXPECT_EQ(run.Exit, fault.Exit) << run.Err;
    // The message may appear anywhere in stderr, after the program and form prefix.
    EXPECT_NE(run.Err.find(fault.Error), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

}  // namespace

namespace {

TEST(WebloomCommand, DesignRefusesWhatItCannotServe) {
  const TempFile broken("object Form1: TForm\n  Width = wide\nend\n");
  // A port another server holds.
  TWlDesignApi api(kHome);
  TWlDesignServer holder(api, WlRandomToken());
  const std::string taken = std::to_string(holder.Bind(0));
  // An overflowing number gets the same --port refusal as an out-of-range one. In "2:11", column
  // 11 is "wide" after two spaces and "Width = ".
  ExpectRefusals({
      {{"design"}, 2, "webloom: missing FORM for design\nUsage:"},
      {{"design", kHome, kHome}, 2, "webloom: more than one form given"},
      {{"design", kHome, "--port", "http"},
       2,
       "webloom: --port expects a number from 0 to 65535, found 'http'\n"},
      {{"design", kHome, "--port", "65536"},
       2,
       "webloom: --port expects a number from 0 to 65535, found '65536'\n"},
      {{"design", kHome, "--port", "99999999999999999999"}, 2, "webloom: --port expects"},
      {{"design", broken.Path},
       1,
       "webloom: " + broken.Path + ":2:11: expected an integer for 'Width', found 'wide'\n"},
      {{"design", kHome, "--port", taken}, 1, "webloom: cannot listen on 127.0.0.1 port " + taken},
  });
}

TEST(WebloomCommand, DesignPrintsItsAddressAndEndsOnSigterm) {
  wltest::TRunningProcess design(wltest::TProcess({WL_WEBLOOM_BINARY, "design", kHome}));
  ASSERT_TRUE(design.Started());
  // value_or("") makes a timeout give an empty line, which fails the checks below instead of
  // throwing.
  const std::string line = design.ReadLine(std::chrono::seconds(30)).value_or("");
  const int status = design.Stop(SIGTERM);
  // SIGTERM must end the designer with a normal exit 0, not by the signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string start = "Designer at http://127.0.0.1:";
  EXPECT_EQ(line.substr(0, start.size()), start);
  const size_t token = line.find("/?token=");
  ASSERT_NE(token, std::string::npos) << line;
  // The 8 is the length of "/?token=", so exactly 32 characters of token follow it.
  EXPECT_EQ(line.size() - token - 8, 32u) << line;
}

// Stopped with unsaved changes, the designer keeps them beside the form and says where;
// the next run offers them back.
TEST(WebloomCommand, DesignKeepsUnsavedChangesWhenStopped) {
  for (const int signal : {SIGINT, SIGTERM}) {
    // A fresh folder each round keeps one run's ".unsaved" file from reaching the next.
    wltest::TempDir folder;
    const std::string form = folder / "home.wlf";
    std::filesystem::copy_file(kHome, form);
    const std::string original = vcl::ReadFileBytes(form);
    wltest::TRunningProcess design(wltest::TProcess({WL_WEBLOOM_BINARY, "design", form}));
    ASSERT_TRUE(design.Started());
    const std::string line = design.ReadLine(std::chrono::seconds(30)).value_or("");
    const size_t port = line.find("127.0.0.1:"), token = line.find("/?token=");
    ASSERT_NE(token, std::string::npos) << line;
    const int number = std::stoi(line.substr(port + 10, token - port - 10));
    httplib::Client client("127.0.0.1", number);
    // The request carries the Host header and the token from the printed address, and it sets
    // Intro's font size to 6.
    const auto edit = client.Post(
        "/api/edit",
        {{"Host", "127.0.0.1:" + std::to_string(number)},
         {"X-WebLoom-Token", line.substr(token + 8)}},
        R"({"op":"set","component":"Intro","property":"Font.Size","value":6,"delta":true})",
        "application/json");
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->status, 200) << edit->body;
    // The signal goes out only after the edit was accepted, so unsaved changes exist.
    design.Signal(signal);
    EXPECT_EQ(design.ReadLine(std::chrono::seconds(30)).value_or(""),
              "Unsaved changes written to " + form + ".unsaved; the next design of " + form +
                  " offers to restore them");
    const int status = design.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The form file itself is untouched. The change is kept only in the ".unsaved" file.
    EXPECT_EQ(vcl::ReadFileBytes(form), original);
    const std::string kept = vcl::ReadFileBytes(form + ".unsaved");
    EXPECT_NE(kept.find("Font.Size = 6"), std::string::npos);
    // The kept file is in canonical form, since a read and write reproduces it.
    EXPECT_EQ(vcl::WriteForm(*vcl::ReadForm(kept, WlClassList(), "kept"), WlClassList()), kept);

    wltest::TRunningProcess again(wltest::TProcess({WL_WEBLOOM_BINARY, "design", form}));
    // The first line is the address and is skipped. The second is the offer to restore.
    again.ReadLine(std::chrono::seconds(30));
    EXPECT_EQ(again.ReadLine(std::chrono::seconds(30)).value_or(""),
              "Unsaved changes of an earlier run are in " + form +
                  ".unsaved; the page offers to restore them");
    again.Stop(SIGTERM);
  }
}

}  // namespace
