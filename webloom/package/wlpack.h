// wlpack: the package's own unit: its units in order, its information, and the entry point
// through which a designer loads it.
//
// A designer opens the shared library, looks up WlLoadPackage and calls it: every unit's
// Register runs in the order of the unit list, filling the class library's palette, and
// the package information comes back. Programs that use the components at run time never
// call it. The entry point has C linkage so that it can be found by its plain name.
#pragma once

#include <span>

#include "webloom/vcl/Palette.h"

extern "C" {

/// What a designer learns about the package when it loads it. Every pointer refers to
/// static data of the package and stays valid while the library is loaded.
struct TWlPackageInfo {
  const char* Description;      ///< one line naming the product and its version
  int DesignTime;               ///< nonzero: a designer may load the package
  int RunTime;                  ///< nonzero: programs may use the package at run time
  const char* const* Requires;  ///< the class-library packages it needs
  int RequiresCount;
  const char* const* Units;  ///< the units it contains, in order
  int UnitCount;
};

/// The designer's entry point: on the first call in a process runs every unit's Register
/// in the order of the unit list; on every call hands back the package information.
const TWlPackageInfo* WlLoadPackage(void);

}  // extern "C"

namespace webloom {

/// The name of the entry point, as a designer looks it up.
inline constexpr const char* WlPackageEntryPoint = "WlLoadPackage";

/// One unit of the package: its name, its Register routine and what that routine puts on
/// the palette (none for a unit that registers nothing or has no Register).
struct TWlUnit {
  const char* Name;
  void (*Register)();
  const vcl::TRegistration* Registration;
};

/// The package's units in the order of its unit list.
std::span<const TWlUnit> WlPackageUnits();

}  // namespace webloom
