// WlServerImages: bitmaps turned into GIF files with random names in the server's image
// folder, the two paths that say where those files go and how a browser reaches them, and
// the clean-up of old ones.
//
// The internal image path is the folder as this program sees it, ending in "/" (file names
// are appended to it directly); by default the folder "images/" beside the program's
// executable. The external image path is the prefix a browser uses for the same folder; its
// default is "\images\" and programs served over the web set their own (for example
// "/images/"). Both are process-wide and change only through their setters.
#pragma once

#include <string>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/graphics/Bitmap.h"

namespace webloom {

/// Why a server image could not be written. Message() names the folder or file and the
/// system's reason, for the operator's log; Reason() says the same without any path, so a
/// page may show it to a visitor without revealing where the server keeps its files.
class EServerImageError : public vcl::Exception {
 public:
  EServerImageError(std::string message, std::string reason)
      : vcl::Exception(std::move(message)), FReason(std::move(reason)) {}
  const std::string& Reason() const { return FReason; }

 private:
  std::string FReason;
};

void WlSetInternalImagePath(const std::string& path);
void WlSetExternalImagePath(const std::string& path);
std::string WlGetInternalImagePath();
std::string WlGetExternalImagePath();

/// prefix, a random number, "_", a random number, "." and extension; each number below
/// 99999999, drawn from the operating system's random source.
std::string WlGenerateRandomFilename(const std::string& prefix, const std::string& extension);

/// Writes the bitmap (stretched to width x height when stretch is set) as a new GIF file
/// "AG<n>_<n>.gif" in the internal image folder, creating the folder and its missing parents,
/// and returns the external image path followed by the file name; the empty string when
/// anything fails. The file is created exclusively: an existing name is never replaced.
std::string WlGenerateServerImage(const vcl::TBitmap& bitmap, int width, int height, bool stretch);

/// WlGenerateServerImage for callers that report why it failed: a failure raises
/// EServerImageError instead of returning the empty string.
std::string WlWriteServerImage(const vcl::TBitmap& bitmap, int width, int height, bool stretch);

/// Deletes up to maxCount regular files named "AG*.gif" (any letter case) in the internal
/// image folder whose last change lies more than ageMinutes in the past. Links, folders and
/// other names are never touched; a missing folder or a file that cannot go is passed over.
void WlCleanupTempResources(int ageMinutes, int maxCount);

/// Creates the folder path and its missing parents (a trailing "/" is ignored); raises
/// vcl::Exception "Cannot create directory" for an empty path. A folder that cannot be
/// created is not reported here: writing into it fails instead.
void WlForceDirectories(const std::string& path);

}  // namespace webloom
