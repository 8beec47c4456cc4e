/*
 * Turns factory texts into 16-bit register values and keeps each loader's result per model, so
 * that a model's data is parsed once in a process.
 */
#include "testing/factorytext.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

bool PlainTextToRegister(const QString& text, int* value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok)
        return false;
    const qsizetype point = trimmed.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(trimmed.size() - point - 1);
    // Rounded, not cut: 0.29 * 100 is a little under 29 in binary, and a plain cast would give 28.
    const long long scaled = std::llround(number * std::pow(10.0, decimals));
    if (scaled < -32768 || scaled > 65535)
        return false;
    *value = int(scaled);
    return true;
}

RegisterValues LoadOnce(RegisterValues (*load)(int model), int model)
{
    static std::mutex mutex;
    static std::map<std::pair<RegisterValues (*)(int), int>, RegisterValues> loaded;
    // Held while load runs too, so load must not call LoadOnce itself.
    std::lock_guard lock(mutex);
    auto it = loaded.find({load, model});
    if (it == loaded.end())
        it = loaded.emplace(std::pair(load, model), load(model)).first;
    return it->second;
}
