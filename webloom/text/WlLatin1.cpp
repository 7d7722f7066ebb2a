// WlLatin1: the package's Latin-1 text to and from the UTF-8 that JSON and browsers use.
#include "webloom/text/WlLatin1.h"

#include "webloom/vcl/Exception.h"

namespace webloom {

std::string WlLatin1ToUtf8(std::string_view latin1) {
  std::string text;
  text.reserve(latin1.size());
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | byte >> 6);
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string WlUtf8ToLatin1(std::string_view utf8, std::string_view what) {
  std::string text;
  text.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      text += static_cast<char>(byte);
      continue;
    }
    // Two-byte sequences C2 80 to C3 BF are U+0080 to U+00FF; anything else is either
    // malformed or a character a Latin-1 page cannot hold.
    const bool twoBytes = (byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size() &&
                          (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80;
    if (!twoBytes)
      throw vcl::Exception(std::string(what) + " holds a character at byte " + std::to_string(i) +
                           " that is not Latin-1; expected characters up to U+00FF");
    text +=
        static_cast<char>((byte & 0x03) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
    ++i;
  }
  return text;
}

}  // namespace webloom
