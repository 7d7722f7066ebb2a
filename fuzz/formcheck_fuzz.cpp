// formcheck_fuzz: the analysis of `webloom check` on forms loaded from arbitrary bytes.
//
// A form that loads is checked; every finding must name its element and fit on one line and the
// analysis must not raise, crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "webloom/design/WlFormCheck.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<vcl::TForm> form;
  try {
    form = vcl::ReadForm(text, webloom::WlClassList(), "fuzz.wlf");
  } catch (const vcl::EFormError&) {
    return 0;
  }
  webloom::WlCheckForm(*form, [](const webloom::TWlFinding& finding) {
    const std::string line = finding.Line();
    if (finding.Element.empty() || line.find('\n') != std::string::npos) __builtin_trap();
  });
  return 0;
}
