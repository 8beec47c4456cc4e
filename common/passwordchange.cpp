#include "common/passwordchange.h"

PasswordRun RunPasswordChange(int oldPassword, std::optional<int> newPassword, const std::function<int(int value)>& write,
                              const std::function<int(bool* locked)>& readLocked)
{
    using Step = PasswordRun::Step;
    using Left = PasswordRun::Left;
    // A write without its echo may still have been taken; an old password
    // sent whose clear was not read back may have been the right one.
    if (const int result = write(oldPassword))
        return {Step::Clear, result, Left::MaybeNone};
    bool locked = false;
    if (const int result = readLocked(&locked))
        return {Step::Check, result, Left::MaybeNone};
    if (locked)
        return {Step::Check, 0, Left::Old};
    if (!newPassword)
        return {};
    if (const int result = write(*newPassword))
        return {Step::Set, result, Left::None};
    if (const int result = write(*newPassword))
        return {Step::Set, result, Left::MaybeNone};
    return {};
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
