// WlClassList: the package's named class list for stored forms.
#include "design/WlClassList.h"

#include "scripts/WlJavascript.h"
#include "vcl/Form.h"

namespace webloom {

const vcl::TClassRegistry& WlClassList() {
  static const vcl::TClassRegistry classes = [] {
    vcl::TClassRegistry list;
    list.Register<vcl::TForm>("TForm");
    list.Register<TWlJavascript>("TWlJavascript");
    return list;
  }();
  return classes;
}

}  // namespace webloom
