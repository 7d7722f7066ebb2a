/*
 * Checks the shared edit and select event groups on four element classes through their property
 * tables. For each class, the last entries of the class's own property table must be one class
 * property followed by the group's events in declared order. Then, for each declared event, a
 * fresh element is made and its invoker is looked up by published name. A script is set on that
 * invoker, and the element's output must carry the event's attribute exactly once, with the script
 * as the only one listed. A fresh element per event keeps every other invoker empty, so any
 * attribute found can only come from the event under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FormsTestSupport.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlEventGroup.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/Properties.h"

namespace webloom {
namespace {

using wltest::MakeScript;
using wltest::ScriptsOf;

// Each event of a shared group, reached through the class's property table by its
// published name, is the invoker whose attribute the element writes and whose script it
// lists, and the table holds the group's events in their declared order after the class's
// own entries.
TEST(WlEventGroup, EachDeclaredEventIsPublishedWrittenAndListed) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TWlCustomInputComponent>()> make;
    // A reference to the class's static property table, so Own() and Find() below read the table
    // that the class itself publishes.
    const vcl::TPropList& props;
    std::span<const TWlEventDecl> events;
    // The expected last names of the own table: one property of the class itself, then the group's
    // events. For example, the text field's tail is PassWord, JSOnBlur, JSOnFocus, JSOnChange,
    // JSOnSelect.
    std::vector<std::string> tableTail;
  };
  const std::vector<Case> cases = {
      {"text field",
       [] { return std::make_unique<TWlTextInputField>(); },
       TWlTextInputField::Properties(),
       kWlEditEvents,
       {"PassWord", "JSOnBlur", "JSOnFocus", "JSOnChange", "JSOnSelect"}},
      {"text area",
       [] { return std::make_unique<TWlTextArea>(); },
       TWlTextArea::Properties(),
       kWlEditEvents,
       {"Value", "JSOnBlur", "JSOnFocus", "JSOnChange", "JSOnSelect"}},
      {"list box",
       [] { return std::make_unique<TWlListBox>(); },
       TWlListBox::Properties(),
       kWlSelectEvents,
       {"SelectMultiple", "JSOnBlur", "JSOnFocus", "JSOnChange"}},
      {"drop-down list",
       [] { return std::make_unique<TWlDropDownlist>(); },
       TWlDropDownlist::Properties(),
       kWlSelectEvents,
       {"Selected", "JSOnBlur", "JSOnFocus", "JSOnChange"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& own = c.props.Own();
    // Guards the start index below, which would wrap around as a size_t if the table were shorter
    // than the expected tail.
    ASSERT_GE(own.size(), c.tableTail.size());
    std::vector<std::string> tail;
    // Takes the last tableTail.size() names; for a table of 12 entries and a tail of 5, that is
    // entries 7 to 11.
    for (size_t i = own.size() - c.tableTail.size(); i < own.size(); ++i)
      tail.push_back(own[i].Name);
    EXPECT_EQ(tail, c.tableTail);
    for (const TWlEventDecl& event : c.events) {
      SCOPED_TRACE(event.PublishedName);
      auto element = c.make();
      auto script = MakeScript("go");
      const vcl::TPropInfo* property = c.props.Find(event.PublishedName);
      ASSERT_NE(property, nullptr);
      // The property yields an object of the element; a reference dynamic_cast throws
      // std::bad_cast if that object is not a script invoker.
      auto& invoker = dynamic_cast<TWlScriptInvoker&>(property->GetObject(*element));
      invoker.setScript(script.get());
      const std::string html = element->put(nullptr);
      // The leading blank and the exact ="go()" form keep a longer attribute name ending in the
      // same letters from matching.
      EXPECT_NE(html.find(std::string(" ") + event.Attribute + "=\"go()\""), std::string::npos)
          << html;
      // Equal first and last positions mean a single occurrence, since the previous check showed
      // one exists.
      EXPECT_EQ(html.find("=\"go()\""), html.rfind("=\"go()\"")) << "written once: " << html;
      EXPECT_EQ(ScriptsOf(*element->ScriptList()), std::vector<TWlJavascript*>{script.get()});
    }
  }
}

}  // namespace
}  // namespace webloom
