#include "lynx/passworddlgs.h"
#include "lynx/strings.h"

namespace lynx {

namespace {
using C = PasswordCheck;

const PasswordDialogTemplate kSetDialog {
    CParamPasswordDlg::kTemplateId,
    "参数密码设置",
    "",
    {{CParamPasswordDlg::IDC_PASSWORD, "密码:"}, {CParamPasswordDlg::IDC_CONFIRM, "确认密码:"}},
    0,
    {{C::NotEmpty, 0, IDS_PASSWORD_EMPTY},
     {C::NotEmpty, 1, IDS_PASSWORD_EMPTY},
     {C::SameAsNext, 0, IDS_PASSWORDS_DIFFER},
     {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL},
     {C::InRange, 0, IDS_PASSWORD_RANGE_65535}},
};

const PasswordDialogTemplate kChangeDialog {
    CPasswordChangeDlg::kTemplateId,
    "修改密码",
    "修改",
    {{CPasswordChangeDlg::IDC_OLD, "旧密码:"},
     {CPasswordChangeDlg::IDC_NEW, "新密码:"},
     {CPasswordChangeDlg::IDC_CONFIRM, "确认新密码:"}},
    0,
    {{C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL},
     {C::InRange, 0, IDS_PASSWORD_RANGE_65535},
     {C::SameAsNext, 1, IDS_PASSWORDS_DIFFER},
     {C::Digits, 1, IDS_PASSWORD_NOT_DECIMAL},
     {C::InRange, 1, IDS_PASSWORD_RANGE_65535}},
};

const PasswordDialogTemplate kUnlockDialog {
    CUnlockPasswordDlg::kTemplateId,
    "密码输入",
    "",
    {{CUnlockPasswordDlg::IDC_PASSWORD, ""}},
    0,
    {{C::NotEmpty, 0, IDS_PASSWORD_EMPTY},
     {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL},
     {C::InRange, 0, IDS_PASSWORD_RANGE_65535}},
};
} // namespace

CParamPasswordDlg::CParamPasswordDlg(QWidget* parent)
    : CPasswordFieldsDlg(kSetDialog, parent)
{
}

CPasswordChangeDlg::CPasswordChangeDlg(QWidget* parent)
    : CPasswordFieldsDlg(kChangeDialog, parent)
{
}

CUnlockPasswordDlg::CUnlockPasswordDlg(QWidget* parent)
    : CPasswordFieldsDlg(kUnlockDialog, parent)
{
}

} // namespace lynx
