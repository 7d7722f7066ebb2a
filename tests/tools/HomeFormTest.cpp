// HomeFormTest: the example home page form loads, keeps its values and round-trips.
#include <gtest/gtest.h>

#include <string>

#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/package/WlClassList.h"
#include "webloom/scripts/WlJavascript.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"

namespace {

using namespace webloom;

// This is the example form in the source tree, so the test reads the checked-in file itself.
std::string HomePath() { return std::string(WL_SOURCE_DIR) + "/examples/home.wlf"; }

template <class T>
T& Get(const vcl::TForm& form, const char* name) {
  // A component of another type throws std::bad_cast from the reference cast, which fails the
  // test.
  return dynamic_cast<T&>(*form.FindComponent(name));
}

// Reading and writing must give back the file's exact bytes, so the example is stored in canonical
// form. The second pass shows that writing a written form is stable.
TEST(HomeForm, IsCanonicalAndRoundTripsToTheSameBytes) {
  const std::string file = vcl::ReadFileBytes(HomePath());
  const auto first = vcl::ReadForm(file, WlClassList(), "home.wlf");
  const std::string written = vcl::WriteForm(*first, WlClassList());
  EXPECT_EQ(written, file);
  const auto second = vcl::ReadForm(written, WlClassList(), "written.wlf");
  EXPECT_EQ(vcl::WriteForm(*second, WlClassList()), written);
}

TEST(HomeForm, ValuesSurviveTheRoundTrip) {
  const auto loaded = vcl::LoadForm(HomePath(), WlClassList());
  // The form is written and read again, so each value below must have survived the writer and the
  // reader.
  const auto form =
      vcl::ReadForm(vcl::WriteForm(*loaded, WlClassList()), WlClassList(), "again.wlf");
  const auto& page = Get<TWlPage>(*form, "Page1");
  EXPECT_EQ(page.PageTitle(), "WebLoom home");
  // Addresses are compared, so the event's script reference must resolve to the component of this
  // same re-read form.
  EXPECT_EQ(page.JSOnLoad().getScript(), &Get<TWlJavascript>(*form, "Welcome"));
  EXPECT_EQ(page.JSOnLoad().getParameterlist(), vcl::TStringList({"'visitor'"}));
  const auto& intro = Get<TWlText>(*form, "Intro");
  // The third text line keeps its raw Latin-1 byte \xE9 and its inline markup.
  EXPECT_EQ(intro.readText()[2], "Caf\xE9 owners love the <I>guide</I>.");
  EXPECT_EQ(intro.HyperLink().JSOnMouseOver().getScript(), &Get<TWlJavascript>(*form, "ShowTip"));
  EXPECT_EQ(intro.Parent(), &page);
  EXPECT_EQ(Get<TWlDropDownlist>(*form, "Country").Selected(), 2);
  EXPECT_TRUE(Get<TWlTextInputField>(*form, "PasswordField").PassWord());
  const auto& checkFilled = Get<TWlJavascript>(*form, "CheckFilled");
  ASSERT_EQ(checkFilled.DependList().Count(), 1);
  EXPECT_EQ(checkFilled.DependList().Items(0)->getScript(), &Get<TWlJavascript>(*form, "Utils"));
  // The same component count shows that the round trip neither drops nor duplicates components.
  EXPECT_EQ(form->ComponentCount(), loaded->ComponentCount());
}

}  // namespace
