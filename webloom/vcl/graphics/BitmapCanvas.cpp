/*
 * Draws into the owning bitmap's pixel rows. Each operation adds the canvas origin to its
 * coordinates to get 64-bit surface coordinates, clips them to the bitmap and any clip rectangle
 * (Visible), and writes whole row runs. Brush fills and text write colours directly. Pen shapes
 * first collect the pixels they cover in a Mask, so each pixel is touched once, and ApplyPen then
 * combines each of them with the pen colour by the pen mode. Lines follow an exact integer
 * stepping rule in LinePath; ellipses are built row by row from pixel centres.
 */
#include "webloom/vcl/graphics/BitmapCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "webloom/vcl/graphics/Bitmap.h"

namespace vcl {

namespace {

using i64 = std::int64_t;
// Lets Minor form 2 · k · delta without 64-bit overflow.
__extension__ typedef __int128 i128;

/// Whether step k of a one-pixel line in the pen style is drawn.
bool PatternOn(TPenStyle style, i64 k) {
  switch (style) {
    case psDash:
      // A dash is 18 steps on out of every 24 and a dot 3 out of 6. Step 0 is always on, so every
      // pattern starts drawn.
      return k % 24 < 18;
    case psDot:
      return k % 6 < 3;
    default:
      return true;
  }
}

// Rounds towards minus infinity: a = -7, b = 2 divides to -3, which is then lowered to -4. The
// adjustment needs b > 0.
i64 FloorDiv(i128 a, i128 b) {  // b > 0
  i128 q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return static_cast<i64>(q);
}

}  // namespace

/// A rectangle on the bitmap in 64-bit coordinates: [L, R) x [T, B).
struct TBitmapCanvas::Box {
  i64 L = 0, T = 0, R = 0, B = 0;
  // The box is half-open, so L == R or T == B covers no pixel.
  bool Empty() const { return L >= R || T >= B; }
  Box Intersect(const Box& o) const {
    return {std::max(L, o.L), std::max(T, o.T), std::min(R, o.R), std::min(B, o.B)};
  }
  bool Contains(i64 x, i64 y) const { return x >= L && x < R && y >= T && y < B; }
};

/// The pixels one pen operation touches, each recorded once, within a box.
class TBitmapCanvas::Mask {
 public:
  explicit Mask(const Box& box) : FBox(box) {
    // An empty box allocates no bits, so Get must not be called on it; ApplyPen returns before it
    // would.
    if (!box.Empty()) FBits.assign(static_cast<std::size_t>((box.R - box.L) * (box.B - box.T)), 0);
  }
  const Box& Area() const { return FBox; }
  void Set(i64 x, i64 y) {
    // Points outside the box are dropped here, so callers may step past the clip without checking.
    if (FBox.Contains(x, y)) FBits[Index(x, y)] = 1;
  }
  void Span(i64 y, i64 x0, i64 x1) {
    // Spans are [x0, x1) and are clipped to the box; a span entirely outside changes nothing.
    if (y < FBox.T || y >= FBox.B) return;
    x0 = std::max(x0, FBox.L);
    x1 = std::min(x1, FBox.R);
    if (x0 < x1) std::fill_n(FBits.begin() + static_cast<std::ptrdiff_t>(Index(x0, y)), x1 - x0, 1);
  }
  bool Get(i64 x, i64 y) const { return FBits[Index(x, y)] != 0; }

 private:
  std::size_t Index(i64 x, i64 y) const {
    return static_cast<std::size_t>((y - FBox.T) * (FBox.R - FBox.L) + (x - FBox.L));
  }
  Box FBox;
  std::vector<unsigned char> FBits;
};

namespace {

/// A line from (x0, y0) towards (x1, y1) as pixels k = 0 .. Count - 1, its end pixel left out.
/// Both coordinates change monotonically with k.
class LinePath {
 public:
  LinePath(i64 x0, i64 y0, i64 x1, i64 y1) : FX0(x0), FY0(y0) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    // A zero delta takes direction +1, which is harmless because that coordinate then never moves.
    FSx = dx < 0 ? -1 : 1;
    FSy = dy < 0 ? -1 : 1;
    FAdx = dx < 0 ? -dx : dx;
    FAdy = dy < 0 ? -dy : dy;
    // The step count is the longer extent. From (0, 0) to (3, 1) this gives 3 steps: the start and
    // two more, without the end pixel. Equal points give 0.
    FCount = std::max(FAdx, FAdy);
  }
  i64 Count() const { return FCount; }
  bool XMajor() const { return FAdx >= FAdy; }
  // Ties go to x: a 45-degree line steps along x.
  i64 X(i64 k) const { return XMajor() ? FX0 + FSx * k : FX0 + FSx * Minor(k, FAdx); }
  i64 Y(i64 k) const { return XMajor() ? FY0 + FSy * Minor(k, FAdy) : FY0 + FSy * k; }

  /// The steps k whose major coordinate lies within [lo, hi].
  void MajorRange(i64 lo, i64 hi, i64& first, i64& last) const {
    const i64 m0 = XMajor() ? FX0 : FY0, s = XMajor() ? FSx : FSy;
    // Clamps the major coordinate into [lo, hi] by step index. A line starting at x = -5 heading
    // right with lo = 0 gets first = 5.
    first = std::max<i64>(s > 0 ? lo - m0 : m0 - hi, 0);
    last = std::min<i64>(s > 0 ? hi - m0 : m0 - lo, FCount - 1);
  }

  /// The steps k with lo <= Y(k) <= hi; first > last when there are none.
  void RowRange(i64 lo, i64 hi, i64& first, i64& last) const {
    // Binary search for the first k where the predicate holds; it returns FCount when it never
    // holds. This relies on Y being monotonic in k.
    const auto firstWhere = [&](auto holds) {  // holds is false, then true, along k
      i64 a = 0, b = FCount;
      while (a < b) {
        const i64 mid = a + (b - a) / 2;
        if (holds(mid))
          b = mid;
        else
          a = mid + 1;
      }
      return a;
    };
    if (FSy > 0) {
      // Because Y only moves one way, the steps within rows lo .. hi form one contiguous range.
      // last is one below the first step beyond it.
      first = firstWhere([&](i64 k) { return Y(k) >= lo; });
      last = firstWhere([&](i64 k) { return Y(k) > hi; }) - 1;
    } else {
      first = firstWhere([&](i64 k) { return Y(k) <= hi; });
      last = firstWhere([&](i64 k) { return Y(k) < lo; }) - 1;
    }
  }

 private:
  i64 Minor(i64 k, i64 delta) const {
    // Computes round(k · delta / Count), with halves rounding up. For (0, 0) to (3, 1): k = 1
    // gives floor(5 / 6) = 0 and k = 2 gives floor(7 / 6) = 1, so the pixels are (0, 0), (1, 0),
    // (2, 1).
    return FloorDiv(i128{2} * k * delta + FCount, i128{2} * FCount);
  }
  i64 FX0, FY0, FSx = 1, FSy = 1, FAdx = 0, FAdy = 0, FCount = 0;
};

/// The row y's run [x0, x1) of the ellipse inscribed in box, pixel centres inside; x0 >= x1
/// when the row misses it.
void EllipseRow(double l, double t, double r, double b, i64 y, i64& x0, i64& x1) {
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  x0 = x1 = 0;
  if (rx <= 0 || ry <= 0) return;
  const double u = (static_cast<double>(y) + 0.5 - cy) / ry;
  // A row whose centre lies on or beyond the top or bottom of the ellipse gets an empty run.
  if (u <= -1 || u >= 1) return;
  const double half = rx * std::sqrt(1 - u * u);
  // Keeps the pixels whose centre x + 0.5 lies strictly between cx - half and cx + half. For box
  // 0..4, row 1: half ≈ 1.94, giving x0 = floor(-0.44) + 1 = 0 and x1 = ceil(3.44) = 4.
  x0 = static_cast<i64>(std::floor(cx - half - 0.5)) + 1;
  x1 = static_cast<i64>(std::ceil(cx + half - 0.5));
}

}  // namespace

TBitmapCanvas::Box TBitmapCanvas::Visible() const {
  Box box{0, 0, FBitmap.Width(), FBitmap.Height()};
  if (HasClipRect()) {
    const TRect& clip = SurfaceClip();
    // The clip rectangle is already in surface coordinates, so only the bitmap bounds are
    // intersected with it.
    box = box.Intersect({clip.Left, clip.Top, clip.Right, clip.Bottom});
  }
  return box;
}

TBitmapCanvas::Box TBitmapCanvas::ToSurface(i64 left, i64 top, i64 right, i64 bottom) const {
  return {left + Origin().X, top + Origin().Y, right + Origin().X, bottom + Origin().Y};
}

void TBitmapCanvas::Fill(const Box& area, TColor color) {
  const Box box = area.Intersect(Visible());
  if (box.Empty()) return;
  const std::uint32_t rgb = ColorToRGB(color);
  // Fill writes the colour outright; the pen mode plays no part.
  for (i64 y = box.T; y < box.B; ++y)
    std::fill(FBitmap.ScanLine(static_cast<int>(y)) + box.L,
              FBitmap.ScanLine(static_cast<int>(y)) + box.R, rgb);
}

void TBitmapCanvas::ApplyPen(const Mask& mask) {
  const Box& box = mask.Area();
  // pmNop returns here, so its later switch case is never reached.
  if (box.Empty() || Pen().Mode == pmNop) return;
  const std::uint32_t rgb = ColorToRGB(Pen().Color);
  for (i64 y = box.T; y < box.B; ++y) {
    std::uint32_t* row = FBitmap.ScanLine(static_cast<int>(y));
    for (i64 x = box.L; x < box.R; ++x) {
      if (!mask.Get(x, y)) continue;
      std::uint32_t& pixel = row[x];
      switch (Pen().Mode) {
        case pmCopy:
          pixel = rgb;
          break;
        case pmNot:
          // pmNot ignores the pen colour and inverts the 24 colour bits, keeping the top byte
          // zero.
          pixel = ~pixel & 0xFFFFFFu;
          break;
        case pmXor:
          pixel ^= rgb;
          break;
        case pmNop:
          break;
      }
    }
  }
}

void TBitmapCanvas::LineTo(int x, int y) {
  const TPoint from = PenPos();
  MoveTo(x, y);
  if (Pen().Style == psClear) return;
  // A pen of width w covers a w × w square around each path pixel, reaching h left and up and w -
  // h - 1 right and down. For w = 3, h = 1 this is -1 .. +1; for w = 4, h = 2 it is -2 .. +1.
  const i64 w = std::max(1, Pen().Width), h = w / 2;
  const Box ends = ToSurface(from.X, from.Y, x, y);
  // Bounds the squares at both end points, and with them the whole line.
  const Box reach{std::min(ends.L, ends.R) - h, std::min(ends.T, ends.B) - h,
                  std::max(ends.L, ends.R) - h + w, std::max(ends.T, ends.B) - h + w};
  Mask mask(reach.Intersect(Visible()));
  const Box& area = mask.Area();
  if (area.Empty()) return;
  // The path runs from the old pen position to the new one without the end pixel. LineTo to the
  // current position therefore draws nothing, though the pen has already moved.
  const LinePath path(ends.L, ends.T, ends.R, ends.B);
  if (path.Count() == 0) return;
  // Only steps whose major coordinate lies in the visible area are visited, so a long clipped line
  // costs little. The dash pattern counts from the start point, so its phase does not depend on
  // the clip.
  if (w == 1) {
    i64 first, last;
    if (path.XMajor())
      path.MajorRange(area.L, area.R - 1, first, last);
    else
      path.MajorRange(area.T, area.B - 1, first, last);
    for (i64 k = first; k <= last; ++k)
      if (PatternOn(Pen().Style, k)) mask.Set(path.X(k), path.Y(k));
  } else {
    // The w x w squares of the pixels that reach row y join into one run on that row.
    for (i64 y = area.T; y < area.B; ++y) {
      i64 first, last;
      // A square centred at path row Y covers rows Y - h .. Y - h + w - 1, so it reaches row y
      // when Y lies in [y - w + h + 1, y + h]. For w = 3 that is y - 1 .. y + 1.
      path.RowRange(y - w + h + 1, y + h, first, last);
      if (first > last) continue;
      // X is monotonic in k, so the outermost squares on the row belong to the first and last
      // steps.
      const i64 x0 = std::min(path.X(first), path.X(last)),
                x1 = std::max(path.X(first), path.X(last));
      mask.Span(y, x0 - h, x1 - h + w);
    }
  }
  ApplyPen(mask);
}

void TBitmapCanvas::FillRect(const TRect& rect) {
  // A clear brush leaves the rectangle untouched.
  if (Brush().Style == bsClear) return;
  Fill(ToSurface(rect.Left, rect.Top, rect.Right, rect.Bottom), Brush().Color);
}

void TBitmapCanvas::Rectangle(int left, int top, int right, int bottom) {
  // Corners are ordered first, so a rectangle given with swapped corners draws the same.
  Box box = ToSurface(std::min(left, right), std::min(top, bottom), std::max(left, right),
                      std::max(top, bottom));
  if (box.Empty()) return;
  const bool brush = Brush().Style == bsSolid;
  if (Pen().Style == psClear) {
    if (brush) Fill(box, Brush().Color);
    return;
  }
  const i64 w = std::max(1, Pen().Width);
  // psInsideFrame keeps the pen inside the box. Other styles centre it on the outline, which runs
  // through the last column R - 1 and row B - 1. w = 1 gives outer equal to box; w = 3 widens it
  // by 1 on every side.
  const i64 h = Pen().Style == psInsideFrame ? 0 : w / 2;
  const Box outer = Pen().Style == psInsideFrame
                        ? box
                        : Box{box.L - h, box.T - h, box.R - 1 - h + w, box.B - 1 - h + w};
  // The brush fills only inside the frame, so pixels under the frame keep the picture that pmXor
  // or pmNot combine with.
  const Box inner{outer.L + w, outer.T + w, outer.R - w, outer.B - w};
  if (brush && !inner.Empty()) Fill(inner, Brush().Color);

  Mask mask(outer.Intersect(Visible()));
  const Box& area = mask.Area();
  // Patterns apply only to one-pixel pens; wider dashed or dotted pens draw solid. With w = 1,
  // outer equals box, so step covers exactly the frame.
  const bool patterned = w == 1 && (Pen().Style == psDash || Pen().Style == psDot);
  // Position of a frame pixel on the way round from the top-left corner, clockwise.
  const i64 across = box.R - 1 - box.L, down = box.B - 1 - box.T;
  // Counts clockwise along the frame from the top-left corner. For a 4 × 3 box, across = 3 and
  // down = 2: the top-right corner is step 3, the bottom-right 5, the bottom-left 8 and (0, 1) is
  // step 9.
  const auto step = [&](i64 x, i64 y) -> i64 {
    if (y == box.T) return x - box.L;
    if (x == box.R - 1) return across + (y - box.T);
    if (y == box.B - 1) return across + down + (box.R - 1 - x);
    return 2 * across + down + (box.B - 1 - y);
  };
  for (i64 y = area.T; y < area.B; ++y) {
    // Rows that cross the interior get two spans, left and right of it; the other rows get one
    // full span.
    const bool innerRow = !inner.Empty() && y >= inner.T && y < inner.B;
    if (!patterned) {
      if (innerRow) {
        mask.Span(y, outer.L, inner.L);
        mask.Span(y, inner.R, outer.R);
      } else {
        mask.Span(y, outer.L, outer.R);
      }
      continue;
    }
    for (i64 x = area.L; x < area.R; ++x)
      if ((!innerRow || x < inner.L || x >= inner.R) && PatternOn(Pen().Style, step(x, y)))
        mask.Set(x, y);
  }
  ApplyPen(mask);
}

void TBitmapCanvas::Ellipse(int left, int top, int right, int bottom) {
  const Box box = ToSurface(std::min(left, right), std::min(top, bottom), std::max(left, right),
                            std::max(top, bottom));
  if (box.Empty()) return;
  const bool brush = Brush().Style == bsSolid, pen = Pen().Style != psClear;
  // Without a pen, w = 0 makes inner the whole box, so the brush covers the full ellipse.
  const i64 w = pen ? std::max(1, Pen().Width) : 0;
  const i64 h = Pen().Style == psInsideFrame ? 0 : w / 2;
  const Box outer = !pen || Pen().Style == psInsideFrame
                        ? box
                        : Box{box.L - h, box.T - h, box.R - 1 - h + w, box.B - 1 - h + w};
  const Box inner{outer.L + w, outer.T + w, outer.R - w, outer.B - w};
  // An empty box gives the empty run 0 .. 0, so a frame too thick to leave an interior draws as a
  // solid ring.
  const auto row = [](const Box& b, i64 y, i64& x0, i64& x1) {
    if (b.Empty()) {
      x0 = x1 = 0;
      return;
    }
    EllipseRow(static_cast<double>(b.L), static_cast<double>(b.T), static_cast<double>(b.R),
               static_cast<double>(b.B), y, x0, x1);
  };
  const Box visible = Visible();
  if (brush) {
    const Box rows = inner.Intersect(visible);
    for (i64 y = rows.T; y < rows.B; ++y) {
      i64 x0, x1;
      row(inner, y, x0, x1);
      // Fill also clips each run horizontally to the visible area.
      Fill({x0, y, x1, y + 1}, Brush().Color);
    }
  }
  if (!pen) return;
  Mask mask(outer.Intersect(visible));
  const Box& area = mask.Area();
  for (i64 y = area.T; y < area.B; ++y) {
    i64 o0, o1, i0, i1;
    row(outer, y, o0, o1);
    row(inner, y, i0, i1);
    // The ring is the outer run minus the inner run; where the inner row is empty, the whole outer
    // run is drawn.
    if (i0 < i1) {
      mask.Span(y, o0, i0);
      mask.Span(y, i1, o1);
    } else {
      mask.Span(y, o0, o1);
    }
  }
  ApplyPen(mask);
}

void TBitmapCanvas::DrawText(i64 x, i64 y, std::string_view text, const Box& clip) {
  if (clip.Empty()) return;
  const std::uint32_t rgb = ColorToRGB(Font().Color);
  // The position is clamped into int for the font engine. Each run [x0, x1) it reports is clipped
  // to clip and painted in the font colour, whatever the pen mode.
  const int sx = static_cast<int>(std::clamp<i64>(x, INT32_MIN, INT32_MAX));
  const int sy = static_cast<int>(std::clamp<i64>(y, INT32_MIN, INT32_MAX));
  TFontEngine::Instance().Render(Font().Spec(), text, sx, sy, [&](i64 row, i64 x0, i64 x1) {
    if (row < clip.T || row >= clip.B) return;
    x0 = std::max(x0, clip.L);
    x1 = std::min(x1, clip.R);
    if (x0 < x1)
      std::fill(FBitmap.ScanLine(static_cast<int>(row)) + x0,
                FBitmap.ScanLine(static_cast<int>(row)) + x1, rgb);
  });
}

void TBitmapCanvas::TextOut(int x, int y, std::string_view text) {
  const int width = TextWidth(text);
  // The background cell is the text's width and height from (x, y).
  const Box cell = ToSurface(x, y, i64{x} + width, i64{y} + TextHeight(text));
  if (Brush().Style == bsSolid) Fill(cell, Brush().Color);
  DrawText(cell.L, cell.T, text, Visible());
  // The pen moves to the right end of the text on the same y.
  MoveTo(static_cast<int>(std::clamp<i64>(i64{x} + width, INT32_MIN, INT32_MAX)), y);
}

void TBitmapCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text) {
  const Box box = ToSurface(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (Brush().Style == bsSolid) Fill(box, Brush().Color);
  // The text may start outside rect; only its part within rect and the visible area is drawn.
  const Box at = ToSurface(x, y, x, y);
  DrawText(at.L, at.T, text, box.Intersect(Visible()));
}

void TBitmapCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  TBitmap copy;
  const TBitmap* source = &bitmap;
  // Assign copies the pixel vector, so the loop below reads the picture as it was before drawing.
  if (source == &FBitmap) {  // drawing a bitmap on itself reads the picture as it was
    copy.Assign(bitmap);
    source = &copy;
  }
  const Box target = ToSurface(x, y, i64{x} + source->Width(), i64{y} + source->Height());
  const Box box = target.Intersect(Visible());
  if (box.Empty()) return;
  for (i64 row = box.T; row < box.B; ++row)
    std::copy(source->ScanLine(static_cast<int>(row - target.T)) + (box.L - target.L),
              source->ScanLine(static_cast<int>(row - target.T)) + (box.R - target.L),
              FBitmap.ScanLine(static_cast<int>(row)) + box.L);
}

void TBitmapCanvas::StretchDraw(const TRect& rect, const TBitmap& bitmap) {
  TBitmap copy;
  const TBitmap* source = &bitmap;
  if (source == &FBitmap) {
    copy.Assign(bitmap);
    source = &copy;
  }
  const Box target = ToSurface(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const Box box = target.Intersect(Visible());
  // An empty source draws nothing; this also avoids dividing by a zero source size.
  if (box.Empty() || source->Width() == 0 || source->Height() == 0) return;
  const i64 width = target.R - target.L, height = target.B - target.T;
  // Each target pixel samples the source pixel under its centre.
  std::vector<int> columns(static_cast<std::size_t>(box.R - box.L));
  for (i64 x = box.L; x < box.R; ++x)
    columns[static_cast<std::size_t>(x - box.L)] =
        static_cast<int>((2 * (x - target.L) + 1) * source->Width() / (2 * width));
  for (i64 y = box.T; y < box.B; ++y) {
    const std::uint32_t* from = source->ScanLine(
        static_cast<int>((2 * (y - target.T) + 1) * source->Height() / (2 * height)));
    std::uint32_t* to = FBitmap.ScanLine(static_cast<int>(y));
    // Source columns are worked out once and reused on every row.
    for (i64 x = box.L; x < box.R; ++x) to[x] = from[columns[static_cast<std::size_t>(x - box.L)]];
  }
}

}  // namespace vcl
