#pragma once
// Reading a whole file the tools read as one block (projects, data files,
// imports). Only a regular file is read: a device, a pipe or a folder is
// refused before a byte of it is read, and no more than the limit and one
// byte is ever read, whatever size the file claims.
#include <QByteArray>
#include <QString>

#include <cstdio>

enum class FileRead { Read, CannotOpen, TooLarge };

// Far more than a project or data file holds.
constexpr qint64 kMaxWholeFileBytes = qint64(16) << 20;

// The bytes of a regular file of at most maxBytes.
FileRead ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes);
// The regular file of at most maxBytes opened for reading, for the caller
// to close; null, with *result saying why, otherwise. What a stream reads
// from it is not bounded by maxBytes: the file may still grow.
FILE* OpenRegularFile(const QString& path, qint64 maxBytes, FileRead* result);
// False when the file cannot be read whole (not a regular file, a read
// error, larger than maxBytes).
bool ReadWholeFile(const QString& path, QByteArray* bytes, qint64 maxBytes = kMaxWholeFileBytes);
