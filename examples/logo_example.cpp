// logo_example: draws the home page's logo on a bitmap and writes it as a GIF file.
//
// Usage: logo_example FILE
// examples/images/logo.gif, the picture of examples/home.wlf, is this program's output: the
// two image-map areas of the page's Logo (Docs on the left, Shop on the right, each 100 x 50)
// as labelled tiles, and below them a strip of woven threads, warp over weft and under in
// turn. Written with the package's GIF writer (web-safe colours), replacing FILE whole.
#include <cstdio>
#include <exception>
#include <string>

#include "webloom/server/WlGifMaker.h"
#include "webloom/vcl/graphics/Bitmap.h"
#include "webloom/vcl/graphics/FontEngine.h"

using namespace webloom;

namespace {

constexpr int kWidth = 200, kHeight = 100;
// Web-safe colours (0x00BBGGRR), so that the GIF keeps them exactly.
constexpr vcl::TColor kBlue = 0x00993300, kTeal = 0x00999900, kOrange = 0x000066FF;
constexpr int kThread = 8, kPitch = 12, kStripTop = 56, kStripBottom = 96;

/// A tile of an image-map area with its name centred in white.
void DrawTile(vcl::TCanvas& canvas, const vcl::TRect& tile, vcl::TColor colour,
              const std::string& name) {
  canvas.Brush().Color = colour;
  canvas.FillRect(tile);
  canvas.Brush().Style = vcl::bsClear;
  canvas.TextOut(tile.Left + (tile.Right - tile.Left - canvas.TextWidth(name)) / 2,
                 tile.Top + (tile.Bottom - tile.Top - canvas.TextHeight(name)) / 2, name);
  canvas.Brush().Style = vcl::bsSolid;
}

/// Orange weft threads across, blue warp threads down, each warp crossing over one weft
/// and under the next.
void DrawWeave(vcl::TCanvas& canvas) {
  canvas.Brush().Color = kOrange;
  for (int y = kStripTop; y + kThread <= kStripBottom; y += kPitch)
    canvas.FillRect({0, y, kWidth, y + kThread});
  canvas.Brush().Color = kBlue;
  for (int column = 0, x = 2; x + kThread <= kWidth; ++column, x += kPitch) {
    canvas.FillRect({x, kStripTop - 2, x + kThread, kStripBottom + 2});
    // Where this warp goes under, the weft is drawn again on top of it.
    canvas.Brush().Color = kOrange;
    for (int row = 0, y = kStripTop; y + kThread <= kStripBottom; ++row, y += kPitch)
      if ((row + column) % 2) canvas.FillRect({x, y, x + kThread, y + kThread});
    canvas.Brush().Color = kBlue;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: logo_example FILE\n");
    return 2;
  }
  try {
    vcl::TBitmap logo(kWidth, kHeight);
    vcl::TCanvas& canvas = logo.Canvas();
    canvas.Brush().Color = vcl::clWhite;
    canvas.FillRect({0, 0, kWidth, kHeight});
    canvas.Font().Name = "ARIAL";
    canvas.Font().Height = 18;
    canvas.Font().Style = vcl::fsBold;
    canvas.Font().Color = vcl::clWhite;
    DrawTile(canvas, {1, 1, 99, 49}, kBlue, "Docs");
    DrawTile(canvas, {101, 1, 199, 49}, kTeal, "Shop");
    DrawWeave(canvas);
    WlGifToFile(logo, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "logo_example: %s\n", e.what());
    return 1;
  }
  return 0;
}
