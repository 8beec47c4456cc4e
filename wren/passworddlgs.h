#pragma once
// The three small dialogs of the drive password: a new password with its
// repetition, a change from the old to a new one, and the current one to
// disable it. A password is a decimal number from 0 to 65535; an empty text
// is 0. The edits hide what is typed.
#include "common/passworddlgs.h"

namespace wren {

struct PasswordSetIds {
    static constexpr int kTemplateId = 259;
    enum ControlId { IDC_PASSWORD = 1485, IDC_REPEAT = 1486 };
    static const PasswordDialogTemplate& Template();
};
using CPasswordSetDlg = CSetPasswordDlg<PasswordSetIds>;

struct ChangePasswordIds {
    static constexpr int kTemplateId = 279;
    enum ControlId { IDC_OLD = 1488, IDC_NEW = 1489, IDC_REPEAT = 1490 };
    static const PasswordDialogTemplate& Template();
};
using CChangePasswordDlg = CModifyPasswordDlg<ChangePasswordIds>;

struct PasswordInputIds {
    static constexpr int kTemplateId = 263;
    enum ControlId { IDC_PASSWORD = 1487 };
    static const PasswordDialogTemplate& Template();
};
using CPasswordInputDlg = CEnterPasswordDlg<PasswordInputIds>;

} // namespace wren
