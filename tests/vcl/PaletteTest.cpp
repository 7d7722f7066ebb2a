// PaletteTest: pages keep their registration order and their exact names, and a class
// stands on the palette once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "webloom/vcl/Palette.h"

namespace {

class TWidget : public vcl::TComponent {
 public:
  static constexpr const char* kClassName = "TWidget";
  static const vcl::TPropList& Properties() {
    static const vcl::TPropList list(kClassName, &vcl::TComponent::Properties(), {});
    return list;
  }
};

class TGadget : public vcl::TComponent {
 public:
  static constexpr const char* kClassName = "TGadget";
  static const vcl::TPropList& Properties() {
    static const vcl::TPropList list(kClassName, &vcl::TComponent::Properties(), {});
    return list;
  }
};

// The palette as "Page: Class Class; Page: Class".
std::string Describe(const vcl::TPalette& palette) {
  std::string text;
  for (const vcl::TPalettePage& page : palette.Pages()) {
    if (!text.empty()) text += "; ";
    text += page.Name + ":";
    for (const vcl::TClassInfo* info : page.Classes) text += " " + info->Name;
  }
  return text;
}

TEST(Palette, KeepsPagesAndClassesInRegistrationOrder) {
  const vcl::TClassInfo* widget = &vcl::ClassInfoOf<TWidget>();
  const vcl::TClassInfo* gadget = &vcl::ClassInfoOf<TGadget>();
  struct Case {
    std::vector<std::pair<std::string, const vcl::TClassInfo*>> Calls;
    std::string Palette;
  };
  const Case cases[] = {
      {{{"Tools", widget}, {"Tools", gadget}}, "Tools: TWidget TGadget"},
      {{{"Tools", gadget}, {"Extra", widget}}, "Tools: TGadget; Extra: TWidget"},
      // Names that differ in case are two pages, as registered.
      {{{"WebLoom", widget}, {"Webloom", gadget}}, "WebLoom: TWidget; Webloom: TGadget"},
      // A second registration of a class leaves it where it first stood.
      {{{"Tools", widget}, {"Tools", widget}}, "Tools: TWidget"},
      {{{"Tools", widget}, {"Extra", widget}}, "Tools: TWidget; Extra:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Palette);
    vcl::TPalette palette;
    for (const auto& [page, info] : c.Calls) palette.Register(page, {info});
    EXPECT_EQ(Describe(palette), c.Palette);
  }
}

TEST(Palette, ClassInformationTakesTheNameOfThePropertyList) {
  const vcl::TClassInfo& info = vcl::ClassInfoOf<TWidget>();
  EXPECT_EQ(info.Name, "TWidget");
  EXPECT_EQ(info.Props, &TWidget::Properties());
  EXPECT_NE(dynamic_cast<TWidget*>(info.Create().get()), nullptr);
  vcl::TPalette palette;
  palette.Register("Tools", {&info});
  ASSERT_NE(palette.PageOf("twidget"), nullptr);
  EXPECT_EQ(palette.PageOf("twidget")->Name, "Tools");
  EXPECT_EQ(palette.PageOf("TGadget"), nullptr);
}

}  // namespace
