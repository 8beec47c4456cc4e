/*
 * Describes the three password dialogs as data: the template id, the texts, the edits and the
 * checks on them. Each table is a function-local static, built on the first call and then shared
 * by reference. A check names its edit by position in the list of edits, so reordering the edits
 * means renumbering the checks.
 */
#include "lynx/passworddlgs.h"
#include "lynx/strings.h"

namespace lynx {

namespace {
using C = PasswordCheck;
} // namespace

const PasswordDialogTemplate& ParamPasswordIds::Template()
{
    static const PasswordDialogTemplate dialog {
        kTemplateId,
        "参数密码设置",
        "",
        {{IDC_PASSWORD, "密码:"}, {IDC_CONFIRM, "确认密码:"}},
        0,
        {{C::NotEmpty, 0, IDS_PASSWORD_EMPTY},
         {C::NotEmpty, 1, IDS_PASSWORD_EMPTY},
         {C::SameAsNext, 0, IDS_PASSWORDS_DIFFER},
         {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL},
         {C::InRange, 0, IDS_PASSWORD_RANGE_65535}},
    };
    return dialog;
}

// Edit 0 is the old password; SameAsNext on edit 1 compares the new password with its
// confirmation, edit 2.
const PasswordDialogTemplate& PasswordChangeIds::Template()
{
    static const PasswordDialogTemplate dialog {
        kTemplateId,
        "修改密码",
        "修改",
        {{IDC_OLD, "旧密码:"}, {IDC_NEW, "新密码:"}, {IDC_CONFIRM, "确认新密码:"}},
        0,
        {{C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL},
         {C::InRange, 0, IDS_PASSWORD_RANGE_65535},
         {C::SameAsNext, 1, IDS_PASSWORDS_DIFFER},
         {C::Digits, 1, IDS_PASSWORD_NOT_DECIMAL},
         {C::InRange, 1, IDS_PASSWORD_RANGE_65535}},
    };
    return dialog;
}

// With a single edit there is no confirmation to compare, so SameAsNext is absent.
const PasswordDialogTemplate& UnlockPasswordIds::Template()
{
    static const PasswordDialogTemplate dialog {
        kTemplateId,
        "密码输入",
        "",
        {{IDC_PASSWORD, ""}},
        0,
        {{C::NotEmpty, 0, IDS_PASSWORD_EMPTY},
         {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL},
         {C::InRange, 0, IDS_PASSWORD_RANGE_65535}},
    };
    return dialog;
}

} // namespace lynx
