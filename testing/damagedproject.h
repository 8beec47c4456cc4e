#pragma once
// Saved projects made damaged by hand. Every tool's project file stores the
// values the same way: an int32 group count, per group an int32 entry count,
// per entry an int32 byte count and the value's bytes in code page 936.
#include "common/paramtable.h"

#include <QByteArray>

// The file, saved from table, with the bytes of every value text replaced by
// byte; its values end trailerBytes before the end of the file.
QByteArray WithValueTextsOf(const QByteArray& file, const ParamTable& table, qsizetype trailerBytes, char byte);
