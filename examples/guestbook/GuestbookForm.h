// GuestbookForm: the guestbook's page as designed in guestbook.wlf, loaded once.
//
// A FastCGI process answers many requests with the same loaded form, so what a request
// changes (the entries shown, the name field's value) is put back to the designed state
// by Reset before the next one. The chart of entries per day is shown only when a request
// has one: the designed TWlImage "Chart" is taken off the page until then.
#pragma once

#include <memory>
#include <string>

#include "webloom/content/WlImage.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/Strings.h"

namespace guestbook {

class GuestbookForm {
 public:
  /// Loads the form file; raises vcl::Exception when it cannot be read or lacks the
  /// TWlPage "Page", the TWlText "Entries", the TWlTextInputField "NameField" or the
  /// TWlImage "Chart".
  explicit GuestbookForm(const std::string& formPath);
  ~GuestbookForm();

  /// Puts back the designed entries text and name field value and takes the chart off.
  void Reset();
  /// Shows lines of HTML (already escaped) in place of the designed entries text.
  void ShowEntries(const vcl::TStrings& lines);
  /// Sets the name field's value (already escaped).
  void SetName(const std::string& escapedName);
  /// Shows the chart at address (a URL, placed as it is) on the page.
  void ShowChart(const std::string& address);
  /// The page's HTML.
  std::string Put();

 private:
  std::unique_ptr<vcl::TForm> FForm;
  webloom::TWlPage& FPage;
  webloom::TWlText& FEntries;
  webloom::TWlTextInputField& FNameField;
  webloom::TWlImage& FChart;  // owned by the form; on the page only while shown
  vcl::TStringList FDesignedEntries;
  std::string FDesignedName;
};

}  // namespace guestbook
