// WlClassList: the package's named class list for stored forms.
#include "design/WlClassList.h"

#include "content/WlImage.h"
#include "content/WlImageMap.h"
#include "content/WlJavaApplet.h"
#include "content/WlText.h"
#include "core/WlPage.h"
#include "core/WlPanel.h"
#include "forms/WlCheckBox.h"
#include "forms/WlDropDownlist.h"
#include "forms/WlInputForm.h"
#include "forms/WlListBox.h"
#include "forms/WlRadioButton.h"
#include "forms/WlSubmitButton.h"
#include "forms/WlTextArea.h"
#include "forms/WlTextInputField.h"
#include "scripts/WlJavascript.h"
#include "server/WlCGI.h"
#include "style/WlOptimizer.h"
#include "vcl/Form.h"

namespace webloom {

// Builds the registry once, on the first call, through a function-local static that an immediately
// invoked lambda fills; every later call returns that same object, and C++ makes the first
// initialisation thread-safe.
const vcl::TClassRegistry& WlClassList() {
  static const vcl::TClassRegistry classes = [] {
    vcl::TClassRegistry list;
    // TForm is listed along with the package's classes, so ClassOf also finds a class for a form's
    // root object, as the designer needs for the root of its tree of nodes.
    list.Register<vcl::TForm>("TForm");
    // The palette's classes, in the order of the package's registration.
    list.Register<TWlJavascript>("TWlJavascript");
    list.Register<TWlOptimizer>("TWlOptimizer");
    list.Register<TWlPage>("TWlPage");
    list.Register<TWlImageMap>("TWlImageMap");
    list.Register<TWlPanel>("TWlPanel");
    list.Register<TWlText>("TWlText");
    list.Register<TWlInputForm>("TWlInputForm");
    list.Register<TWlCheckBox>("TWlCheckBox");
    list.Register<TWlTextInputField>("TWlTextInputField");
    list.Register<TWlTextArea>("TWlTextArea");
    list.Register<TWlSubmitButton>("TWlSubmitButton");
    list.Register<TWlRadioButton>("TWlRadioButton");
    list.Register<TWlListBox>("TWlListBox");
    list.Register<TWlJavaApplet>("TWlJavaApplet");
    list.Register<TWlImage>("TWlImage");
    list.Register<TWlDropDownlist>("TWlDropDownlist");
    list.Register<TWlCGI>("TWlCGI");
    // The filled list is returned by value into the static, so no caller ever sees it part-built.
    return list;
  }();
  return classes;
}

}  // namespace webloom
