// WlVisibleComponent: the base of every element that writes HTML.
//
// It owns the three snippet lists, the background colour (inherited from transparent
// parents when read), the cell alignment and CSS class, the redraw requests, and the
// frame that every put follows: before-event, HTMLBefore, own HTML, HTMLAfter,
// after-event.
#pragma once

#include <memory>
#include <string>

#include "webloom/core/WlComponent.h"
#include "webloom/scripts/WlJavascriptList.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Graphics.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

class TWlCustomOptimizer;

/// Designer message that makes an element redraw itself.
inline constexpr unsigned CM_DESIGNTIMEUPDATE = 1424;

/// An element that writes HTML.
class TWlVisibleComponent : public TWlComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlVisibleComponent";
  TWlVisibleComponent();

  /// Class name the parent container writes into this element's cell; set by put.
  std::string CSSClass;
  /// Optional change handler called by HasChanged.
  vcl::TNotifyEvent OnChanged;

  /// The own colour, or when transparent the effective colour of the parent chain
  /// (clNone when no visible parent has one).
  virtual vcl::TColor GetBackGroundColor() const;
  /// Stores the own colour, then redraws this element and its children.
  void SetBackGroundColor(vcl::TColor colour);
  /// Whether the own colour is clNone; the parent is not consulted.
  bool IsBackgroundTransparent() const { return FBackGroundColor == vcl::clNone; }
  /// The own colour, without inheritance.
  vcl::TColor OwnBackGroundColor() const { return FBackGroundColor; }

  vcl::TStrings& GetHTMLBefore() { return FHTMLBefore; }
  const vcl::TStrings& GetHTMLBefore() const { return FHTMLBefore; }
  vcl::TStrings& GetHTMLInside() { return FHTMLInside; }
  const vcl::TStrings& GetHTMLInside() const { return FHTMLInside; }
  vcl::TStrings& GetHTMLAfter() { return FHTMLAfter; }
  const vcl::TStrings& GetHTMLAfter() const { return FHTMLAfter; }
  void SetHTMLBefore(const vcl::TStrings& lines) { FHTMLBefore.Assign(lines); }
  void SetHTMLInside(const vcl::TStrings& lines) { FHTMLInside.Assign(lines); }
  void SetHTMLAfter(const vcl::TStrings& lines) { FHTMLAfter.Assign(lines); }

  t_WlTextAlign Align() const { return FAlign; }
  void SetAlign(t_WlTextAlign value);

  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  /// Keeps left and top at 1 or more (except for a page), then stores the bounds.
  void SetBounds(int left, int top, int width, int height) override;

  /// The scripts this element's invokers use, in a new list the caller owns.
  virtual std::unique_ptr<TWlJavascriptlist> ScriptList();
  /// Appends the element's HTML to out; the base fires both events and appends nothing.
  /// A container appends its children's HTML into the same string, so a page is built
  /// in one buffer.
  virtual void putTo(std::string& out, TWlCustomOptimizer* optimizer);
  /// The element's HTML in a new string (putTo into an empty one).
  std::string put(TWlCustomOptimizer* optimizer);

  void validateInsert(vcl::TComponent* component) override;
  /// Asks for a redraw, only while the element is being designed.
  void invalidate() override;
  void InvalidateChildren();
  /// Calls OnChanged, then invalidate.
  void HasChanged();
  /// Change handler installed in owned objects (the text element's font).
  void updateSelf(vcl::TObject* Sender);
  void StyleChanged(vcl::TObject* Sender);
  /// Handler of CM_DESIGNTIMEUPDATE: invalidate, then the default handler.
  void CMDesignTimeUpdate(vcl::TMessage& message);
  void Dispatch(vcl::TMessage& message) override;

 protected:
  /// Whether SetBounds keeps left and top at 1 or more; only the page says no.
  virtual bool KeepsPositionInside() const { return true; }

  /// The put frame, appending to out: fires OnBeforePut, appends HTMLBefore, lets
  /// writeOwn append the element's own HTML to out, appends HTMLAfter, fires OnAfterPut.
  template <class WriteOwn>
  void PutFramed(std::string& out, WriteOwn&& writeOwn) {
    ActivateBeforePutEvent();
    if (FHTMLBefore.Count()) WlAppendStringList(out, FHTMLBefore);
    writeOwn(out);
    if (FHTMLAfter.Count()) WlAppendStringList(out, FHTMLAfter);
    ActivateAfterPutEvent();
  }

 private:
  vcl::TColor FBackGroundColor = vcl::clNone;
  vcl::TStringList FHTMLBefore;
  vcl::TStringList FHTMLInside;
  vcl::TStringList FHTMLAfter;
  t_WlTextAlign FAlign = taLeft;
};

}  // namespace webloom
