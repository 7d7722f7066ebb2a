// The recording canvas's lines, compared with the expected operation lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "webloom/vcl/graphics/Bitmap.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace vcl {
namespace {

TEST(RecordingCanvas, WritesTheStandardPreviewOfAPage) {
  TRecordingCanvas canvas;
  canvas.BeginPaint("Page1", "TWlPage", 8, 0, 300, 200);
  // A pmNop rectangle is still recorded, with its pen, so the log lists operations and not only
  // visible effects.
  canvas.Pen().Mode = pmNop;
  canvas.Brush().Color = clWhite;
  canvas.FillRect({0, 0, 300, 200});
  canvas.Rectangle(0, 0, 300, 200);
  canvas.Font().Name = "ARIAL";
  canvas.Font().Height = 12;
  canvas.Font().Color = 0x00AAAAAA;
  canvas.TextOut(5, 5, "Page1");
  canvas.Pen().Mode = pmNot;
  canvas.Pen().Style = psDash;
  canvas.Pen().Color = clBlack;
  // The five-point polyline is logged as four line entries, one per segment, each carrying the
  // pen's mode, style, width and colour.
  canvas.Polyline({{0, 0}, {0, 199}, {299, 199}, {299, 0}, {0, 0}});
  canvas.Pen().Mode = pmCopy;
  EXPECT_EQ(canvas.Lines(),
            "paint Page1 TWlPage 8 0 300 200\n"
            "fill 0 0 300 200 brush=00FFFFFF\n"
            "rect 0 0 300 200 pen=nop,solid,1,00000000 brush=00FFFFFF\n"
            "text 5 5 clip=none font=ARIAL,12,00AAAAAA,- brush=00FFFFFF \"Page1\"\n"
            "line 0 0 0 199 pen=not,dash,1,00000000\n"
            "line 0 199 299 199 pen=not,dash,1,00000000\n"
            "line 299 199 299 0 pen=not,dash,1,00000000\n"
            "line 299 0 0 0 pen=not,dash,1,00000000\n");
}

TEST(RecordingCanvas, OneLinePerOperation) {
  TBitmap picture(7, 3);
  struct Case {
    std::function<void(TCanvas&)> draw;
    std::string line;
  };
  // Each case uses a fresh canvas. MoveTo alone logs nothing, and the LineTo case starts from the
  // default pen position 0,0.
  const std::vector<Case> cases = {
      {[](TCanvas& c) { c.MoveTo(-3, 4); }, ""},
      {[](TCanvas& c) { c.LineTo(-3, 4); }, "line 0 0 -3 4 pen=copy,solid,1,00000000\n"},
      {[](TCanvas& c) {
         c.Brush().Style = bsClear;
         c.FillRect({1, 2, 3, 4});
       },
       "fill 1 2 3 4 brush=clear\n"},
      {[](TCanvas& c) {
         // The pen is assigned as colour, width, style, mode, but the line lists it as mode,
         // style, width, colour.
         c.Pen() = {clRed, 2, psInsideFrame, pmXor};
         c.Brush().Style = bsClear;
         c.Ellipse(2, 2, 14, 14);
       },
       "ellipse 2 2 14 14 pen=xor,insideframe,2,000000FF brush=clear\n"},
      {[](TCanvas& c) {
         c.Pen().Style = psDot;
         // clNone is written as its raw value in the brush field rather than as "clear".
         c.Brush().Color = clNone;
         c.Rectangle(1, 2, 3, 4);
       },
       "rect 1 2 3 4 pen=copy,dot,1,00000000 brush=1FFFFFFF\n"},
      {[](TCanvas& c) {
         c.Pen().Style = psClear;
         c.Font() = {"COURIER NEW", 16, clBlack, fsBold | fsItalic | fsUnderline | fsStrikeOut};
         // On text lines the clip rectangle is written out and the pen is left out. The quote,
         // backslash, tab and byte 0xE9 in the string are escaped.
         c.TextRect({0, 14, 50, 36}, 2, 15, "say \"hi\"\\\t\xE9");
       },
       "text 2 15 clip=0,14,50,36 font=COURIER NEW,16,00000000,BIUS brush=00FFFFFF "
       "\"say \\\"hi\\\"\\\\\\x09\\xE9\"\n"},
      {[&picture](TCanvas& c) { c.Draw(5, 6, picture); }, "draw 5 6 12 9 bitmap=7x3\n"},
      {[&picture](TCanvas& c) {
         c.StretchDraw({0, 0, 200, 100}, picture);
       },
       "draw 0 0 200 100 bitmap=7x3\n"},
  };
  for (const Case& c : cases) {
    TRecordingCanvas canvas;
    c.draw(canvas);
    EXPECT_EQ(canvas.Lines(), c.line);
  }
}

TEST(RecordingCanvas, MeasuresLikeTheBitmapCanvas) {
  TRecordingCanvas recording;
  TBitmap bitmap(1, 1);
  // Both canvases get the same font so the recorder's measurements can be checked against the
  // bitmap canvas.
  for (TCanvas* canvas :
       {static_cast<TCanvas*>(&recording), static_cast<TCanvas*>(&bitmap.Canvas())}) {
    canvas->Font().Name = "ARIAL";
    canvas->Font().Height = 18;
  }
  const int width = bitmap.Canvas().TextWidth("Hello");
  EXPECT_EQ(recording.TextWidth("Hello"), width);
  // Each measurement also appends a measure line with the text, font, width and height; the height
  // here equals the font height 18.
  EXPECT_EQ(recording.TextHeight("HelloW"), 18);
  EXPECT_EQ(recording.Lines(),
            "measure \"Hello\" font=ARIAL,18,00000000,- width=" + std::to_string(width) +
                " height=18\n"
                "measure \"HelloW\" font=ARIAL,18,00000000,- width=" +
                std::to_string(bitmap.Canvas().TextWidth("HelloW")) + " height=18\n");
  // The pen ends after the text, as on a bitmap.
  recording.TextOut(3, 4, "Hello");
  EXPECT_EQ(recording.PenPos(), (TPoint{3 + width, 4}));
}

}  // namespace
}  // namespace vcl
