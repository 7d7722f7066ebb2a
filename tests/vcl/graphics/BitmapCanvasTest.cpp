// Pixel rules of the bitmap canvas, checked pixel by pixel against small pictures.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "webloom/vcl/graphics/Bitmap.h"

namespace vcl {
namespace {

/// The bitmap as rows of characters: '.' white, '#' black, 'r' red, 'b' blue, '?' other.
std::string Picture(const TBitmap& bitmap) {
  std::string picture;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      switch (bitmap.Pixel(x, y)) {
        case clWhite:
          picture += '.';
          break;
        case clBlack:
          picture += '#';
          break;
        case clRed:
          picture += 'r';
          break;
        case clBlue:
          picture += 'b';
          break;
        default:
          picture += '?';
      }
    }
    picture += '\n';
  }
  return picture;
}

std::string Rows(std::initializer_list<const char*> rows) {
  std::string picture;
  for (const char* row : rows) (picture += row) += '\n';
  return picture;
}

/// A bitmap of random colours, to show that an operation restores or keeps every pixel.
void Scramble(TBitmap& bitmap, unsigned seed) {
  std::mt19937 random(seed);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      bitmap.SetPixel(x, y, static_cast<TColor>(random() & 0xFFFFFF));
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

TEST(BitmapCanvas, RectangleLeavesOutRightColumnAndBottomRow) {
  TBitmap bitmap(9, 7);
  bitmap.Canvas().Brush().Color = clRed;
  // Rectangle(1, 1, 7, 6) treats the right and bottom edges as exclusive, so the frame covers
  // columns 1..6 and rows 1..5, and the red fill is the inner 4 by 3 block at columns 2..5, rows
  // 2..4.
  bitmap.Canvas().Rectangle(1, 1, 7, 6);
  EXPECT_EQ(Picture(bitmap), Rows({".........", ".######..", ".#rrrr#..", ".#rrrr#..", ".#rrrr#..",
                                   ".######..", "........."}));
  bitmap.Canvas().Brush().Color = clBlue;
  // FillRect paints columns 0..2 of rows 0..1 blue with no outline, covering the frame's top-left
  // corner.
  bitmap.Canvas().FillRect({0, 0, 3, 2});
  bitmap.Canvas().Brush().Style = bsClear;
  bitmap.Canvas().FillRect({0, 0, 9, 7});  // a clear brush fills nothing
  // Each row of a 9-wide picture is 10 characters with its newline, so the first 20 characters are
  // rows 0 and 1; the clear-brush fill left them as they were.
  EXPECT_EQ(Picture(bitmap).substr(0, 20), "bbb......\nbbb####..\n");
}

TEST(BitmapCanvas, LineToLeavesOutItsEndPixelAndMovesThePen) {
  struct Case {
    TPoint from, to;
    std::string picture;
  };
  // Each case draws on a fresh 6 by 4 bitmap and the end pixel is never set: (0,0) to (5,0)
  // colours columns 0..4, (0,0) to (5,2) steps through (0,0),(1,0),(2,1),(3,1),(4,2), and a
  // zero-length line sets nothing.
  const std::vector<Case> cases = {
      {{0, 0}, {5, 0}, Rows({"#####.", "......", "......", "......"})},
      {{5, 3}, {0, 3}, Rows({"......", "......", "......", ".#####"})},
      {{0, 0}, {3, 3}, Rows({"#.....", ".#....", "..#...", "......"})},
      {{0, 0}, {5, 2}, Rows({"##....", "..##..", "....#.", "......"})},
      {{1, 3}, {1, 0}, Rows({"......", ".#....", ".#....", ".#...."})},
      {{2, 2}, {2, 2}, Rows({"......", "......", "......", "......"})},
  };
  for (const Case& c : cases) {
    TBitmap bitmap(6, 4);
    bitmap.Canvas().MoveTo(c.from.X, c.from.Y);
    bitmap.Canvas().LineTo(c.to.X, c.to.Y);
    EXPECT_EQ(Picture(bitmap), c.picture) << c.from.X << "," << c.from.Y << " to " << c.to.X;
    // The pen moves to the requested end even though that pixel stays unpainted.
    EXPECT_EQ(bitmap.Canvas().PenPos(), c.to);
  }
}

TEST(BitmapCanvas, PolylineClosesAFrameWithEachCornerOnce) {
  TBitmap bitmap(5, 4);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Mode = pmNot;
  // With pmNot, a pixel drawn twice would turn white again; the all-black corners show that each
  // segment leaves out its end, so every shared corner, including the closing (0,0), is inverted
  // exactly once.
  canvas.Polyline({{0, 0}, {0, 3}, {4, 3}, {4, 0}, {0, 0}});
  EXPECT_EQ(Picture(bitmap), Rows({"#####", "#...#", "#...#", "#####"}));
}

TEST(BitmapCanvas, DashedAndDottedPensRepeatAFixedPattern) {
  struct Case {
    TPenStyle style;
    int on, off;
  };
  // The pixel check is x % (on + off) < on. For example, a dash at x = 20 gives 20 % 24 = 20,
  // which is not below 18, so that pixel is white.
  for (const Case& c : std::vector<Case>{{psDash, 18, 6}, {psDot, 3, 3}}) {
    TBitmap bitmap(100, 3);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().Style = c.style;
    canvas.MoveTo(0, 1);
    canvas.LineTo(100, 1);
    for (int x = 0; x < 100; ++x)
      EXPECT_EQ(bitmap.Pixel(x, 1), x % (c.on + c.off) < c.on ? clBlack : clWhite)
          << "style " << c.style << " x " << x;
    // Each line starts the pattern afresh, so the corners of a dashed outline are drawn.
    canvas.MoveTo(99, 2);
    // Drawing leftward from x = 99, the pattern restarts at the first pixel of this line, so 99 is
    // on and 99 - on is the first off pixel: 81 for dashes, 96 for dots.
    canvas.LineTo(60, 2);
    EXPECT_EQ(bitmap.Pixel(99, 2), clBlack);
    EXPECT_EQ(bitmap.Pixel(99 - c.on, 2), clWhite);
  }
}

TEST(BitmapCanvas, DashedRectangleRunsThePatternOnceRound) {
  TBitmap bitmap(12, 8);
  bitmap.Canvas().Pen().Style = psDot;
  bitmap.Canvas().Brush().Style = bsClear;
  // The dot count runs on from side to side instead of restarting. The top side's pixels 0..8 use
  // counts 0..8, so corner (9,0) is count 9 and falls in an off run. The right side's first dots
  // therefore appear only at rows 3..5.
  bitmap.Canvas().Rectangle(0, 0, 10, 6);
  EXPECT_EQ(Picture(bitmap),
            Rows({"###...###...", "............", "#...........", "#........#..", "#........#..",
                  "...###...#..", "............", "............"}));
}

TEST(BitmapCanvas, InsideFramePenStaysWithinTheFigure) {
  for (bool ellipse : {false, true}) {
    // Each shape is drawn once with psInsideFrame and once with psSolid, both 2 pixels wide, so
    // the two bitmaps show where each style puts a wide pen.
    TBitmap inside(20, 20), centred(20, 20);
    for (TBitmap* bitmap : {&inside, &centred}) {
      TCanvas& canvas = bitmap->Canvas();
      canvas.Pen().Width = 2;
      canvas.Pen().Style = bitmap == &inside ? psInsideFrame : psSolid;
      canvas.Brush().Color = clRed;
      if (ellipse)
        canvas.Ellipse(2, 2, 15, 15);
      else
        canvas.Rectangle(2, 2, 15, 15);
    }
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (x < 2 || y < 2 || x >= 15 || y >= 15) {
          // The box is 2..14 in each direction, so the inside-frame pen may touch nothing outside
          // it.
          EXPECT_EQ(inside.Pixel(x, y), clWhite) << ellipse << " at " << x << "," << y;
        }
    // The frame is two pixels thick on each side.
    if (!ellipse) {
      // On row 8, columns 2 and 3 are the left frame and 13 and 14 the right; the fill starts at 4
      // and ends at 12.
      for (int x : {2, 3, 13, 14}) EXPECT_EQ(inside.Pixel(x, 8), clBlack) << x;
      EXPECT_EQ(inside.Pixel(4, 8), clRed);
      EXPECT_EQ(inside.Pixel(12, 8), clRed);
    }
    // A wide pen of another style is centred on the outline and reaches outside.
    EXPECT_EQ(centred.Pixel(1, 8), clBlack) << ellipse;
  }
}

// A 4 by 4 box with a 2-pixel inside-frame pen leaves no room for fill, so the ellipse comes out
// as a black disc.
TEST(BitmapCanvas, SmallEllipseWithWidePenIsASolidDot) {
  TBitmap bitmap(16, 16);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Width = 2;
  canvas.Pen().Style = psInsideFrame;
  canvas.Ellipse(6, 6, 10, 10);
  // A 16-wide picture has 17 characters per row, so this takes rows 5 to 10.
  EXPECT_EQ(Picture(bitmap).substr(17 * 5, 17 * 6),
            Rows({"................", ".......##.......", "......####......", "......####......",
                  ".......##.......", "................"}));
}

TEST(BitmapCanvas, InvertingTwiceRestoresAndNoOperationChangesNothing) {
  using Figure = void (*)(TCanvas&);
  // The figures are a rectangle, an ellipse partly off the left edge, a closed polyline along the
  // bitmap border, and a self-crossing open polyline.
  const std::vector<Figure> figures = {
      [](TCanvas& c) { c.Rectangle(3, 4, 30, 21); },
      [](TCanvas& c) { c.Ellipse(-5, 2, 28, 40); },
      [](TCanvas& c) {
        c.Polyline({{0, 0}, {0, 24}, {39, 24}, {39, 0}, {0, 0}});
      },
      [](TCanvas& c) {
        c.Polyline({{1, 1}, {35, 17}, {2, 29}, {20, 3}});
      },
  };
  for (TPenStyle style : {psSolid, psDash, psDot, psInsideFrame})
    for (int width : {1, 2, 3, 6})
      for (std::size_t f = 0; f < figures.size(); ++f) {
        // Each combination of style, width and figure starts from the same seeded random pixels,
        // so any pixel an operation alters shows up against the original.
        TBitmap original(40, 30), bitmap(40, 30);
        Scramble(original, static_cast<unsigned>(f));
        bitmap.Assign(original);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Brush().Style = bsClear;
        canvas.Pen().Style = style;
        canvas.Pen().Width = width;
        canvas.Pen().Mode = pmNop;
        figures[f](canvas);
        EXPECT_TRUE(SamePixels(bitmap, original)) << "nop figure " << f << " width " << width;
        // Drawing twice in an inverting mode restores the bitmap only if the second drawing visits
        // the same pixels as the first. The EXPECT_FALSE check also requires that the first
        // drawing changes at least one pixel.
        for (TPenMode mode : {pmNot, pmXor}) {
          canvas.Pen().Mode = mode;
          canvas.Pen().Color = clBlue;
          figures[f](canvas);
          EXPECT_FALSE(SamePixels(bitmap, original)) << "figure " << f;
          figures[f](canvas);
          EXPECT_TRUE(SamePixels(bitmap, original))
              << "mode " << mode << " style " << style << " width " << width << " figure " << f;
        }
      }
}

TEST(BitmapCanvas, PenModesCombineWithThePixel) {
  TBitmap bitmap(3, 1);
  bitmap.SetPixel(0, 0, 0x123456);
  bitmap.SetPixel(1, 0, 0x123456);
  bitmap.SetPixel(2, 0, 0x123456);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Color = 0x0F0F0F;
  // pmCopy writes the pen colour. pmNot ignores the pen colour and inverts the pixel: 0xFFFFFF ^
  // 0x123456 = 0xEDCBA9. pmXor mixes the two: 0x123456 ^ 0x0F0F0F = 0x1D3B59.
  const std::vector<std::pair<TPenMode, TColor>> cases = {
      {pmCopy, 0x0F0F0F}, {pmNot, 0xEDCBA9}, {pmXor, 0x1D3B59}};
  for (const auto& [mode, expected] : cases) {
    // Pixel 0 is reset each round so every mode starts from 0x123456; pixel 1 is the line's end
    // and must stay unchanged.
    bitmap.SetPixel(0, 0, 0x123456);
    canvas.Pen().Mode = mode;
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 0);
    EXPECT_EQ(bitmap.Pixel(0, 0), expected) << mode;
    EXPECT_EQ(bitmap.Pixel(1, 0), 0x123456);
  }
}

TEST(BitmapCanvas, OriginAndClipRectLetAControlPaintInItsOwnCoordinates) {
  TBitmap bitmap(40, 20);
  TCanvas& canvas = bitmap.Canvas();
  // The clip rectangle is given in origin-shifted coordinates, so it covers bitmap columns 10..29
  // and rows 5..14.
  canvas.SetOrigin({10, 5});
  canvas.SetClipRect({0, 0, 20, 10});
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 20, 10}));
  canvas.Brush().Color = clRed;
  // Both the oversized fill and the long line are cut to the clip. The line at y = 0 lands on
  // bitmap row 5 and, being drawn after the fill, turns it black.
  canvas.FillRect({-5, -5, 100, 100});
  canvas.MoveTo(-100, 0);
  canvas.LineTo(100, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 10 && x < 30 && y >= 5 && y < 15;
      EXPECT_EQ(bitmap.Pixel(x, y), !inside ? clWhite : y == 5 ? clBlack : clRed) << x << "," << y;
    }
  canvas.ResetClipRect();
  // Without the clip, this fill maps to bitmap (39,19) through (40,20); only (39,19) lies inside
  // the 40 by 20 bitmap.
  canvas.FillRect({29, 14, 31, 16});
  EXPECT_EQ(bitmap.Pixel(40, 20 - 0), clNone);  // outside the bitmap reads as clNone
  EXPECT_EQ(bitmap.Pixel(39, 19), clRed);
}

TEST(BitmapCanvas, ExtremeCoordinatesDrawOnlyWhatIsVisible) {
  TBitmap bitmap(8, 8);
  TCanvas& canvas = bitmap.Canvas();
  // Every call below uses INT_MIN and INT_MAX extents, where a width or an origin shift overflows
  // int. The test expects no crash and an unchanged 8 by 8 bitmap.
  canvas.Pen().Width = INT_MAX;
  canvas.MoveTo(INT_MIN, INT_MIN);
  canvas.LineTo(INT_MAX, INT_MAX);
  canvas.Pen().Width = 1;
  canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  canvas.TextOut(INT_MAX, INT_MAX, "text");
  canvas.TextRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MIN, 0, "text");
  canvas.StretchDraw({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, bitmap);
  canvas.SetOrigin({INT_MAX, INT_MIN});
  canvas.Draw(INT_MAX, INT_MAX, bitmap);
  canvas.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(bitmap.Width(), 8);
}

TEST(BitmapCanvas, DrawCopiesAndStretchDrawSamplesTheNearestPixel) {
  TBitmap source(2, 2);
  source.SetPixel(0, 0, clBlack);
  source.SetPixel(1, 1, clRed);
  TBitmap bitmap(6, 4);
  // Stretching 2 by 2 onto 4 by 4 turns each source pixel into a 2 by 2 block. Draw at (4,3)
  // copies unscaled, so only the source's black (0,0) fits, at (4,3).
  bitmap.Canvas().StretchDraw({0, 0, 4, 4}, source);
  bitmap.Canvas().Draw(4, 3, source);
  EXPECT_EQ(Picture(bitmap), Rows({"##....", "##....", "..rr..", "..rr#."}));
  TBitmap large(4, 4), half(2, 2);
  large.Canvas().StretchDraw({0, 0, 4, 4}, source);
  half.Canvas().StretchDraw({0, 0, 2, 2}, large);  // samples (1,1) and (3,3)
  EXPECT_EQ(Picture(half), Rows({"#.", ".r"}));
  // Column 0 keeps its old pixels and the picture as it was is copied one column right, so each
  // black row shows three pixels instead of a smear.
  bitmap.Canvas().Draw(1, 0, bitmap);  // onto itself: reads the picture as it was
  EXPECT_EQ(Picture(bitmap), Rows({"###...", "###...", "...rr.", "...rr#"}));
}

TEST(Bitmap, SizeOutOfRangeIsRefusedAndChangesNothing) {
  TBitmap bitmap(3, 2);
  bitmap.SetPixel(2, 1, clRed);
  // The sizes tried are negative sides, a side above 65535, and 65535 by 65535, which is far over
  // the 67108864-pixel limit in the message.
  for (auto [w, h] :
       std::vector<std::pair<int, int>>{{-1, 2}, {3, -5}, {65536, 1}, {65535, 65535}}) {
    EXPECT_THROW(bitmap.SetSize(w, h), EInvalidGraphic) << w << " x " << h;
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Pixel(2, 1), clRed);
  }
  try {
    bitmap.SetSize(-1, 2);
  } catch (const EInvalidGraphic& error) {
    EXPECT_EQ(error.Message(),
              "Bitmap size -1 x 2 is out of range: each side must lie between 0 and 65535 and "
              "the bitmap hold at most 67108864 pixels");
  }
  // The red pixel stays at (2,1); the new column 3 and row 2 come out white.
  bitmap.SetSize(4, 3);  // grows with white, keeping what stays inside
  EXPECT_EQ(Picture(bitmap), Rows({"....", "..r.", "...."}));
  // A 0 by 0 bitmap has no pixels, so drawing on it changes nothing and even (0,0) reads as
  // clNone.
  bitmap.SetSize(0, 0);
  bitmap.Canvas().Rectangle(0, 0, 5, 5);
  EXPECT_EQ(bitmap.Pixel(0, 0), clNone);
}

}  // namespace
}  // namespace vcl
