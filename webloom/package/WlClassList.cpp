// WlClassList: the package's named class list for stored forms.
#include "webloom/package/WlClassList.h"

#include "webloom/package/wlpack.h"
#include "webloom/vcl/Form.h"

namespace webloom {

const vcl::TClassRegistry& WlClassList() {
  // The form itself, then the classes the package's units offer on the palette, in the
  // order of the unit list: the same declarations the units' Register routines use.
  static const vcl::TClassRegistry classes = [] {
    vcl::TClassRegistry list;
    list.Register<vcl::TForm>();
    for (const TWlUnit& unit : WlPackageUnits())
      if (unit.Registration) list.Register(unit.Registration->Class());
    return list;
  }();
  return classes;
}

}  // namespace webloom
