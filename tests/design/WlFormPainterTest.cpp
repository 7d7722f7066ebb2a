// Painting whole forms: order, offsets, clipping, pixels and the PNG picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/PreviewTestSupport.h"
#include "support/TempDir.h"
#include "webloom/content/WlImage.h"
#include "webloom/content/WlImageMap.h"
#include "webloom/core/WlPanel.h"
#include "webloom/design/WlBasePreview.h"
#include "webloom/design/WlComponentIcons.h"
#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlRadioButton.h"
#include "webloom/package/WlClassList.h"
#include "webloom/scripts/WlJavascript.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/FormReader.h"

namespace webloom {

using wltest::PreviewOps;
using wltest::ReadPng;
using wltest::TPngPicture;
namespace {

/// The paint lines of the canvas, without the operations.
std::vector<std::string> PaintLines(const vcl::TRecordingCanvas& canvas) {
  std::vector<std::string> lines;
  std::istringstream in(canvas.Lines());
  for (std::string line; std::getline(in, line);)
    if (line.rfind("paint ", 0) == 0) lines.push_back(line);
  return lines;
}

/// A form with a panel holding an image with an area, a panel child reaching past the
/// panel, and a check box on the form after the panel.
struct SmallForm {
  vcl::TForm form;
  TWlPanel* panel = vcl::Create<TWlPanel>(&form);
  TWlImage* image = vcl::Create<TWlImage>(&form);
  TWlImageMap* area = vcl::Create<TWlImageMap>(&form);
  TWlPanel* inner = vcl::Create<TWlPanel>(&form);
  TWlCheckBox* box = vcl::Create<TWlCheckBox>(&form);

  SmallForm() {
    form.SetBounds(0, 0, 200, 150);
    panel->SetName("Outer");
    panel->SetBounds(10, 20, 100, 80);
    panel->SetBackGroundColor(vcl::clNavy);
    panel->SetParent(&form);
    image->SetName("Pic");
    image->SetBounds(5, 5, 60, 40);
    image->SetParent(panel);
    area->SetName("Spot");
    area->SetBounds(3, 4, 50, 25);
    area->SetParent(image);
    inner->SetName("Inner");
    inner->SetBounds(70, 50, 60, 60);
    inner->SetParent(panel);
    box->SetName("Tick");
    box->SetBounds(150, 10, 20, 20);
    box->SetChecked(true);
    box->SetParent(&form);
  }
};

TEST(FormPainter, PaintsInZOrderChildrenAfterParentAtFormPlaces) {
  SmallForm f;
  vcl::TRecordingCanvas canvas;
  TWlFormPainter(canvas).PaintTree(f.form);
  EXPECT_EQ(PaintLines(canvas), (std::vector<std::string>{
                                    "paint  TForm 0 0 200 150",
                                    "paint Outer TWlPanel 10 20 100 80",
                                    "paint Pic TWlImage 15 25 60 40",
                                    "paint Spot TWlImageMap 18 29 50 25",
                                    "paint Inner TWlPanel 80 70 60 60",
                                    "paint Tick TWlCheckBox 150 10 20 20",
                                }));
}

TEST(FormPainter, VisibleRectsAreClippedToEveryParent) {
  SmallForm f;
  EXPECT_EQ(WlVisibleRect(*f.inner), (vcl::TRect{80, 70, 110, 100}));
  EXPECT_EQ(WlVisibleRect(*f.area), (vcl::TRect{18, 29, 68, 54}));
  f.inner->SetLeft(150);  // wholly outside the panel
  EXPECT_EQ(WlVisibleRect(*f.inner).Right, WlVisibleRect(*f.inner).Left);
}

TEST(FormPainter, PixelsShowColoursClippingAndMarks) {
  SmallForm f;
  const auto bitmap = WlPaintBitmap(f.form);
  ASSERT_EQ(bitmap->Width(), 200);
  EXPECT_EQ(bitmap->Pixel(1, 1), vcl::clSilver);  // the form
  EXPECT_EQ(bitmap->Pixel(12, 60), vcl::clNavy);  // inside the panel, past its name
  // The image is transparent: it shows the panel's colour; the inner panel is cut off
  // at the outer panel's right and bottom edges.
  EXPECT_EQ(bitmap->Pixel(40, 60), vcl::clNavy);
  EXPECT_EQ(bitmap->Pixel(105, 95), vcl::clNavy);
  EXPECT_EQ(bitmap->Pixel(115, 95), vcl::clSilver);
  EXPECT_EQ(bitmap->Pixel(105, 105), vcl::clSilver);
  // The outline inverts the panel's navy along its left edge, at the top-left corner.
  EXPECT_EQ(bitmap->Pixel(10, 20), static_cast<vcl::TColor>(~vcl::clNavy & 0xFFFFFF));
  // The area's dashed frame starts black at its corner on the image.
  EXPECT_EQ(bitmap->Pixel(18, 29), vcl::clBlack);
  // The tick of the check box: black inside its white box.
  EXPECT_EQ(bitmap->Pixel(150 + 7, 10 + 9), vcl::clBlack);
  EXPECT_EQ(bitmap->Pixel(150 + 12, 10 + 12), vcl::clWhite);
}

TEST(FormPainter, RadioDotIsBlackAndUncheckedCentreWhite) {
  vcl::TForm form;
  form.SetBounds(0, 0, 60, 30);
  auto* on = vcl::Create<TWlRadioButton>(&form);
  on->SetBounds(1, 1, 20, 20);
  on->SetChecked(true);
  on->SetParent(&form);
  auto* off = vcl::Create<TWlRadioButton>(&form);
  off->SetBounds(31, 1, 20, 20);
  off->SetParent(&form);
  const auto bitmap = WlPaintBitmap(form);
  EXPECT_EQ(bitmap->Pixel(1 + 8, 1 + 8), vcl::clBlack);
  EXPECT_EQ(bitmap->Pixel(31 + 8, 1 + 8), vcl::clWhite);
}

TEST(FormPainter, OutlineDrawnTwiceRestoresThePixels) {
  vcl::TBitmap bitmap(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) bitmap.SetPixel(x, y, static_cast<vcl::TColor>(x * 5 + y * 700));
  vcl::TBitmap before;
  before.Assign(bitmap);
  vcl::TForm control;
  control.SetBounds(0, 0, 40, 30);
  PaintOutline(bitmap.Canvas(), control);
  EXPECT_NE(bitmap.Pixel(0, 0), before.Pixel(0, 0));
  EXPECT_EQ(bitmap.Pixel(0, 0), static_cast<vcl::TColor>(~before.Pixel(0, 0) & 0xFFFFFF));
  PaintOutline(bitmap.Canvas(), control);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(bitmap.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
}

TEST(FormPainter, HomeFormBecomesAPngWithItsColours) {
  const auto form = vcl::LoadForm(WL_SOURCE_DIR "/examples/home.wlf", WlClassList());
  const auto bitmap = WlPaintBitmap(*form);
  wltest::TempDir dir;
  const std::string path = dir / "home.png";
  std::ofstream(path, std::ios::binary) << WlEncodePng(*bitmap);
  const TPngPicture picture = ReadPng(path);
  ASSERT_EQ(picture.Width, 660);
  ASSERT_EQ(picture.Height, 640);
  EXPECT_EQ(picture.Pixel(650, 630), static_cast<std::uint32_t>(vcl::clSilver));  // the form
  EXPECT_EQ(picture.Pixel(3, 300), static_cast<std::uint32_t>(vcl::clWhite));     // the page
  EXPECT_EQ(picture.Pixel(600, 60), static_cast<std::uint32_t>(vcl::clNavy));     // the header
  for (int y = 0; y < 640; y += 37)
    for (int x = 0; x < 660; x += 41) ASSERT_EQ(picture.Pixel(x, y), bitmap->Pixel(x, y));
}

/// A form of 100 x 60 with a script, an optimizer and a plain component the package carries
/// no bitmap for: two icons in the bottom row, the third in the row above, half cut off.
struct IconForm {
  vcl::TForm form;
  TWlJavascript* script = vcl::Create<TWlJavascript>(&form);
  TWlOptimizer* styles = vcl::Create<TWlOptimizer>(&form);
  vcl::TComponent* other = vcl::Create<vcl::TComponent>(&form);

  IconForm() {
    form.SetBounds(0, 0, 100, 60);
    script->SetName("Script1");
    styles->SetName("Styles");
    other->SetName("Other");
  }
};

TEST(FormPainter, NonVisualComponentsAreDrawnAsIconsAfterEveryControl) {
  IconForm f;
  auto* back = vcl::Create<TWlPanel>(&f.form);
  back->SetName("Back");
  back->SetBounds(0, 0, 100, 60);
  back->SetParent(&f.form);
  vcl::TRecordingCanvas canvas;
  TWlFormPainter(canvas).PaintDesign(f.form);
  const std::string& ops = canvas.Lines();
  const std::string icons = ops.substr(ops.find("paint Script1"));
  EXPECT_EQ(icons,
            "paint Script1 TWlJavascript 8 20 32 32\n"
            "draw 0 0 32 32 bitmap=32x32\n"
            "paint Styles TWlOptimizer 48 20 32 32\n"
            "draw 0 0 32 32 bitmap=32x32\n"
            "paint Other TComponent 8 -20 32 32\n"
            "rect 0 0 32 32 pen=copy,solid,1,00000000 brush=00FFFFFF\n");
  EXPECT_EQ(ops.find("paint Back TWlPanel"), ops.find("\npaint ") + 1);  // controls first

  // Only the form shows them; painting the controls alone draws none.
  vcl::TRecordingCanvas panelOnly;
  TWlFormPainter(panelOnly).PaintDesign(*back);
  vcl::TRecordingCanvas treeOnly;
  TWlFormPainter(treeOnly).PaintTree(f.form);
  EXPECT_EQ(panelOnly.Lines().find("draw "), std::string::npos);
  EXPECT_EQ(treeOnly.Lines().find("draw "), std::string::npos);
}

TEST(FormPainter, IconPixelsAreThePaletteBitmapsClippedToTheForm) {
  IconForm f;
  const auto bitmap = WlPaintDesignBitmap(f.form);
  const auto script = WlPaletteImage("TWlJavascript");
  const auto styles = WlPaletteImage("TWlOptimizer");
  ASSERT_TRUE(script && styles);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(bitmap->Pixel(8 + x, 20 + y), script->Pixel(x, y)) << x << "," << y;
      ASSERT_EQ(bitmap->Pixel(48 + x, 20 + y), styles->Pixel(x, y)) << x << "," << y;
    }
  // The third icon's lower part shows in the top rows: white inside, its frame black at the
  // left and bottom, and the form's silver beside it.
  EXPECT_EQ(bitmap->Pixel(8 + 5, 5), vcl::clWhite);
  EXPECT_EQ(bitmap->Pixel(8, 5), vcl::clBlack);
  EXPECT_EQ(bitmap->Pixel(8 + 5, 11), vcl::clBlack);
  EXPECT_EQ(bitmap->Pixel(8 + 5, 12), vcl::clSilver);
  EXPECT_EQ(bitmap->Pixel(4, 30), vcl::clSilver);
  // Without the designer's icons the form is silver there.
  EXPECT_EQ(WlPaintBitmap(f.form)->Pixel(8 + 16, 20 + 16), vcl::clSilver);
}

// Places and sizes at the ends of the 32-bit range (all accepted by the reader) are summed
// in 64 bits and saturated: nothing overflows (the sanitizer build checks), and a child
// far to the right is painted far to the right, not wrapped round to a negative place.
// (A visible element keeps its place at 1 or more inside its parent, so T sits at 11.)
TEST(FormPainter, ExtremePlacesAndSizesSaturateInsteadOfWrapping) {
  const std::string text =
      "object F: TForm\n"
      "  Width = -2147483648\n"
      "  Height = -2147483648\n"
      "  object P: TWlPanel\n"
      "    Left = 10\n    Top = 10\n    Width = 2147483647\n    Height = 2147483647\n"
      "    object T: TWlText\n"
      "      Left = 2147483647\n      Top = -2147483648\n"
      "      Width = 2147483647\n      Height = -2147483648\n"
      "    end\n"
      "    object I: TWlCheckBox\n"
      "      Left = -2147483648\n      Top = 2147483647\n"
      "      Width = -2147483648\n      Height = -2147483648\n"
      "    end\n"
      "    object B: TWlSubmitButton\n"
      "      Left = 1\n      Top = 1\n      Width = -2147483648\n      Height = -2147483648\n"
      "    end\n"
      "    object Pic: TWlImage\n"
      "      Left = 2147483647\n      Top = 2147483647\n      Width = 5\n      Height = 5\n"
      "      object M: TWlImageMap\n"
      "        Left = 2147483647\n        Top = -2147483648\n"
      "        Width = -2147483648\n        Height = -2147483648\n"
      "      end\n"
      "    end\n"
      "  end\n"
      "  object S: TWlJavascript\n"
      "  end\n"
      "end\n";
  const auto form = vcl::ReadForm(text, WlClassList(), "extreme.wlf");
  vcl::TRecordingCanvas canvas;
  TWlFormPainter(canvas).PaintDesign(*form);
  EXPECT_EQ(PaintLines(canvas), (std::vector<std::string>{
                                    "paint F TForm 0 0 -2147483648 -2147483648",
                                    "paint P TWlPanel 10 10 2147483647 2147483647",
                                    "paint T TWlText 2147483647 11 2147483647 -2147483648",
                                    "paint I TWlCheckBox 11 2147483647 -2147483648 -2147483648",
                                    "paint B TWlSubmitButton 11 11 -2147483648 -2147483648",
                                    "paint Pic TWlImage 2147483647 2147483647 5 5",
                                    "paint M TWlImageMap 2147483647 9 -2147483648 -2147483648",
                                    "paint S TWlJavascript 8 -2147483648 32 32",
                                }));
  // The outlines end at the most negative place instead of wrapping past it.
  EXPECT_NE(canvas.Lines().find("line 0 0 0 -2147483648 "), std::string::npos);
  EXPECT_EQ(canvas.Lines().find("line 0 2147483647 "), std::string::npos);
  const vcl::TRect visible = WlVisibleRect(*dynamic_cast<vcl::TControl*>(form->FindComponent("T")));
  EXPECT_GE(visible.Left, 0);
  EXPECT_LE(visible.Left, visible.Right);
  // A picture of the panel alone (its own size is refused as too large: paint a small form
  // holding a child of the extreme size instead).
  const auto small = vcl::ReadForm(
      "object F: TForm\n  Width = 40\n  Height = 30\n"
      "  object P: TWlPanel\n    Left = 10\n    Top = 10\n"
      "    Width = 2147483647\n    Height = 2147483647\n"
      "    object T: TWlText\n      Left = 2147483647\n      Top = -2147483648\n"
      "      Width = 2147483647\n      Height = 2147483647\n    end\n"
      "  end\nend\n",
      WlClassList(), "small.wlf");
  const auto bitmap = WlPaintDesignBitmap(*small);
  EXPECT_EQ(bitmap->Pixel(5, 5), vcl::clSilver);
  EXPECT_EQ(bitmap->Pixel(35, 25), vcl::clWhite);  // the panel, the text wholly outside it
}

TEST(FormPainter, EmptyPictureIsRefusedWithAClearError) {
  vcl::TBitmap empty(0, 10);
  EXPECT_THROW(
      {
        try {
          WlEncodePng(empty);
        } catch (const vcl::EInvalidGraphic& error) {
          EXPECT_NE(std::string(error.what()).find("0 x 10"), std::string::npos);
          throw;
        }
      },
      vcl::EInvalidGraphic);
}

}  // namespace
}  // namespace webloom
