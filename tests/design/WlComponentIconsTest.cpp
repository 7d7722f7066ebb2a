// WlComponentIconsTest: where a form's non-visual components stand, and their pictures.
#include <gtest/gtest.h>

#include <vector>

#include "webloom/content/WlText.h"
#include "webloom/design/WlComponentIcons.h"
#include "webloom/design/bitmaps/WlPaletteBitmap.h"
#include "webloom/scripts/WlJavascript.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

TEST(ComponentIcons, StandInRowsAlongTheBottomInOwnershipOrderSkippingControls) {
  const struct {
    int Width, Height, Count;
    std::vector<vcl::TRect> Expected;
  } cases[] = {
      // Rows of (width - 8) / 40 icons, the first 8 pixels above the bottom edge.
      {200, 100, 3, {{8, 60, 40, 92}, {48, 60, 80, 92}, {88, 60, 120, 92}}},
      {100, 100, 3, {{8, 60, 40, 92}, {48, 60, 80, 92}, {8, 20, 40, 52}}},
      // Too narrow or too low for a whole icon: one per row, rows above the form clipped
      // away when painted.
      {20, 30, 2, {{8, -10, 40, 22}, {8, -50, 40, -18}}},
      {0, 0, 1, {{8, -40, 40, -8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    vcl::TForm form;
    form.SetBounds(0, 0, c.Width, c.Height);
    std::vector<const vcl::TComponent*> scripts;
    for (int i = 0; i < c.Count; ++i) {
      scripts.push_back(vcl::Create<TWlJavascript>(&form));
      vcl::Create<TWlText>(&form)->SetParent(&form);  // a control: it has no icon
    }
    const std::vector<TWlComponentIcon> icons = WlComponentIcons(form);
    ASSERT_EQ(icons.size(), c.Expected.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
      EXPECT_EQ(icons[i].Component, scripts[i]);
      EXPECT_EQ(icons[i].Bounds, c.Expected[i]) << i;
    }
  }
}

TEST(ComponentIcons, OnlyTheFormItselfShowsIcons) {
  vcl::TForm form;
  form.SetBounds(0, 0, 200, 100);
  vcl::Create<TWlOptimizer>(&form);
  auto* text = vcl::Create<TWlText>(&form);
  text->SetParent(&form);
  EXPECT_EQ(WlComponentIcons(form).size(), 1u);
  EXPECT_TRUE(WlComponentIcons(*text).empty());
}

TEST(ComponentIcons, PaletteImageShowsTheBitmapsColours) {
  // Top-left red, top-right navy, bottom-left lime, the rest white.
  std::string text = "R" + std::string(30, 'W') + "n\n";
  for (int row = 1; row < 31; ++row) text += std::string(32, 'W') + "\n";
  text += "G" + std::string(31, 'W') + "\n";
  const auto bitmap = WlPictureBitmap(WlReadTextPicture(text, "p", false));
  ASSERT_EQ(bitmap->Width(), 32);
  ASSERT_EQ(bitmap->Height(), 32);
  EXPECT_EQ(bitmap->Pixel(0, 0), vcl::clRed);
  EXPECT_EQ(bitmap->Pixel(31, 0), vcl::clNavy);
  EXPECT_EQ(bitmap->Pixel(0, 31), vcl::clLime);
  EXPECT_EQ(bitmap->Pixel(5, 5), vcl::clWhite);

  EXPECT_NE(WlPaletteImage("TWlJavascript"), nullptr);
  EXPECT_EQ(WlPaletteImage("TComponent"), nullptr);
}

}  // namespace
}  // namespace webloom
