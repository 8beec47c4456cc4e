#pragma once
// A value of a page row that depends on the linked drive or the project: a
// choice among cases keyed by one value the family policy derives (voltage
// class, frequency mode, control mode, model code, model row), with a
// default for every other key. Limits, display decimals and range texts are
// chosen this way:
//
//   ByKey(DriveKey::VoltageClass, {{2, 2, class200}, {4, 4, class400}}, Otherwise::Refuse)
//   ByTable(DriveKey::ModelRow, kCurrentLimitsByModel, Otherwise::Untested)
#include <array>
#include <initializer_list>
#include <optional>
#include <span>

// The value a choice is keyed by. The family policy derives it; a family
// that cannot tell it (no drive, no such notion) has no key, and the
// choice's default applies.
enum class DriveKey {
    None,           // no key: the default always applies
    FreqResolution, // 1: steps of 0.1 Hz, 0: steps of 0.01 Hz
    VoltageClass,   // 2: 200 V class, 4: 400 V class, by the family's rule
    ControlMode,    // the drive's control mode
    ModelCode,      // the drive's model code
    ModelRow,       // the model's row in the family's model table
};

// What a choice gives for a key that no case covers, or for no key.
enum class Otherwise {
    Use,      // the default value
    Refuse,   // nothing: a check fails, a text or format is left as it was
    Untested, // the default value, but a check lets every value pass
};

template <class T>
struct KeyCase {
    int lo = 0; // the keys the case covers, both included
    int hi = 0;
    T value {};
};

template <class T>
struct Keyed {
    static constexpr int kInlineCases = 3;

    DriveKey on = DriveKey::None;
    std::array<KeyCase<T>, kInlineCases> inlineCases {};
    int inlineCount = 0;
    std::span<const KeyCase<T>> table {}; // a long list (per model) in place of the inline cases
    Otherwise otherwise = Otherwise::Use;
    T fallback {};

    struct Chosen {
        const T* value; // null: refused
        bool tested;    // false: a check lets the value pass
    };

    // The first case that covers the key, else the default.
    constexpr Chosen For(std::optional<int> key) const
    {
        if (on != DriveKey::None && key) {
            for (const KeyCase<T>& c : Cases())
                if (*key >= c.lo && *key <= c.hi)
                    return {&c.value, true};
        }
        if (on == DriveKey::None)
            return {&fallback, true};
        switch (otherwise) {
        case Otherwise::Use: return {&fallback, true};
        case Otherwise::Untested: return {&fallback, false};
        case Otherwise::Refuse: break;
        }
        return {nullptr, true};
    }

    constexpr std::span<const KeyCase<T>> Cases() const
    {
        return table.empty() ? std::span<const KeyCase<T>>(inlineCases.data(), size_t(inlineCount)) : table;
    }
};

template <class T>
constexpr Keyed<T> Always(T value)
{
    Keyed<T> k;
    k.fallback = value;
    return k;
}

// At most Keyed<T>::kInlineCases cases; a longer list goes through ByTable.
template <class T>
constexpr Keyed<T> ByKey(DriveKey on, std::initializer_list<KeyCase<T>> cases, Otherwise otherwise, T fallback = {})
{
    Keyed<T> k;
    k.on = on;
    for (const KeyCase<T>& c : cases)
        k.inlineCases[size_t(k.inlineCount++)] = c;
    k.otherwise = otherwise;
    k.fallback = fallback;
    return k;
}

// The table must outlive the choice (a namespace-scope constant).
template <class T>
constexpr Keyed<T> ByTable(DriveKey on, std::span<const KeyCase<T>> table, Otherwise otherwise, T fallback = {})
{
    Keyed<T> k;
    k.on = on;
    k.table = table;
    k.otherwise = otherwise;
    k.fallback = fallback;
    return k;
}

// The common two-way choices, A and B: one key value for each, and what
// any other key gets.
struct Pick {
    enum Else { UseA, UseB, Refuse, Untested };
    DriveKey on = DriveKey::None;
    int a = 0;
    int b = 0;
    Else otherwise = UseA;
};

template <class T>
constexpr Keyed<T> ByDrive(Pick pick, T a, T b)
{
    if (pick.on == DriveKey::None)
        return Always(a);
    switch (pick.otherwise) {
    case Pick::UseA: return ByKey<T>(pick.on, {{pick.a, pick.a, a}, {pick.b, pick.b, b}}, Otherwise::Use, a);
    case Pick::UseB: return ByKey<T>(pick.on, {{pick.a, pick.a, a}, {pick.b, pick.b, b}}, Otherwise::Use, b);
    case Pick::Refuse: return ByKey<T>(pick.on, {{pick.a, pick.a, a}, {pick.b, pick.b, b}}, Otherwise::Refuse, a);
    case Pick::Untested: break;
    }
    return ByKey<T>(pick.on, {{pick.a, pick.a, a}, {pick.b, pick.b, b}}, Otherwise::Untested, a);
}

// Frequency mode: A is the 0.1 Hz mode (1), B the 0.01 Hz mode (0).
constexpr Pick kFreqStrict {DriveKey::FreqResolution, 1, 0, Pick::Refuse}; // only 1 and 0
constexpr Pick kFreqNonZero {DriveKey::FreqResolution, 1, 0, Pick::UseA};  // any mode but 0 is A
constexpr Pick kFreqIsOne {DriveKey::FreqResolution, 1, 0, Pick::UseB};    // any mode but 1 is B
// Voltage class: A is the 200 V class (2), B the 400 V class (4).
constexpr Pick kClassStrict {DriveKey::VoltageClass, 2, 4, Pick::Refuse};  // only 2 and 4
constexpr Pick kClass2Else {DriveKey::VoltageClass, 2, 4, Pick::UseB};     // any class but 2 is B
// For checks: any other class passes untested.
constexpr Pick kClass2Only {DriveKey::VoltageClass, 2, 2, Pick::Untested}; // only 2 is tested
constexpr Pick kClassOnly {DriveKey::VoltageClass, 2, 4, Pick::Untested};  // 2 and 4 are tested
