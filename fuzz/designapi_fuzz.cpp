// designapi_fuzz: the designer's requests (TWlDesignApi, the JSON API behind its page) on
// the example forms.
//
// The input's first byte picks the form, modulo the number of example forms plus one:
// examples/**/*.wlf in path order, then a file that does not exist (the empty form a new
// design starts with). The rest is one JSON request per line, as the page sends them:
// {"op": ...} with the edits of TWlDesignApi::Apply (create, set, rename, delete, place,
// reparent, front, back, move, resize, fix, batch, paste, undo, redo, restore, discard,
// with or without a version), and the reads state, properties, html, findings, picture
// (with left, top, width and height: of that area), copy (its text pasted back) and
// changes (since a version). Lines are parsed as the server parses a body; lines it
// refuses are skipped. Every edit must be applied or refused with EWlEditRefused, nothing
// else; after each, the editor's text must load again, and the reads must answer. Nothing
// is saved.
//
// The example forms are built in (WL_FUZZ_EXAMPLE_FORMS, from the CMake configuration), so
// this target is seeded from examples/ without copies; fuzz/corpus/designapi_fuzz holds
// a few request sequences.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "designer/WlDesignApi.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"

namespace {

using nlohmann::json;

// At most this many requests per input, and pictures only of forms this small: enough for
// long edit sequences, small enough to keep an input well under a second.
constexpr int kMaxRequests = 48;
constexpr std::int64_t kMaxPicturePixels = 512 * 512;

/// The example forms, copied into a private folder that goes when the process ends (the
/// API reads the file and looks beside it), and a path that does not exist there.
struct TForms {
  std::string Folder;
  std::vector<std::string> Paths;

  TForms() {
    char folder[] = "/tmp/designapi_fuzz_XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    Folder = folder;
    std::istringstream list(WL_FUZZ_EXAMPLE_FORMS);  // paths separated by '|'
    int n = 0;
    for (std::string source; std::getline(list, source, '|');) {
      if (source.empty()) continue;
      const std::string path = Folder + "/form" + std::to_string(n++) + ".wlf";
      std::ofstream(path) << vcl::ReadFileBytes(source);
      Paths.push_back(path);
    }
    Paths.push_back(Folder + "/new.wlf");
  }
  ~TForms() { std::filesystem::remove_all(Folder); }
};

const std::vector<std::string>& Forms() {
  static const TForms forms;
  return forms.Paths;
}

/// Answers a read request; whether the request was one.
bool Read(webloom::TWlDesignApi& api, const json& request) {
  const auto op = request.find("op");
  if (op == request.end() || !op->is_string()) return false;
  const std::string name = op->get<std::string>();
  if (name == "state") {
    api.State().dump();
  } else if (name == "properties") {
    const auto component = request.find("component");
    try {
      api.Properties(component != request.end() && component->is_string()
                         ? component->get<std::string>()
                         : std::string());
    } catch (const webloom::EWlEditRefused&) {
    }
  } else if (name == "copy") {
    // What is copied pastes back into the same form, or is refused as a whole.
    try {
      const std::string text = api.Copy(request)["text"];
      api.Apply({{"op", "paste"}, {"text", text}, {"delta", true}});
    } catch (const webloom::EWlEditRefused&) {
    }
  } else if (name == "html") {
    api.Html();
  } else if (name == "findings") {
    api.Findings().dump();
  } else if (name == "picture" && request.contains("width")) {
    const auto number = [&](const char* key) {
      const auto found = request.find(key);
      return found != request.end() && found->is_number_integer()
                 ? static_cast<int>(
                       std::clamp<std::int64_t>(found->get<std::int64_t>(), -100000, 100000))
                 : 0;
    };
    const webloom::TWlArea area{number("left"), number("top"), std::clamp(number("width"), 1, 256),
                                std::clamp(number("height"), 1, 256)};
    if (api.Picture(area).compare(0, 4, "\x89PNG") != 0) __builtin_trap();
  } else if (name == "picture") {
    const vcl::TForm& form = api.Editor().Form();
    if (form.Width() > 0 && form.Height() > 0 &&
        std::int64_t{form.Width()} * form.Height() <= kMaxPicturePixels &&
        api.Picture().compare(0, 4, "\x89PNG") != 0)
      __builtin_trap();
  } else if (name == "changes") {
    const auto since = request.find("since");
    api.Changes(since != request.end() && since->is_number_integer() ? since->get<long>() : 0)
        .dump();
  } else {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string>& forms = Forms();
  webloom::TWlDesignApi api(forms[data[0] % forms.size()]);
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  int requests = 0;
  for (std::string line; requests < kMaxRequests && std::getline(lines, line);) {
    json request;
    try {
      request = webloom::TWlDesignApi::ParseRequest(line);
    } catch (const webloom::EWlEditRefused&) {
      continue;  // nested too deep
    } catch (const json::parse_error&) {
      continue;
    }
    ++requests;
    if (request.is_object() && Read(api, request)) continue;
    try {
      api.Apply(request);
    } catch (const webloom::EWlEditRefused&) {
      continue;
    }
    // An accepted edit leaves a form that loads as it will be saved.
    vcl::ReadForm(api.Editor().Text(), webloom::WlClassList(), "fuzz.wlf");
  }
  api.State().dump();
  return 0;
}
