// formreader_fuzz: the form reader on arbitrary bytes, with the round trip as oracle.
//
// Any input must either load or raise EFormError; nothing may crash, hang or leak. A
// form that loads must write, read back, and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vcl::TClassRegistry& classes = webloom::WlClassList();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto form = vcl::ReadForm(text, classes, "fuzz.wlf");
    const std::string first = vcl::WriteForm(*form, classes);
    const auto again = vcl::ReadForm(first, classes, "written.wlf");
    if (vcl::WriteForm(*again, classes) != first) __builtin_trap();
  } catch (const vcl::EFormError&) {
  }
  return 0;
}
