// WlClassList: the package's named class list for stored forms.
#include "design/WlClassList.h"

#include "content/WlImage.h"
#include "content/WlImageMap.h"
#include "content/WlJavaApplet.h"
#include "content/WlText.h"
#include "scripts/WlJavascript.h"
#include "server/WlCGI.h"
#include "style/WlOptimizer.h"
#include "vcl/Form.h"

namespace webloom {

const vcl::TClassRegistry& WlClassList() {
  static const vcl::TClassRegistry classes = [] {
    vcl::TClassRegistry list;
    list.Register<vcl::TForm>("TForm");
    list.Register<TWlJavascript>("TWlJavascript");
    list.Register<TWlOptimizer>("TWlOptimizer");
    list.Register<TWlImageMap>("TWlImageMap");
    list.Register<TWlText>("TWlText");
    list.Register<TWlJavaApplet>("TWlJavaApplet");
    list.Register<TWlImage>("TWlImage");
    list.Register<TWlCGI>("TWlCGI");
    return list;
  }();
  return classes;
}

}  // namespace webloom
