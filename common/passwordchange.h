#pragma once
// Setting, changing or clearing a drive's parameter password, which the
// drive keeps in one register: the password written clears it, a read shows
// whether it went, and a new one written twice in a row (no other request
// between) sets it. Between the clear and the lock read back after the new
// one the drive may have no password: what a stop there left is said by the
// outcome, the texts are the tool's. A write the drive refused (its
// exception reply, kWrongReply) was not taken; one whose answer was lost,
// damaged or not its echo may have been (JudgedResult).
#include "common/passworddlgs.h"
#include "common/registerruns.h"
#include "platform/messagebox.h"
#include "platform/wintypes.h"

#include <functional>
#include <optional>

struct PasswordRun {
    // Clear: the old password's write; Check: the read after it; Set: a
    // new password's write, refused, or its answer lost (and the read after
    // it too, or that read showed no lock); Confirm: the read after the
    // pair.
    enum class Step { Clear, Check, Set, Confirm, Done };
    // What the drive holds after the run.
    enum class Left {
        Old,       // its password, as before: the clear refused, or read still locked
        None,      // no password: read so, and the new one not set
        MaybeNone, // the clear sent, or the new one's first write lost, and not read back
        MaybeNew,  // the new one's pair sent and not read back
        New,       // the new one: read locked
    };
    Step failed = Step::Done;
    int result = 0; // the failed exchange's send result or kWrongReply; 0 where a read ended the run
    Left left = Left::New;
};

// write: one write of the password register, its send result (kWrongReply
// only for the drive's refusal, JudgedResult); readLocked: the register
// read, *locked set on success.
using PasswordWrite = std::function<int(int value)>;
using PasswordLockRead = std::function<int(bool* locked)>;

// Sets a new password on a drive read without one: where the first write
// is echoed the second follows at once, then the lock is read; the read
// decides. A first write whose answer was lost is followed by the read
// instead, since a drive that made a pair of it would be cleared by the
// second: locked ends there, unlocked sends the pair once more.
PasswordRun RunPasswordSet(int newPassword, const PasswordWrite& write, const PasswordLockRead& readLocked);

// Clears the password, then sets the new one given as RunPasswordSet does;
// without one the run ends with the check.
PasswordRun RunPasswordChange(int oldPassword, std::optional<int> newPassword, const PasswordWrite& write,
                              const PasswordLockRead& readLocked);

// A tool's texts, by id, of what a set or change that stopped left on the
// drive.
struct PasswordLeftIds {
    unsigned kept;           // the password sent refused: the old one stands
    unsigned removed;        // a change read without a password
    unsigned notSet;         // a set read without one
    unsigned maybeRemoved;   // a change that may have left none
    unsigned setUnconfirmed; // a set that may have left none
    unsigned maybeSet;       // the new one's second write and its read lost
    unsigned setUnread;      // the new one answered, its lock not read back
};
// The text of what the run left; 0 where the failure says it all (still
// locked: a wrong password) or the new password reads set.
unsigned PasswordLeftNote(const PasswordRun& run, bool change, const PasswordLeftIds& ids);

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
