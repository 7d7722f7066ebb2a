// WlLatin1: the package's Latin-1 text to and from the UTF-8 that JSON and browsers use.
//
// Pages and stored forms hold one byte per character (ISO 8859-1); JSON texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace webloom {

/// The Latin-1 text as UTF-8.
std::string WlLatin1ToUtf8(std::string_view latin1);

/// The UTF-8 text as Latin-1. Raises vcl::Exception naming what for bytes that are not
/// UTF-8 and for characters beyond U+00FF, which a page cannot hold.
std::string WlUtf8ToLatin1(std::string_view utf8, std::string_view what);

}  // namespace webloom
