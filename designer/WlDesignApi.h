// WlDesignApi: the designer's requests on one stored form, in JSON.
//
// It holds the form being designed (through a TWlFormEditor) and the file it came from,
// and answers what the designer's page asks: the form's tree of components, the palette,
// a component's published properties, one edit per request, undo and redo, the page's
// HTML as the render command writes it, the check's findings, a picture of the form, and
// saving. Texts cross as UTF-8; the form keeps them as Latin-1.
//
// Every change of the form has a version. The API indexes each state (TWlFormIndex), so
// an edit answers with the entries it changed, a page that was away asks what changed
// since the version it saw, and an edit by absolute values on a component that changed
// after the version its page saw is refused as a conflict instead of undoing that change.
#pragma once

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "designer/WlFormEditor.h"
#include "designer/WlFormIndex.h"

namespace webloom {

/// An edit by absolute values on a component changed since the version its page saw.
class EWlEditConflict : public EWlEditRefused {
 public:
  EWlEditConflict(const std::string& message, long version)
      : EWlEditRefused(message), Version(version) {}
  long Version;  // the present version
};

/// A rectangle of the form, in form coordinates.
struct TWlArea {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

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
  /// Where unsaved work is kept when the designer stops: the form's path and ".unsaved".
  const std::string& UnsavedPath() const { return FUnsavedPath; }
  /// Counts the changes of the form: edits, undo, redo and restore.
  long Version() const { return FEditor->Version(); }
  /// Whether the form differs from what was last loaded or saved.
  bool Modified() const;
  /// Whether an earlier run's unsaved work waits at UnsavedPath, neither restored nor
  /// discarded.
  bool OffersUnsaved() const { return FOfferUnsaved; }

  /// Deepest nesting of arrays and objects a request may have.
  static constexpr int kMaxRequestDepth = 64;
  /// A request body as JSON: EWlEditRefused when it nests deeper than kMaxRequestDepth
  /// (found before parsing, so nothing recursive sees it), nlohmann::json::parse_error
  /// when it is not JSON.
  static nlohmann::json ParseRequest(std::string_view body);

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
  /// Applies one edit (see docs/designer.md, "Edits") and answers with what changed since
  /// the version before it, plus "name" for create, "names" for paste, "results" for a
  /// batch, and the whole state unless the request says "delta": true. EWlEditRefused for
  /// a refused or malformed edit, EWlEditConflict for an absolute edit on a stale version.
  nlohmann::json Apply(const nlohmann::json& request);
  /// What changed since version since: the entries changed in between as they are now,
  /// names removed, containers whose children changed; {"version", "state"} when that
  /// history is no longer kept.
  nlohmann::json Changes(long since) const;
  /// The form text of the named components with everything standing on them, as the
  /// writer writes them: {"text": ...}.
  nlohmann::json Copy(const nlohmann::json& request) const;
  /// The face names fontconfig resolves that a form can hold, sorted, found once.
  const nlohmann::json& Fonts() const;
  /// Writes the form's unsaved changes beside it (UnsavedPath), atomically; false when
  /// there are none.
  bool WriteUnsaved() const;

  /// The HTML of the form's first page (Latin-1), as the render command writes it; a
  /// short page saying why when there is none.
  std::string Html() const;
  /// The check's findings: element, the component it concerns, kind and message, and for
  /// an element that should grow, the "fix" edit that grows it (or the "obstacle" that
  /// keeps it from growing).
  nlohmann::json Findings() const;
  /// The form painted as the designer shows it, non-visual components' icons included, as
  /// a PNG file: the whole form, or only the area given.
  std::string Picture(std::optional<TWlArea> area = std::nullopt) const;
  /// Writes the form in canonical form, atomically. Unless overwrite is set, a file that
  /// changed on disk since it was loaded or last saved is left alone and the answer says
  /// so: {"saved": false, "conflict": message}.
  nlohmann::json Save(bool overwrite);

 private:
  nlohmann::json ApplyOne(const nlohmann::json& request, const nlohmann::json* version);
  void CheckVersion(const nlohmann::json& request, const nlohmann::json* version) const;
  /// Indexes the form again when it changed since the last index, and logs what changed.
  void Reindex();
  nlohmann::json ChangesSince(long since) const;
  TWlCheckOptions CheckOptions() const;

  /// The changes that led to one version.
  struct TLogged {
    long Version;
    TWlIndexChanges Changes;
  };

  std::string FPath;
  std::string FUnsavedPath;
  std::unique_ptr<TWlFormEditor> FEditor;
  TWlFormIndex FIndex;                               // of the present state
  long FIndexed = 0;                                 // the version FIndex shows
  std::deque<TLogged> FLog;                          // the latest versions' changes, oldest first
  std::unordered_map<std::string, long> FTouchedAt;  // upper-case name -> last version that
                                                     // changed its own lines or parent
  bool FOfferUnsaved = false;  // an earlier run's unsaved work waits to be restored
  bool FRestored = false;      // it was restored: saving the form makes it obsolete
  mutable std::optional<nlohmann::json> FFonts;
  bool FOnDisk = false;    // whether the file existed at load or last save
  std::string FDiskBytes;  // what it held then
  std::string FSavedText;  // the canonical text last loaded or saved
  std::string FStartText;  // the canonical text the run started with
};

}  // namespace webloom
