// Design-time records: every class of the class list gets its preview and its browser check
// from the most specialised class on its chain.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "webloom/design/WlDesignRecord.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

std::string NameOf(const TWlDesignRecord* record) {
  return record ? std::string(record->ClassName) : "(none)";
}

TEST(WlDesignRecord, EachClassGetsTheRecordsOfItsMostSpecialisedClass) {
  // class -> (the class whose preview it gets, the class whose browser check it gets)
  const std::map<std::string, std::pair<std::string, std::string>> expected{
      {"TForm", {"TForm", "(none)"}},
      {"TWlPage", {"TWlVisibleComponent", "(none)"}},
      {"TWlPanel", {"TWlVisibleComponent", "(none)"}},
      {"TWlInputForm", {"TWlVisibleComponent", "(none)"}},
      {"TWlText", {"TWlCustomText", "TWlText"}},
      {"TWlImage", {"TWlVisibleComponent", "TWlCustomImage"}},
      {"TWlImageMap", {"TWlImageMap", "(none)"}},
      {"TWlJavaApplet", {"TWlVisibleComponent", "(none)"}},
      {"TWlTextInputField", {"TWlTextInputField", "TWlTextInputField"}},
      {"TWlTextArea", {"TWlTextArea", "TWlTextArea"}},
      {"TWlListBox", {"TWlListBox", "TWlListBox"}},
      {"TWlDropDownlist", {"TWlDropDownlist", "TWlDropDownlist"}},
      {"TWlCheckBox", {"TWlCheckBox", "TWlCheckBox"}},
      {"TWlRadioButton", {"TWlRadioButton", "TWlRadioButton"}},
      {"TWlSubmitButton", {"TWlVisibleComponent", "TWlSubmitButton"}},
      {"TWlJavascript", {"(none)", "(none)"}},
      {"TWlOptimizer", {"(none)", "(none)"}},
      {"TWlCGI", {"(none)", "(none)"}},
  };
  size_t seen = 0;
  for (const vcl::TClassInfo& info : WlClassList().Classes()) {
    SCOPED_TRACE(info.Name);
    const auto want = expected.find(info.Name);
    ASSERT_NE(want, expected.end()) << "a class without an expectation here";
    const std::unique_ptr<vcl::TComponent> component = info.Create();
    EXPECT_EQ(NameOf(WlPreviewRecordOf(*component)), want->second.first);
    EXPECT_EQ(NameOf(WlCheckRecordOf(*component)), want->second.second);
    ++seen;
  }
  EXPECT_EQ(seen, expected.size()) << "an expected class is missing from the class list";
}

TEST(WlDesignRecord, NoTwoRecordsOfOneChainStandAtTheSameDepth) {
  // The most specialised record is the deepest; two of one depth would leave the choice to
  // the table's order.
  for (const vcl::TClassInfo& info : WlClassList().Classes()) {
    const std::unique_ptr<vcl::TComponent> component = info.Create();
    std::map<int, std::string> depths;
    for (const TWlDesignRecord& record : WlDesignRecords()) {
      if (!record.Is(*component)) continue;
      const auto [at, fresh] = depths.emplace(record.Depth, std::string(record.ClassName));
      EXPECT_TRUE(fresh) << info.Name << ": " << record.ClassName << " and " << at->second
                         << " both at depth " << record.Depth;
    }
  }
}

}  // namespace
}  // namespace webloom
