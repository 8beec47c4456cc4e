#include "common/passwordchange.h"

PasswordRun RunPasswordSet(int newPassword, const PasswordWrite& write, const PasswordLockRead& readLocked)
{
    using Step = PasswordRun::Step;
    using Left = PasswordRun::Left;
    for (int written = 1; written <= 2; ++written) {
        const int sent = write(newPassword);
        if (sent == kWrongReply) // refused: the drive is as last read
            return {Step::Set, sent, Left::None};
        // A write whose answer was lost may have been taken: the read says.
        bool locked = false;
        if (const int read = readLocked(&locked)) {
            const Left left = written == 2 ? Left::MaybeNew : Left::MaybeNone;
            return sent ? PasswordRun {Step::Set, sent, left} : PasswordRun {Step::Confirm, read, left};
        }
        if (locked)
            return {Step::Done, 0, Left::New};
    }
    return {Step::Confirm, 0, Left::None};
}

PasswordRun RunPasswordChange(int oldPassword, std::optional<int> newPassword, const PasswordWrite& write,
                              const PasswordLockRead& readLocked)
{
    using Step = PasswordRun::Step;
    using Left = PasswordRun::Left;
    // A clear whose answer was lost may still have been taken; an old
    // password sent whose clear was not read back may have been the right
    // one.
    if (const int result = write(oldPassword))
        return {Step::Clear, result, result == kWrongReply ? Left::Old : Left::MaybeNone};
    bool locked = false;
    if (const int result = readLocked(&locked))
        return {Step::Check, result, Left::MaybeNone};
    if (locked)
        return {Step::Check, 0, Left::Old};
    if (!newPassword)
        return {Step::Done, 0, Left::None};
    return RunPasswordSet(*newPassword, write, readLocked);
}

unsigned PasswordLeftNote(const PasswordRun& run, bool change, const PasswordLeftIds& ids)
{
    using Left = PasswordRun::Left;
    switch (run.left) {
    case Left::Old: return run.result ? ids.kept : 0;
    case Left::None: return change ? ids.removed : ids.notSet;
    case Left::MaybeNone: return change ? ids.maybeRemoved : ids.setUnconfirmed;
    case Left::MaybeNew: return run.failed == PasswordRun::Step::Set ? ids.maybeSet : ids.setUnread;
    case Left::New: break;
    }
    return 0;
}

std::optional<bool> AskByPasswordState(const std::function<bool(int* state)>& readState,
                                       const std::function<bool(bool set)>& ask)
{
    const auto readSet = [&readState](bool* set) {
        int state = 0;
        if (!readState(&state))
            return false;
        *set = state != 0;
        return true;
    };
    bool before = false;
    if (!readSet(&before))
        return std::nullopt;
    for (;;) {
        if (!ask(before))
            return std::nullopt;
        bool after = false;
        if (!readSet(&after))
            return std::nullopt;
        if (after == before)
            return after;
        before = after;
    }
}
