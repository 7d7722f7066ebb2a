// WlTextWrap: how the browser breaks a text element's HTML into lines at a width.
#include "webloom/design/WlTextWrap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

enum : unsigned char { kBold = 1, kItalic = 2 };

// One paragraph between forced breaks, its blanks already collapsed: a character and
// the face it is set in for every position.
struct TParagraph {
  std::string Text;
  std::vector<unsigned char> Faces;
  bool Ended = false;  // closed by <br>: counts as a line even when empty
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0xC0;
}

// The character a reference at html[i] ('&') stands for, and its length; 0 length when
// it is no reference the browser would resolve.
std::pair<char, size_t> Reference(std::string_view html, size_t i) {
  static constexpr std::pair<std::string_view, char> kNames[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"nbsp", '\xA0'}};
  const std::string_view rest = html.substr(i + 1);
  if (!rest.empty() && rest[0] == '#') {
    size_t end = 1;
    long value = 0;
    while (end < rest.size() && end < 8 && rest[end] >= '0' && rest[end] <= '9')
      value = value * 10 + (rest[end++] - '0');
    if (end == 1 || value < 32 || value > 255) return {0, 0};
    if (end < rest.size() && rest[end] == ';') ++end;
    return {static_cast<char>(value), end + 1};
  }
  for (const auto& [name, character] : kNames) {
    if (rest.size() >= name.size() && vcl::SameText(rest.substr(0, name.size()), name)) {
      size_t length = name.size() + 1;
      if (rest.size() > name.size() && rest[name.size()] == ';') ++length;
      return {character, length};
    }
  }
  return {0, 0};
}

// Splits the HTML into paragraphs at <br>, skipping tags and collapsing blanks.
std::vector<TParagraph> Paragraphs(std::string_view html) {
  std::vector<TParagraph> paragraphs(1);
  unsigned bold = 0, italic = 0;
  auto add = [&](char c) {
    TParagraph& p = paragraphs.back();
    const bool blank = IsBlank(c);
    if (blank && (p.Text.empty() || p.Text.back() == ' ')) return;
    p.Text += blank ? ' ' : c;
    p.Faces.push_back(static_cast<unsigned char>((bold ? kBold : 0) | (italic ? kItalic : 0)));
  };
  for (size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (c == '<' && i + 1 < html.size() &&
        (IsLetter(html[i + 1]) || html[i + 1] == '/' || html[i + 1] == '!')) {
      const size_t close = html.find('>', i);
      if (close == std::string_view::npos) break;  // an open tag swallows the rest
      std::string_view tag = html.substr(i + 1, close - i - 1);
      const bool ending = !tag.empty() && tag[0] == '/';
      if (ending) tag.remove_prefix(1);
      size_t nameEnd = 0;
      while (nameEnd < tag.size() && IsLetter(tag[nameEnd])) ++nameEnd;
      const std::string name = vcl::UpperCase(tag.substr(0, nameEnd));
      if (name == "BR") {
        paragraphs.back().Ended = true;
        paragraphs.emplace_back();
      } else if (name == "B" || name == "STRONG") {
        bold = ending ? (bold ? bold - 1 : 0) : bold + 1;
      } else if (name == "I" || name == "EM") {
        italic = ending ? (italic ? italic - 1 : 0) : italic + 1;
      }
      i = close;
    } else if (c == '&') {
      const auto [character, length] = Reference(html, i);
      if (length == 0) {
        add(c);
      } else {
        add(character);
        i += length - 1;
      }
    } else {
      add(c);
    }
  }
  return paragraphs;
}

// Pixel width of text[begin, end) of a paragraph, each run in its own face.
double RangeWidth(TWlTextMetrics& metrics, const TWlTextStyle& style, const TParagraph& p,
                  size_t begin, size_t end) {
  double width = 0;
  while (begin < end) {
    size_t run = begin + 1;
    while (run < end && p.Faces[run] == p.Faces[begin]) ++run;
    TWlTextStyle face = style;
    face.Bold = style.Bold || (p.Faces[begin] & kBold);
    face.Italic = style.Italic || (p.Faces[begin] & kItalic);
    width += metrics.Width(face, std::string_view(p.Text).substr(begin, run - begin));
    begin = run;
  }
  return width;
}

// The browser lays lines out in 1/64 pixel units.
double LayoutUnits(double pixels) { return std::ceil(pixels * 64 - 1e-6) / 64; }

}  // namespace

std::string WlShownText(std::string_view html) {
  std::string shown;
  for (const TParagraph& p : Paragraphs(html)) {
    if (!shown.empty() && shown.back() != ' ') shown += ' ';
    shown += p.Text;
  }
  const size_t first = shown.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return shown.substr(first, shown.find_last_not_of(' ') + 1 - first);
}

TWlTextLayout WlWrapText(TWlTextMetrics& metrics, const TWlTextStyle& style, std::string_view html,
                         double width, bool breakAfterSlash) {
  TWlTextLayout layout;
  std::vector<TParagraph> paragraphs = Paragraphs(html);

  // Pieces that cannot be broken: [begin, end) ranges between break opportunities,
  // without the blank that ends them.
  struct TPiece {
    size_t Begin, End, Next;  // Next: where the following piece starts
  };
  std::vector<std::vector<TPiece>> pieces(paragraphs.size());
  for (size_t n = 0; n < paragraphs.size(); ++n) {
    TParagraph& p = paragraphs[n];
    if (!p.Text.empty() && p.Text.back() == ' ') {  // a trailing blank hangs
      p.Text.pop_back();
      p.Faces.pop_back();
    }
    size_t start = (!p.Text.empty() && p.Text[0] == ' ') ? 1 : 0;
    for (size_t i = start; i < p.Text.size(); ++i) {
      const bool hyphen = p.Text[i] == '-' && i > start && IsLetter(p.Text[i - 1]) &&
                          i + 1 < p.Text.size() && IsLetter(p.Text[i + 1]);
      // "a/b", "http://host": after the last slash of a run, before a letter.
      const bool slash = breakAfterSlash && p.Text[i] == '/' && i > start &&
                         i + 1 < p.Text.size() && IsLetter(p.Text[i + 1]);
      if (p.Text[i] == ' ') {
        pieces[n].push_back({start, i, i + 1});
        start = i + 1;
      } else if (hyphen || slash) {
        pieces[n].push_back({start, i + 1, i + 1});
        start = i + 1;
      }
    }
    if (start < p.Text.size()) pieces[n].push_back({start, p.Text.size(), p.Text.size()});
    if (!pieces[n].empty())
      layout.Unwrapped =
          std::max(layout.Unwrapped,
                   RangeWidth(metrics, style, p, pieces[n].front().Begin, pieces[n].back().End));
    for (const TPiece& piece : pieces[n]) {
      const double w = RangeWidth(metrics, style, p, piece.Begin, piece.End);
      if (w > layout.WidestWord) {
        layout.WidestWord = w;
        layout.WidestText = p.Text.substr(piece.Begin, piece.End - piece.Begin);
      }
    }
  }

  layout.WrapWidth = std::max(width, LayoutUnits(layout.WidestWord));
  // The browser lets a line overflow by one layout unit (1/64 pixel) before it breaks.
  const double limit = layout.WrapWidth + 1.0 / 64 + 1.0 / 1024;
  for (size_t n = 0; n < paragraphs.size(); ++n) {
    const std::vector<TPiece>& line = pieces[n];
    if (line.empty()) {
      if (paragraphs[n].Ended) ++layout.Lines;
      continue;
    }
    // Each line takes the most pieces whose run, shaped as a whole, fits. Widths grow
    // with every piece, so the end is found by doubling steps and then halving them:
    // a long paragraph costs a few shapings per line, not one per word.
    for (size_t first = 0; first < line.size();) {
      auto fits = [&](size_t last) {
        return RangeWidth(metrics, style, paragraphs[n], line[first].Begin, line[last].End) <=
               limit;
      };
      size_t good = first, step = 1;
      while (good + step < line.size() && fits(good + step)) {
        good += step;
        step *= 2;
      }
      for (step /= 2; step > 0; step /= 2)
        if (good + step < line.size() && fits(good + step)) good += step;
      ++layout.Lines;
      first = good + 1;
    }
  }
  layout.Height = layout.Lines * metrics.LineHeight(style);
  return layout;
}

}  // namespace webloom
