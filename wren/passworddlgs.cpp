#include "wren/passworddlgs.h"
#include "wren/strings.h"

namespace wren {

namespace {
using C = PasswordCheck;

// The range comes before the digits: a sign passes the range and is
// refused as no decimal.
const PasswordDialogTemplate kSetDialog {
    CPasswordSetDlg::kTemplateId,
    "Password Set",
    "",
    {{CPasswordSetDlg::IDC_PASSWORD, "Password:"}, {CPasswordSetDlg::IDC_REPEAT, "Repeat:"}},
    0,
    {{C::SameAsNext, 0, IDS_PASSWORD_REPEAT_DIFFERS}, {C::InRange, 0, IDS_BEYOND_RANGE},
     {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL}},
};

const PasswordDialogTemplate kChangeDialog {
    CChangePasswordDlg::kTemplateId,
    "Change Password",
    "Modify",
    {{CChangePasswordDlg::IDC_OLD, "Old:"},
     {CChangePasswordDlg::IDC_NEW, "New:"},
     {CChangePasswordDlg::IDC_REPEAT, "Repeat:"}},
    CChangePasswordDlg::kMaxChars,
    {{C::InRange, 0, IDS_BEYOND_RANGE},
     {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL},
     {C::SameAsNext, 1, IDS_PASSWORD_REPEAT_DIFFERS},
     {C::InRange, 1, IDS_BEYOND_RANGE},
     {C::Digits, 1, IDS_PASSWORD_NOT_DECIMAL}},
};

const PasswordDialogTemplate kInputDialog {
    CPasswordInputDlg::kTemplateId,
    "Password Input",
    nullptr,
    {{CPasswordInputDlg::IDC_PASSWORD, "Password:"}},
    0,
    {{C::InRange, 0, IDS_BEYOND_RANGE}, {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL}},
};
} // namespace

CPasswordSetDlg::CPasswordSetDlg(QWidget* parent)
    : CPasswordFieldsDlg(kSetDialog, parent)
{
}

CChangePasswordDlg::CChangePasswordDlg(QWidget* parent)
    : CPasswordFieldsDlg(kChangeDialog, parent)
{
}

CPasswordInputDlg::CPasswordInputDlg(QWidget* parent)
    : CPasswordFieldsDlg(kInputDialog, parent)
{
}

} // namespace wren
