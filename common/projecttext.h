#pragma once
// The value texts of the tools' project files (and Wren's model text): an
// int32 byte count, then the bytes in code page 936. Each is text a page can
// hold, so the readers refuse any other as damage and the writers never
// write one: a project that saves always reopens as it was.
#include <QString>

class BinaryReader;
class BinaryWriter;

// Whether a text fits: every character one of code page 936, none a NUL
// (a reader's buffer would end there), another control or a private-use
// character (a byte of no character), and at most maxBytes bytes.
bool FitsProjectText(const QString& text, int maxBytes);
// Reads one text; false when the reader runs out, the count is negative or
// above maxBytes, or the bytes are no text that fits.
bool ReadProjectText(BinaryReader& in, int maxBytes, QString* text);
// Writes one text; false, with nothing written, when it does not fit.
bool WriteProjectText(BinaryWriter& out, const QString& text, int maxBytes);
