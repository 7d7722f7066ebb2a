// WlPackageTest: a designer loads the built library through its entry point and finds the
// palette, the bitmaps and the package information.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/BitmapHeaders.h"
#include "webloom/design/WlResources.h"
#include "webloom/package/WlClassList.h"
#include "webloom/package/wlpack.h"

namespace {

using namespace webloom;

using EntryPoint = const TWlPackageInfo* (*)();

// The built library file opened as a designer opens it; closed when the test ends.
class LoadedPackage {
 public:
  // RTLD_NOW resolves every symbol while opening, so an unresolved symbol shows up as a null
  // handle here and not later in a test.
  LoadedPackage() : FHandle(dlopen(WL_PACKAGE_FILE, RTLD_NOW)) {}
  ~LoadedPackage() {
    // Only a handle that opened is closed; a failed dlopen leaves FHandle null.
    if (FHandle) dlclose(FHandle);
  }
  // Copying is deleted so two objects never dlclose the same handle.
  LoadedPackage(const LoadedPackage&) = delete;
  LoadedPackage& operator=(const LoadedPackage&) = delete;

  // Looks up the symbol named by WlPackageEntryPoint and calls it. It returns null when the
  // library did not open or the symbol is absent, so the caller can print dlerror() for the
  // reason.
  const TWlPackageInfo* Load() const {
    if (!FHandle) return nullptr;
    auto entry = reinterpret_cast<EntryPoint>(dlsym(FHandle, WlPackageEntryPoint));
    return entry ? entry() : nullptr;
  }

 private:
  void* FHandle;
};

// Keeps the page's order, so a test compares both the order and the set of classes with one
// vector.
std::vector<std::string> ClassNames(const vcl::TPalettePage& page) {
  std::vector<std::string> names;
  for (const vcl::TClassInfo* info : page.Classes) names.push_back(info->Name);
  return names;
}

TEST(WlPackage, LoadingPutsSixteenClassesOnWebLoomAndTheGatewayOnWebloom) {
  LoadedPackage package;
  // dlerror() gives the loader's reason when opening or lookup failed.
  ASSERT_NE(package.Load(), nullptr) << dlerror();
  // After Load, the palette is expected to hold exactly these two pages, in this order.
  const std::vector<vcl::TPalettePage>& pages = vcl::ComponentPalette().Pages();
  ASSERT_EQ(pages.size(), 2u);
  // The two page names differ only in case ("WebLoom" and "Webloom"), and each is checked, so they
  // must stay distinct.
  EXPECT_EQ(pages[0].Name, "WebLoom");
  EXPECT_EQ(
      ClassNames(pages[0]),
      (std::vector<std::string>{
          "TWlJavascript", "TWlOptimizer", "TWlPage", "TWlImageMap", "TWlPanel", "TWlText",
          "TWlInputForm", "TWlCheckBox", "TWlTextInputField", "TWlTextArea", "TWlSubmitButton",
          "TWlRadioButton", "TWlListBox", "TWlJavaApplet", "TWlImage", "TWlDropDownlist"}));
  EXPECT_EQ(pages[1].Name, "Webloom");
  EXPECT_EQ(ClassNames(pages[1]), std::vector<std::string>{"TWlCGI"});
}

// The class count is taken after the first load. A second handle on the same file must hand back
// the same information and add no classes or pages.
TEST(WlPackage, LoadingTwiceRegistersOnce) {
  LoadedPackage first;
  const TWlPackageInfo* info = first.Load();
  ASSERT_NE(info, nullptr) << dlerror();
  const std::size_t classes = vcl::ComponentPalette().Classes().size();
  LoadedPackage second;
  // Both handles refer to one loaded library, and its entry point must return the same object on
  // every call.
  EXPECT_EQ(second.Load(), info);
  EXPECT_EQ(first.Load(), info);
  EXPECT_EQ(vcl::ComponentPalette().Classes().size(), classes);
  EXPECT_EQ(vcl::ComponentPalette().Pages().size(), 2u);
}

TEST(WlPackage, EveryRegisteredClassFindsAPaletteBitmapOfTheRightForm) {
  LoadedPackage package;
  ASSERT_NE(package.Load(), nullptr) << dlerror();
  ASSERT_FALSE(vcl::ComponentPalette().Classes().empty());
  // Every class on the palette, from both pages, must find a bitmap.
  for (const vcl::TClassInfo* info : vcl::ComponentPalette().Classes()) {
    SCOPED_TRACE(info->Name);
    // PaletteFormFault gives an empty string when the bitmap headers have the expected form, else
    // its text becomes the failure, with the class name from SCOPED_TRACE.
    EXPECT_EQ(PaletteFormFault(ReadBmpHeaders(WlFindPaletteBitmap(info->Name))), "");
  }
}

TEST(WlPackage, InformationNamesTheProductKindRequirementsAndUnitsInOrder) {
  LoadedPackage package;
  const TWlPackageInfo* info = package.Load();
  ASSERT_NE(info, nullptr) << dlerror();
  // A result of 0 from find means the description begins with "WebLoom", a space and the version,
  // with anything allowed after it.
  EXPECT_EQ(std::string(info->Description).find("WebLoom " WL_VERSION), 0u);
  EXPECT_NE(info->DesignTime, 0);
  EXPECT_NE(info->RunTime, 0);
  // Requires and Units are counted arrays; turning them into vectors makes both the order and the
  // count part of the check.
  EXPECT_EQ(std::vector<std::string>(info->Requires, info->Requires + info->RequiresCount),
            (std::vector<std::string>{"wlvcl", "wlgraphics"}));
  EXPECT_EQ(std::vector<std::string>(info->Units, info->Units + info->UnitCount),
            (std::vector<std::string>{"wlpack",
                                      "WlJavascript",
                                      "WlJavascriptList",
                                      "WlOptimizer",
                                      "WlMiscTools",
                                      "WlGifMaker",
                                      "WlFont",
                                      "WlScriptInvoker",
                                      "WlVisibleComponent",
                                      "WlPage",
                                      "WlComponent",
                                      "WlImageMap",
                                      "WlLink",
                                      "WlContainer",
                                      "WlPanel",
                                      "WlText",
                                      "WlCustomText",
                                      "WlInputForm",
                                      "WlCustomInputComponent",
                                      "WlLargeArray",
                                      "WlCheckBox",
                                      "WlTextInputField",
                                      "WlTextArea",
                                      "WlSubmitButton",
                                      "WlRadioButton",
                                      "WlListBox",
                                      "WlJavaApplet",
                                      "WlImage",
                                      "WlCustomImage",
                                      "WlDropDownlist",
                                      "WlScanList",
                                      "WlDefines",
                                      "WlCGI"}));
}

TEST(WlPackage, StoredFormsKnowTheFormAndExactlyThePaletteClasses) {
  LoadedPackage package;
  ASSERT_NE(package.Load(), nullptr) << dlerror();
  // The stored class list must start with TForm, then hold the palette classes in palette order,
  // and nothing more.
  std::vector<std::string> expected = {"TForm"};
  for (const vcl::TClassInfo* info : vcl::ComponentPalette().Classes())
    expected.push_back(info->Name);
  std::vector<std::string> names;
  for (const vcl::TClassInfo& info : WlClassList().Classes()) names.push_back(info.Name);
  EXPECT_EQ(names, expected);
  // Each class is named after itself, not after a base class whose list it shares.
  for (const vcl::TClassInfo* info : vcl::ComponentPalette().Classes()) {
    // Create builds an instance of the palette class, and ClassOf finds the entry the list keeps
    // for it. A null result means the list cannot place the object.
    const vcl::TClassInfo* created = WlClassList().ClassOf(*info->Create());
    ASSERT_NE(created, nullptr) << info->Name;
    EXPECT_EQ(created->Name, info->Name);
  }
}

}  // namespace
