// formrender_fuzz: loads a form from arbitrary bytes and renders everything in it.
//
// Every page is written with no optimizer and with each optimizer of the form, and every
// other page element on its own: the paths a loaded form takes through the layout, the
// elements and the style optimizer. Any input must load or raise EFormError, and
// rendering a loaded form must not raise, crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "webloom/core/WlPage.h"
#include "webloom/package/WlClassList.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/FormReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace webloom;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<vcl::TForm> form;
  try {
    form = vcl::ReadForm(text, WlClassList(), "fuzz.wlf");
  } catch (const vcl::EFormError&) {
    return 0;
  }
  std::vector<TWlCustomOptimizer*> optimizers{nullptr};
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* optimizer = dynamic_cast<TWlCustomOptimizer*>(form->Components(i)))
      optimizers.push_back(optimizer);
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* element = dynamic_cast<TWlVisibleComponent*>(form->Components(i));
    if (!element) continue;
    if (dynamic_cast<TWlPage*>(element)) {
      for (TWlCustomOptimizer* optimizer : optimizers) element->put(optimizer);
    } else {
      element->put(nullptr);
    }
  }
  return 0;
}
