#pragma once
// Writing a whole file so that it is never left half-written: the data goes
// to a temporary file beside the target, which replaces the target only
// when every byte was written.
#include <QByteArray>
#include <QString>

// False (the old file, if any, untouched) when anything fails.
bool SaveFileAtomically(const QString& path, const QByteArray& data);
