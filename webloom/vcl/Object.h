// Object: the root of the class tree and the plain notify event.
#pragma once

#include <functional>

namespace vcl {

/// Root of every class of the class library.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

/// An event handler taking the object that fires it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace vcl
