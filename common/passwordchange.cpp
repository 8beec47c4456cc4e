#include "common/passwordchange.h"

PasswordRun RunPasswordSet(int newPassword, const PasswordWrite& write, const PasswordLockRead& readLocked)
{
    using Step = PasswordRun::Step;
    using Left = PasswordRun::Left;
    // A drive read unlocked after a lost first answer holds no half of the
    // pair (the read broke it): the pair goes once more.
    for (int pair = 1;; ++pair) {
        const int first = write(newPassword);
        if (first == kWrongReply) // refused: the drive is as last read
            return {Step::Set, first, Left::None};
        bool locked = false;
        if (first) {
            // Lost: the drive may have made a pair of it with an earlier
            // write, and the same value again would clear that. The read
            // says.
            if (readLocked(&locked))
                return {Step::Set, first, Left::MaybeNone};
            if (locked)
                return {Step::Done, 0, Left::New};
            if (pair == 2)
                return {Step::Set, first, Left::None};
            continue;
        }
        // Echoed: the second right after it, as the drive counts only
        // writes in a row.
        const int second = write(newPassword);
        if (second == kWrongReply)
            return {Step::Set, second, Left::None};
        if (const int read = readLocked(&locked))
            return second ? PasswordRun {Step::Set, second, Left::MaybeNew}
                          : PasswordRun {Step::Confirm, read, Left::MaybeNew};
        if (locked)
            return {Step::Done, 0, Left::New};
        return second ? PasswordRun {Step::Set, second, Left::None} : PasswordRun {Step::Confirm, 0, Left::None};
    }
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
