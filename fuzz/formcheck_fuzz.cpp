// formcheck_fuzz: the analysis of `webloom check` on forms loaded from arbitrary bytes.
//
// A form that loads is checked; every finding must name something (a non-empty line
// without a line break) and the analysis must not raise, crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "webloom/classes/WlClassList.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/vcl/FormReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<vcl::TForm> form;
  try {
    form = vcl::ReadForm(text, webloom::WlClassList(), "fuzz.wlf");
  } catch (const vcl::EFormError&) {
    return 0;
  }
  for (const std::string& finding : webloom::WlCheckForm(*form))
    if (finding.empty() || finding.find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
