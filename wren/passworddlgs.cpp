/*
 * Describes the password dialogs as static data for the shared dialog classes: the edits, a length
 * limit and an ordered list of checks, each with the message for its failure. The number in a
 * check is the index of the edit it applies to.
 */
#include "wren/passworddlgs.h"
#include "wren/strings.h"

namespace wren {

namespace {
using C = PasswordCheck;
// Five characters are just enough for the highest password, 65535.
constexpr int kChangeMaxChars = 5;
} // namespace

// The range comes before the digits: a sign passes the range and is
// refused as no decimal.
const PasswordDialogTemplate& PasswordSetIds::Template()
{
    // Comparing the two edits first means that the range and digit checks need to look at edit 0
    // only: by then the repetition holds the same text.
    static const PasswordDialogTemplate dialog {
        kTemplateId,
        "Password Set",
        "",
        {{IDC_PASSWORD, "Password:"}, {IDC_REPEAT, "Repeat:"}},
        0,
        {{C::SameAsNext, 0, IDS_PASSWORD_REPEAT_DIFFERS}, {C::InRange, 0, IDS_BEYOND_RANGE},
         {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL}},
    };
    return dialog;
}

const PasswordDialogTemplate& ChangePasswordIds::Template()
{
    // Edit 0, the old password, is checked for its form only. SameAsNext on edit 1 compares the
    // new password with the repetition in edit 2, which therefore needs no checks of its own.
    static const PasswordDialogTemplate dialog {
        kTemplateId,
        "Change Password",
        "Modify",
        {{IDC_OLD, "Old:"}, {IDC_NEW, "New:"}, {IDC_REPEAT, "Repeat:"}},
        kChangeMaxChars,
        {{C::InRange, 0, IDS_BEYOND_RANGE},
         {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL},
         {C::SameAsNext, 1, IDS_PASSWORD_REPEAT_DIFFERS},
         {C::InRange, 1, IDS_BEYOND_RANGE},
         {C::Digits, 1, IDS_PASSWORD_NOT_DECIMAL}},
    };
    return dialog;
}

const PasswordDialogTemplate& PasswordInputIds::Template()
{
    static const PasswordDialogTemplate dialog {
        kTemplateId,
        "Password Input",
        nullptr,
        {{IDC_PASSWORD, "Password:"}},
        0,
        {{C::InRange, 0, IDS_BEYOND_RANGE}, {C::Digits, 0, IDS_PASSWORD_NOT_DECIMAL}},
    };
    return dialog;
}

} // namespace wren
