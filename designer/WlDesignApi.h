// WlDesignApi: the designer's requests on one stored form, in JSON.
//
// It holds the form being designed (through a TWlFormEditor) and the file it came from,
// and answers what the designer's page asks: the form's tree of components, the palette,
// a component's published properties, one edit per request, undo and redo, the page's
// HTML as the render command writes it, the check's findings, a picture of the form, and
// saving. Texts cross as UTF-8; the form keeps them as Latin-1.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "designer/WlFormEditor.h"

namespace webloom {

/// The designer's requests on one stored form: state, palette, properties, edits, results, save.
class TWlDesignApi {
 public:
  /// Opens the form stored at path; a missing file starts an empty form that the first
  /// save creates. Raises vcl::EInOutError or vcl::EFormError when the file cannot be read.
  explicit TWlDesignApi(std::string path);
  ~TWlDesignApi();
  TWlDesignApi(const TWlDesignApi&) = delete;
  TWlDesignApi& operator=(const TWlDesignApi&) = delete;

  const TWlFormEditor& Editor() const { return *FEditor; }
  /// The form's file as given.
  const std::string& Path() const { return FPath; }

  /// The form's controls as a tree in z-order with their bounds and form positions, its
  /// non-visual components with the places of their icons on the picture, and the state
  /// of undo, redo and saving.
  nlohmann::json State() const;
  /// The palette's pages in order, each with its classes: name, whether it is a control,
  /// and the name of its palette bitmap.
  static nlohmann::json Palette();
  /// The published properties of the named component (empty: the form), base class
  /// first, nested objects flattened to dotted names.
  nlohmann::json Properties(const std::string& component) const;
  /// Applies one edit ("op": create, set, rename, delete, place, reparent, front, back,
  /// undo, redo); returns
  /// {"name": new component} for create. EWlEditRefused for a refused or malformed edit.
  nlohmann::json Apply(const nlohmann::json& request);

  /// The HTML of the form's first page (Latin-1), as the render command writes it; a
  /// short page saying why when there is none.
  std::string Html() const;
  /// The check's findings: element, the component it concerns, kind and message.
  nlohmann::json Findings() const;
  /// The form painted as the designer shows it, non-visual components' icons included, as
  /// a PNG file.
  std::string Picture() const;
  /// Writes the form in canonical form, atomically. Unless overwrite is set, a file that
  /// changed on disk since it was loaded or last saved is left alone and the answer says
  /// so: {"saved": false, "conflict": message}.
  nlohmann::json Save(bool overwrite);

 private:
  std::string FPath;
  std::unique_ptr<TWlFormEditor> FEditor;
  bool FOnDisk = false;    // whether the file existed at load or last save
  std::string FDiskBytes;  // what it held then
  std::string FSavedText;  // the canonical text last loaded or saved
};

}  // namespace webloom
