#pragma once
// The dialogs of the drive's parameter password: set it on an unlocked
// drive, change it on a locked one, and enter it to unlock. A password is
// a decimal number from 0 to 65535; the edits hide what is typed.
#include "common/passworddlgs.h"

namespace lynx {

// A new password and its confirmation; neither may be empty.
struct ParamPasswordIds {
    static constexpr int kTemplateId = 259;
    enum ControlId { IDC_PASSWORD = 1485, IDC_CONFIRM = 1486 };
    static const PasswordDialogTemplate& Template();
};
using CParamPasswordDlg = CSetPasswordDlg<ParamPasswordIds>;

// The old password, a new one and its confirmation; empty texts count as 0.
struct PasswordChangeIds {
    static constexpr int kTemplateId = 279;
    enum ControlId { IDC_OLD = 1170, IDC_NEW = 1489, IDC_CONFIRM = 1490 };
    static const PasswordDialogTemplate& Template();
};
using CPasswordChangeDlg = CModifyPasswordDlg<PasswordChangeIds>;

// The password of a locked drive, on the ladder password's template: every
// password the other two dialogs set (to 65535) unlocks.
struct UnlockPasswordIds {
    static constexpr int kTemplateId = 779;
    enum ControlId { IDC_PASSWORD = 1324 };
    static const PasswordDialogTemplate& Template();
};
using CUnlockPasswordDlg = CEnterPasswordDlg<UnlockPasswordIds>;

} // namespace lynx
