// WlClassList: the package's named class list for stored forms.
#include "webloom/classes/WlClassList.h"

#include "webloom/content/WlImage.h"
#include "webloom/content/WlImageMap.h"
#include "webloom/content/WlJavaApplet.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/core/WlPanel.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlInputForm.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlRadioButton.h"
#include "webloom/forms/WlSubmitButton.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/scripts/WlJavascript.h"
#include "webloom/server/WlCGI.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/Form.h"

namespace webloom {

// Built once, on the first call, by a function-local static that a lambda initializes; the
// language runs that initialization only once, even when first calls come from several threads,
// and every call returns the same registry.
const vcl::TClassRegistry& WlClassList() {
  static const vcl::TClassRegistry classes = [] {
    vcl::TClassRegistry list;
    // Each Register call pairs a class with the name string it is listed under; TForm comes before
    // the palette classes.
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
    return list;
  }();
  // The reference stays valid until the program exits, because it refers to the static registry.
  return classes;
}

}  // namespace webloom
