// Dialogs: the modal message dialog, which a host program or test may replace.
#include "webloom/vcl/Dialogs.h"

#include <cstdio>

namespace vcl {

namespace {

// The installed handler lives in a function-local static, made on first use; while it is an empty
// function, MessageDlg falls back to printing.
TMessageDlgHandler& InstalledHandler() {
  static TMessageDlgHandler handler;
  return handler;
}

const char* Caption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return "Warning";
    case TMsgDlgType::mtError:
      return "Error";
    case TMsgDlgType::mtInformation:
      return "Information";
    case TMsgDlgType::mtConfirmation:
      return "Confirm";
    // mtCustom has no caption of its own, so it breaks out to the generic "Message".
    case TMsgDlgType::mtCustom:
      break;
  }
  return "Message";
}

}  // namespace

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, unsigned buttons,
                        long helpContext) {
  if (const auto& handler = InstalledHandler()) return handler(message, type, buttons, helpContext);
  // The default prints the type's caption before the message and always answers OK, whatever the
  // buttons.
  std::fprintf(stderr, "%s: %s\n", Caption(type), message.c_str());
  return TModalResult::mrOk;
}

TMessageDlgHandler SetMessageDlgHandler(TMessageDlgHandler handler) {
  // The old handler is moved out before the new one is stored, so the caller gets it back to
  // reinstall later.
  TMessageDlgHandler previous = std::move(InstalledHandler());
  InstalledHandler() = std::move(handler);
  return previous;
}

}  // namespace vcl
