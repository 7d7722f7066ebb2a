// The previews of every element class, as operation lists on a recording canvas.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/PreviewTestSupport.h"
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

namespace webloom {

using wltest::PreviewOps;
using wltest::ReadPng;
using wltest::TPngPicture;
namespace {

// The frame every text-like preview draws first with the pen its last paint left.
std::string Frame(int w, int h, const char* brush = "1FFFFFFF") {
  // The fill and the rectangle both cover the whole control in local coordinates; the default
  // brush is clNone.
  const std::string size = std::to_string(w) + " " + std::to_string(h);
  return "fill 0 0 " + size + " brush=" + brush + "\nrect 0 0 " + size +
         " pen=copy,solid,1,00000000 brush=" + brush + "\n";
}

// The two-pixel polyline round a box of w x h.
std::string BoxLines(int w, int h) {
  // A 2-pixel solid pen traces (1,1) to (1,h) to (w,h) to (w,1) and back; for example,
  // BoxLines(35, 22) ends at x 35, y 22.
  const std::string pen = " pen=copy,solid,2,00000000\n";
  const std::string W = std::to_string(w), H = std::to_string(h);
  return "line 1 1 1 " + H + pen + "line 1 " + H + " " + W + " " + H + pen + "line " + W + " " + H +
         " " + W + " 1" + pen + "line " + W + " 1 1 1" + pen;
}

// The dashed outline is drawn in not mode with a 1-pixel pen on the last pixel column and row;
// Outline(100, 50) runs to 99 and 49.
std::string Outline(int w, int h) {
  const std::string pen = " pen=not,dash,1,00000000\n";
  const std::string R = std::to_string(w - 1), B = std::to_string(h - 1);
  return "line 0 0 0 " + B + pen + "line 0 " + B + " " + R + " " + B + pen + "line " + R + " " + B +
         " " + R + " 0" + pen + "line " + R + " 0 0 0" + pen;
}

// The standard preview: background, the name in grey, the dashed outline.
std::string Standard(const std::string& name, int w, int h, const std::string& brush) {
  const std::string size = std::to_string(w) + " " + std::to_string(h);
  // The rectangle's pen is in nop mode, so it draws no border, and the name is drawn unclipped at
  // (5, 5).
  return "fill 0 0 " + size + " brush=" + brush + "\nrect 0 0 " + size +
         " pen=nop,solid,1,00000000 brush=" + brush +
         "\ntext 5 5 clip=none font=ARIAL,12,00AAAAAA,- brush=" + brush + " \"" + name + "\"\n" +
         Outline(w, h);
}

// An input class without a preview of its own.
struct PlainInput : TWlCustomInputComponent {};

// Name labels the case in the trace, Make builds a fresh control, and Expected is the exact
// operation list.
struct PreviewCase {
  const char* Name;
  std::function<std::unique_ptr<vcl::TControl>()> Make;
  std::string Expected;
};

template <class T>
std::unique_ptr<T> Sized(int w, int h) {
  auto control = std::make_unique<T>();
  // The control sits at (1, 1), yet all the operations start at 0 0, so previews draw in the
  // control's own coordinates.
  control->SetBounds(1, 1, w, h);
  return control;
}

template <class T>
std::unique_ptr<T> Named(const char* name, int w, int h, vcl::TColor colour) {
  auto element = Sized<T>(w, h);
  element->SetName(name);
  element->SetBackGroundColor(colour);
  return element;
}

// Fields, list boxes and drop-downs use this sans font; text areas use the Courier one.
const std::string kSansText = " font=MS Sans Serif,16,00000000,- brush=00FFFFFF ";
const std::string kCourierText = " font=COURIER NEW,16,00000000,- brush=00FFFFFF ";

TEST(Previews, DrawTheOperationsOfEachClass) {
  const PreviewCase cases[] = {
      {"password shown in clear",
       [] {
         auto f = Sized<TWlTextInputField>(100, 30);
         f->SetSize(5);
         f->SetValue("secret");
         f->SetPassWord(true);
         return f;
       },
       Frame(100, 30) + "fill 0 0 35 22 brush=00FFFFFF\ntext 3 3 clip=0,0,35,22" + kSansText +
           "\"secret\"\n" + BoxLines(35, 22)},
      {"text area with more lines than rows shows its first rows only",
       [] {
         auto a = Sized<TWlTextArea>(60, 40);
         a->SetColumns(3);
         a->SetRows(2);
         a->SetValue(vcl::TStringList({"one", "two", "three"}));
         return a;
       },
       Frame(60, 40) + "fill 0 0 39 38 brush=00FFFFFF\ntext 2 1 clip=0,0,39,38" + kCourierText +
           "\"one\"\ntext 2 15 clip=0,14,39,38" + kCourierText + "\"two\"\n" + BoxLines(39, 38)},
      {"text area with 3 columns, 8 rows and 8 lines shows all 8",
       [] {
         auto a = Sized<TWlTextArea>(60, 130);
         a->SetColumns(3);
         a->SetRows(8);
         a->SetValue(vcl::TStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
         return a;
       },
       [] {
         // Eight rows give 8 × 14 + 10 = 122; line i is drawn at y 14i + 1 and clipped from 14i.
         std::string ops = Frame(60, 130) + "fill 0 0 39 122 brush=00FFFFFF\n";
         for (int i = 0; i < 8; ++i)
           ops += "text 2 " + std::to_string(14 * i + 1) + " clip=0," + std::to_string(14 * i) +
                  ",39,122" + kCourierText + "\"" + std::to_string(i + 1) + "\"\n";
         return ops + BoxLines(39, 122);
       }()},
      {"list box with empty display texts is 85 wide and shows the first ListSize",
       [] {
         auto l = Sized<TWlListBox>(60, 40);
         l->SetlistSize(2);
         l->GetOptions().Assign(vcl::TStringList({"a=", "b=", "c="}));
         return l;
       },
       Frame(60, 40) + "fill 0 0 85 38 brush=00FFFFFF\ntext 2 1 clip=0,0,85,38" + kSansText +
           "\"\"\ntext 2 15 clip=0,14,85,38" + kSansText + "\"\"\n" + BoxLines(85, 38)},
      {"list box shows lines without = as written, and measures them",
       [] {
         auto l = Sized<TWlListBox>(60, 40);
         l->SetlistSize(3);
         l->GetOptions().Assign(vcl::TStringList({"1=One", "Twelve"}));
         return l;
       },
       Frame(60, 40) + "fill 0 0 57 52 brush=00FFFFFF\ntext 2 1 clip=0,0,57,52" + kSansText +
           "\"One\"\ntext 2 15 clip=0,14,57,52" + kSansText + "\"Twelve\"\n" + BoxLines(57, 52)},
      {"drop-down with Selected past the options shows an empty box and its marks",
       [] {
         auto d = Sized<TWlDropDownlist>(60, 40);
         d->GetOptions().Assign(vcl::TStringList({"x=Ab", "y=Cde", "z"}));
         d->SetSelected(5);
         return d;
       },
       Frame(60, 40) + "fill 0 0 41 22 brush=00FFFFFF\n" + BoxLines(41, 22) +
           "line 26 1 26 22 pen=copy,solid,2,00000000\n"
           "rect 33 11 35 13 pen=copy,solid,2,00000000 brush=00FFFFFF\n"},
      {"drop-down shows the selected display text",
       [] {
         auto d = Sized<TWlDropDownlist>(60, 40);
         d->GetOptions().Assign(vcl::TStringList({"x=Ab", "y=Cde"}));
         d->SetSelected(1);
         return d;
       },
       Frame(60, 40) + "fill 0 0 41 22 brush=00FFFFFF\ntext 3 3 clip=0,0,41,22" + kSansText +
           "\"Cde\"\n" + BoxLines(41, 22) +
           "line 26 1 26 22 pen=copy,solid,2,00000000\n"
           "rect 33 11 35 13 pen=copy,solid,2,00000000 brush=00FFFFFF\n"},
      {"check box of 100 x 100 keeps its 13-pixel box at (2, 2), ticked",
       [] {
         auto c = Sized<TWlCheckBox>(100, 100);
         c->SetChecked(true);
         return c;
       },
       "fill 0 0 100 100 brush=1FFFFFFF\nfill 2 2 15 15 brush=00FFFFFF\n"
       "rect 2 2 15 15 pen=copy,insideframe,2,00000000 brush=00FFFFFF\n"
       "line 6 8 8 11 pen=copy,insideframe,2,00000000\n"
       "line 8 11 11 4 pen=copy,insideframe,2,00000000\n" +
           Outline(100, 100)},
      {"unchecked radio button draws no dot", [] { return Sized<TWlRadioButton>(20, 20); },
       "fill 0 0 20 20 brush=1FFFFFFF\n"
       "ellipse 2 2 14 14 pen=copy,insideframe,2,00000000 brush=00FFFFFF\n" +
           Outline(20, 20)},
      {"checked radio button draws its dot",
       [] {
         auto r = Sized<TWlRadioButton>(20, 20);
         r->SetChecked(true);
         return r;
       },
       "fill 0 0 20 20 brush=1FFFFFFF\n"
       "ellipse 2 2 14 14 pen=copy,insideframe,2,00000000 brush=00FFFFFF\n"
       "ellipse 6 6 10 10 pen=copy,insideframe,2,00000000 brush=00FFFFFF\n" +
           Outline(20, 20)},
      {"area of 50 x 25 draws a dashed frame and fills nothing",
       [] { return std::make_unique<TWlImageMap>(); },
       "line 0 0 0 24 pen=copy,dash,1,00000000\nline 0 24 49 24 pen=copy,dash,1,00000000\n"
       "line 49 24 49 0 pen=copy,dash,1,00000000\nline 49 0 0 0 pen=copy,dash,1,00000000\n"},
      {"submit button shows the standard preview",
       [] {
         auto s = Sized<TWlSubmitButton>(80, 30);
         s->SetName("Send");
         s->SetBackGroundColor(vcl::clWhite);
         return s;
       },
       "fill 0 0 80 30 brush=00FFFFFF\nrect 0 0 80 30 pen=nop,solid,1,00000000 brush=00FFFFFF\n"
       "text 5 5 clip=none font=ARIAL,12,00AAAAAA,- brush=00FFFFFF \"Send\"\n" +
           Outline(80, 30)},
      {"a transparent element without a coloured parent fills with clNone",
       [] {
         auto i = Sized<TWlImage>(30, 20);
         i->SetName("Pic");
         return i;
       },
       "fill 0 0 30 20 brush=1FFFFFFF\nrect 0 0 30 20 pen=nop,solid,1,00000000 brush=1FFFFFFF\n"
       "text 5 5 clip=none font=ARIAL,12,00AAAAAA,- brush=1FFFFFFF \"Pic\"\n" +
           Outline(30, 20)},
      {"page with a white background, the example of the operations format",
       [] { return Named<TWlPage>("Page1", 300, 200, vcl::clWhite); },
       Standard("Page1", 300, 200, "00FFFFFF")},
      {"panel shows the standard preview on its colour",
       [] { return Named<TWlPanel>("Box", 60, 40, vcl::clNavy); },
       Standard("Box", 60, 40, "00800000")},
      {"input form shows the standard preview",
       [] { return Named<TWlInputForm>("Signup", 90, 50, vcl::clYellow); },
       Standard("Signup", 90, 50, "0000FFFF")},
      {"applet shows the standard preview on its silver",
       [] {
         auto a = Sized<TWlJavaApplet>(100, 100);
         a->SetName("Clock");
         return a;
       },
       Standard("Clock", 100, 100, "00C0C0C0")},
      {"text field is Size x 7 pixels wide, 22 high, and shows its value",
       [] {
         auto f = Sized<TWlTextInputField>(100, 30);
         f->SetSize(3);
         f->SetValue("abc");
         return f;
       },
       Frame(100, 30) + "fill 0 0 21 22 brush=00FFFFFF\ntext 3 3 clip=0,0,21,22" + kSansText +
           "\"abc\"\n" + BoxLines(21, 22)},
      {"unchecked check box draws its box and no tick", [] { return Sized<TWlCheckBox>(20, 20); },
       "fill 0 0 20 20 brush=1FFFFFFF\nfill 2 2 15 15 brush=00FFFFFF\n"
       "rect 2 2 15 15 pen=copy,insideframe,2,00000000 brush=00FFFFFF\n" +
           Outline(20, 20)},
      {"an input class without a preview of its own: a white box in a black frame",
       [] { return Sized<PlainInput>(30, 20); },
       "fill 1 1 29 19 brush=00FFFFFF\n"
       "rect 0 0 30 20 pen=copy,solid,1,00000000 brush=00FFFFFF\n"
       "line 1 1 1 18 pen=copy,solid,1,00000000\n"
       "line 1 18 28 18 pen=copy,solid,1,00000000\n"
       "line 28 18 28 1 pen=copy,solid,1,00000000\n"
       "line 28 1 1 1 pen=copy,solid,1,00000000\n"},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case builds its own control through Make, so no state passes from one case to the next.
    EXPECT_EQ(PreviewOps(*c.Make()), c.Expected);
  }
}

TEST(Previews, TextLikePreviewsLeaveThePenTheirNextPaintFramesWith) {
  // The frame of a text-like preview uses the pen its previous paint left: painting twice on
  // one canvas draws the same operations twice.
  const std::function<std::unique_ptr<vcl::TControl>()> makers[] = {
      [] { return Sized<TWlTextInputField>(50, 30); },
      [] { return Sized<TWlTextArea>(50, 30); },
      [] { return Sized<TWlListBox>(50, 30); },
      [] { return Sized<TWlDropDownlist>(50, 30); },
      [] { return Sized<PlainInput>(50, 30); },
  };
  for (const auto& make : makers) {
    const auto control = make();
    // A single canvas is shared by both paints, so the second frame uses the pen the first paint
    // left.
    vcl::TRecordingCanvas canvas;
    WlPaintPreview(canvas, *control);
    const std::string once = canvas.Lines();
    WlPaintPreview(canvas, *control);
    // Equal halves hold only if each paint ends with the pen that its frame starts with.
    EXPECT_EQ(canvas.Lines(), once + once);
  }
}

TEST(Previews, TransparentTextInsideAColouredPanelShowsThePanelColour) {
  TWlPanel panel;
  panel.SetBackGroundColor(vcl::clNavy);
  panel.SetBounds(1, 1, 200, 100);
  TWlText text;
  text.SetBounds(5, 5, 100, 50);
  text.SetParent(&panel);
  text.readText().Add("<B>Hi</B>");
  text.readText().Add("");
  text.readText().Add("x");
  // Tags are stripped; each row starts where the previous one's height ended, also after
  // an empty line, and refills the rest of the element on the panel's colour.
  const std::string font = " font=ARIAL,16,00000000,- brush=00800000 ";
  // Every row, the empty one too, is 16 high; text is drawn 1 below its row's top, and each row
  // after the first first refills from its top down to 50 in navy.
  EXPECT_EQ(PreviewOps(text),
            "fill 0 0 100 50 brush=00800000\n"
            "fill 0 0 100 50 brush=00800000\n"
            "measure \"Hi\" font=ARIAL,16,00000000,- width=12 height=16\n"
            "text 0 1 clip=0,0,100,50" +
                font +
                "\"Hi\"\n"
                "measure \"HiW\" font=ARIAL,16,00000000,- width=25 height=16\n"
                "fill 0 16 100 50 brush=00800000\n"
                "measure \"\" font=ARIAL,16,00000000,- width=0 height=16\n"
                "text 0 17 clip=0,16,100,50" +
                font +
                "\"\"\n"
                "measure \"W\" font=ARIAL,16,00000000,- width=13 height=16\n"
                "fill 0 32 100 50 brush=00800000\n"
                "measure \"x\" font=ARIAL,16,00000000,- width=6 height=16\n"
                "text 0 33 clip=0,32,100,50" +
                font +
                "\"x\"\n"
                "measure \"xW\" font=ARIAL,16,00000000,- width=19 height=16\n" +
                Outline(100, 50));
}

TEST(Previews, TextWithoutLinesShowsItsBackgroundAndOutline) {
  TWlText text;
  text.SetBounds(1, 1, 40, 20);
  text.SetBackGroundColor(vcl::clYellow);
  // With no lines there are no measure or text operations, only the fill and the outline.
  EXPECT_EQ(PreviewOps(text), "fill 0 0 40 20 brush=0000FFFF\n" + Outline(40, 20));
}

TEST(Previews, BoldFontDrawsTheStrippedLineBold) {
  TWlText text;
  text.SetBounds(1, 1, 40, 20);
  text.GetFont().SetBold(true);
  text.readText().Add("<B>Hi</B>");
  // A bold font shows as B in the font field, and the line is still drawn with its tags stripped.
  EXPECT_NE(PreviewOps(text).find("font=ARIAL,16,00000000,B brush=1FFFFFFF \"Hi\""),
            std::string::npos);
}

TEST(Previews, HugeSizesDoNotOverflowTheBoxes) {
  TWlTextArea area;
  area.SetBounds(1, 1, 10, 10);
  area.SetColumns(INT32_MAX);
  area.SetRows(INT32_MAX);
  area.SetValue(vcl::TStringList({"a"}));
  // The box size stops at 2147483647 instead of wrapping around to a negative number.
  EXPECT_NE(PreviewOps(area).find("fill 0 0 2147483647 2147483647 brush=00FFFFFF"),
            std::string::npos);
}

}  // namespace
}  // namespace webloom
