// WlPropertyJson: a published property's value as the designer's JSON, read and set
// through the property table.
//
// The property panel shows integers as numbers, booleans as true or false, texts and names as
// strings, string lists as arrays of strings, collections as arrays of objects (one per
// item, its properties by name) and an empty reference as null. An edit comes back in
// the same shapes, or as the text a field holds ("12", "clRed"). Every value is typed by
// the class library's one conversion per kind and set through the property's setter, a
// collection item by item; no value is spelled as form text and read again.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "webloom/vcl/Form.h"
#include "webloom/vcl/Properties.h"

namespace webloom {

/// The value of the property info of object, as the property panel shows it (Latin-1 texts
/// as UTF-8).
nlohmann::json WlPropertyJson(const vcl::TPersistent& object, const vcl::TPropInfo& info);

/// Sets the property at path (dotted through nested objects) of component, a component
/// of form, to value, its texts UTF-8; references name components of form. A refusal is
/// a vcl::Exception (EWlEditRefused, vcl::EPropertyValue, or a text a page cannot hold)
/// naming the property and what was expected. A refused value may leave a collection
/// partly set: TWlFormEditor::Assign restores the form.
void WlSetPropertyJson(vcl::TForm& form, vcl::TComponent& component,
                       const vcl::TClassRegistry& classes, const std::string& path,
                       const nlohmann::json& value);

}  // namespace webloom
