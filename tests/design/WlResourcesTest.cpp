// WlResourcesTest: the package carries every palette bitmap and the icon in the stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BitmapHeaders.h"
#include "webloom/design/WlResources.h"

namespace {

using namespace webloom;

// The names are gathered in the order WlPaletteBitmaps yields them and compared with expected as a
// whole, so the table must keep exactly these 25 entries in this alphabetical order. An empty
// string from PaletteFormFault counts as no fault in the headers ReadBmpHeaders takes from each
// bitmap's bytes.
TEST(WlResources, CarriesTheNamedBitmapsEach32By32In16ColoursUncompressed) {
  const std::vector<std::string> expected = {
      "TWLCGI",          "TWLCHECKBOX",    "TWLDBIMAGE",
      "TWLDBPANEL",      "TWLDBTABLE",     "TWLDBTEXT",
      "TWLDROPDOWNLIST", "TWLIMAGE",       "TWLIMAGEMAP",
      "TWLINPUTFORM",    "TWLJAVAAPPLET",  "TWLJAVASCRIPT",
      "TWLLISTBOX",      "TWLOPTIMIZER",   "TWLPAGE",
      "TWLPANEL",        "TWLRADIOBUTTON", "TWLSTANDARDCOMPONENT",
      "TWLSUBMITBUTTON", "TWLTABLE",       "TWLTEMPLATE",
      "TWLTEXT",         "TWLTEXTAREA",    "TWLTEXTINPUTFIELD",
      "TWLVCLWRAPPER"};
  std::vector<std::string> names;
  for (const TWlResource& bitmap : WlPaletteBitmaps()) {
    names.emplace_back(bitmap.Name);
    // Pushed before the check so that a fault report names the bitmap it came from.
    SCOPED_TRACE(names.back());
    EXPECT_EQ(PaletteFormFault(ReadBmpHeaders(bitmap.Data)), "");
  }
  EXPECT_EQ(names, expected);
}

// The lookup ignores case but not length: "TWlPag" and "TWLPAGEX" find nothing, and neither does a
// class with no bitmap.
TEST(WlResources, FindsABitmapUnderTheUpperCaseClassName) {
  struct Case {
    std::string ClassName;
    std::string Resource;  // empty: none found
  };
  const Case cases[] = {{"TWlPage", "TWLPAGE"},
                        {"TWLPAGE", "TWLPAGE"},
                        {"twldropdownlist", "TWLDROPDOWNLIST"},
                        {"TWlTable", "TWLTABLE"},
                        {"TWlLink", ""},
                        {"TWlPag", ""},
                        {"", ""},
                        {"TWLPAGEX", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ClassName);
    const std::string_view found = WlFindPaletteBitmap(c.ClassName);
    std::string_view want;
    for (const TWlResource& bitmap : WlPaletteBitmaps())
      if (bitmap.Name == c.Resource) want = bitmap.Data;
    EXPECT_EQ(found.empty(), c.Resource.empty());
    // Comparing data pointers requires the found view to point into the table's own bytes. For a
    // name with no bitmap, want stays a default string_view with a null data pointer, so found
    // must be null as well.
    EXPECT_EQ(found.data(), want.data());
  }
}

TEST(WlResources, TheIconIsA16ColourIconWithTransparentCorners) {
  const TWlResource icon = WlPackageIcon();
  const BitmapHeaders headers = ReadIcoHeaders(icon.Data);
  ASSERT_EQ(PaletteFormFault(headers), "");
  // The round emblem leaves the corners transparent and the centre opaque.
  const std::size_t mask = headers.PixelOffset + 512;
  // The top bit of the first mask byte is the leftmost pixel of the bottom row (rows are stored
  // bottom up). When set, that pixel is transparent.
  EXPECT_EQ(static_cast<unsigned char>(icon.Data[mask]) & 0x80, 0x80);
  // 16 * 4 + 2 lands on mask row 16, byte 2, which covers pixels 16 to 23 near the middle; all
  // eight must be opaque.
  EXPECT_EQ(static_cast<unsigned char>(icon.Data[mask + 16 * 4 + 2]), 0x00);
}

}  // namespace
