#pragma once
// Texts inside the tools' files are in code page 936 (GBK), as files of
// every earlier version hold them; ASCII stays as it is. A byte that is no character of the
// code page survives decoding and encoding unchanged (it is held as one
// private-use character), so a file's texts always save back as they came.
#include <QByteArray>
#include <QString>

// The text in code page 936; ok (when given) turns false when a character
// has no code there.
QByteArray ToCodePage(const QString& text, bool* ok = nullptr);
QString FromCodePage(QByteArrayView bytes);
// Whether the bytes are text as an edit box holds it: characters of the
// code page, none of them a control or private-use character.
bool IsCodePageText(QByteArrayView bytes);
// The text of a fixed field: its bytes up to the first NUL, or the whole
// field when it holds none.
QString FieldText(const char* field, qsizetype fieldSize);
// Stores text into a fixed field with its terminator and zero fill; false
// (field unchanged) when the text does not fit or cannot be encoded.
bool SetFieldText(char* field, qsizetype fieldSize, const QString& text);
