#pragma once
// Reading a whole file the tools read as one block (projects, data files).
#include <QByteArray>
#include <QString>

// False when the file cannot be opened or read to its end.
bool ReadWholeFile(const QString& path, QByteArray* bytes);
