// GuestbookForm: the guestbook's page as designed in guestbook.wlf, loaded once.
#include "GuestbookForm.h"

#include "webloom/package/WlClassList.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/FormReader.h"

namespace guestbook {

namespace {

/// The component of the form called name, which must be a T (called className).
template <class T>
T& Find(const vcl::TForm& form, const std::string& name, const char* className) {
  auto* component = dynamic_cast<T*>(form.FindComponent(name));
  if (!component)
    throw vcl::Exception("guestbook.wlf has no " + std::string(className) + " named " + name);
  return *component;
}

}  // namespace

GuestbookForm::GuestbookForm(const std::string& formPath)
    : FForm(vcl::LoadForm(formPath, webloom::WlClassList())),
      FPage(Find<webloom::TWlPage>(*FForm, "Page", "TWlPage")),
      FEntries(Find<webloom::TWlText>(*FForm, "Entries", "TWlText")),
      FNameField(Find<webloom::TWlTextInputField>(*FForm, "NameField", "TWlTextInputField")),
      FChart(Find<webloom::TWlImage>(*FForm, "Chart", "TWlImage")),
      FDesignedName(FNameField.Value()) {
  FDesignedEntries.Assign(FEntries.readText());
  FChart.SetParent(nullptr);
}

GuestbookForm::~GuestbookForm() = default;

void GuestbookForm::Reset() {
  FEntries.WriteText(FDesignedEntries);
  FNameField.SetValue(FDesignedName);
  FChart.SetParent(nullptr);
  FChart.SetImagePath("");
}

void GuestbookForm::ShowChart(const std::string& address) {
  FChart.SetImagePath(address);
  FChart.SetParent(&FPage);
}

void GuestbookForm::ShowEntries(const vcl::TStrings& lines) { FEntries.WriteText(lines); }

void GuestbookForm::SetName(const std::string& escapedName) { FNameField.SetValue(escapedName); }

std::string GuestbookForm::Put() { return FPage.put(nullptr); }

}  // namespace guestbook
