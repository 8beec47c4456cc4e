#pragma once
// Sets a flag for the time of a command and clears it however the command
// ends.
class FlagScope {
public:
    explicit FlagScope(int& flag)
        : m_flag(flag)
    {
        m_flag = 1;
    }
    ~FlagScope() { m_flag = 0; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int& m_flag;
};
