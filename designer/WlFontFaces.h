// WlFontFaces: the face names a form's Font.Name can give that fontconfig resolves.
//
// The designer offers these in a list: the families of the scalable fonts fontconfig
// knows (the font engine draws only scalable faces), each family name under every name
// fontconfig gives it, limited to names a form can hold (Latin-1), sorted without regard
// to case and without repeats.
#pragma once

#include <string>
#include <vector>

namespace webloom {

/// The face names, UTF-8. Raises vcl::Exception when fontconfig cannot be loaded.
std::vector<std::string> WlFontFaces();

}  // namespace webloom
