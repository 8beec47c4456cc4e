#pragma once
// Changing or clearing a drive's parameter password, which the drive keeps
// in one register: the password written clears it, a read shows whether it
// went, and a new one written twice sets it. Between the clear and the
// second write of the new one the drive has no password: what a stop there
// left is said by the outcome, the texts are the tool's.
#include "common/passworddlgs.h"
#include "platform/messagebox.h"
#include "platform/wintypes.h"

#include <functional>
#include <optional>

struct PasswordRun {
    enum class Step { Clear, Check, Set, Done };
    // What the drive holds after the run stopped.
    enum class Left {
        Old,       // its password, as before
        None,      // no password: cleared, the new one not set
        MaybeNone, // the clear may have been taken, or the new one not
    };
    Step failed = Step::Done;
    int result = 0; // the failed exchange's send result or kWrongReply; 0 where the check found it still locked
    Left left = Left::Old;
};

// write: one write of the password register, its send result (kWrongReply
// for a reply that is not its echo); readLocked: the register read, *locked
// set on success. Without a new password the run ends with the check.
PasswordRun RunPasswordChange(int oldPassword, std::optional<int> newPassword,
                              const std::function<int(int value)>& write,
                              const std::function<int(bool* locked)>& readLocked);

// A password command's dialog goes by the drive's state (a password set or
// not), read before it; its frames go by the state read again after it, as
// the drive may change while the dialog shows. ask(set) shows the dialog of
// the state read, false when the user cancelled or it said why nothing is
// done; a state read after it that differs asks again by the new one.
// readState: the read, *state nonzero while a password is set; false after
// its message. The state the frames go by; none when a read failed or ask
// gave false.
std::optional<bool> AskByPasswordState(const std::function<bool(int* state)>& readState,
                                       const std::function<bool(bool set)>& ask);

// The dialog of a command that sets or changes the password, for
// AskByPasswordState: where none is set, the new one (NewDlg's
// m_strPassword); where one is, the old and the new (ChangeDlg's m_strOld
// and m_strNew).
template <class NewDlg, class ChangeDlg>
std::function<bool(bool set)> AskNewOrChangedPassword(int* old, int* next)
{
    return [old, next](bool set) {
        if (!set) {
            NewDlg dlg;
            if (dlg.DoModal() != IDOK)
                return false;
            *next = PasswordTextValue(dlg.m_strPassword);
            return true;
        }
        ChangeDlg dlg;
        if (dlg.DoModal() != IDOK)
            return false;
        *old = PasswordTextValue(dlg.m_strOld);
        *next = PasswordTextValue(dlg.m_strNew);
        return true;
    };
}

// The dialog of a command that clears the password, for
// AskByPasswordState: where none is set, noPasswordId says so and the
// command ends; where one is, the current one (Dlg's m_strPassword).
template <class Dlg>
std::function<bool(bool set)> AskCurrentPassword(int* password, unsigned noPasswordId)
{
    return [password, noPasswordId](bool set) {
        if (!set) {
            AfxMessageBox(noPasswordId, MB_OK);
            return false;
        }
        Dlg dlg;
        if (dlg.DoModal() != IDOK)
            return false;
        *password = PasswordTextValue(dlg.m_strPassword);
        return true;
    };
}
