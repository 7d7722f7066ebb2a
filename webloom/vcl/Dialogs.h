// Dialogs: the modal message dialog, which a host program or test may replace.
#pragma once

#include <functional>
#include <string>

namespace vcl {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

/// Dialog buttons, combined as a bit set.
enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
};

/// What the user answered.
enum class TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo };

using TMessageDlgHandler = std::function<TModalResult(const std::string& message, TMsgDlgType type,
                                                      unsigned buttons, long helpContext)>;

/// Shows a message and returns the answer. Without an installed handler the message is
/// written to standard error as "Warning: ..." (by type) and the answer is OK.
TModalResult MessageDlg(const std::string& message, TMsgDlgType type, unsigned buttons,
                        long helpContext);

/// Installs handler for MessageDlg and returns the one it replaces (none restores the
/// default).
TMessageDlgHandler SetMessageDlgHandler(TMessageDlgHandler handler);

}  // namespace vcl
