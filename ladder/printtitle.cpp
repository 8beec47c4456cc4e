/*
 * Finds each title field's place and size in the block and converts its text there.
 */
#include "ladder/printtitle.h"

#include "common/codepage.h"

namespace {
// Terminators included; the sum must stay PrintTitle::kSize, 27 + 21 + ... + 51 = 248.
constexpr int kSizes[PrintTitle::FieldCount] = {27, 21, 25, 11, 11, 51, 51, 51};
}

int PrintTitle::FieldSize(Field f)
{
    return kSizes[f];
}

int PrintTitle::Offset(Field f)
{
    // Author, for example, starts at 27 + 21 = 48.
    int offset = 0;
    for (int i = 0; i < f; ++i)
        offset += kSizes[i];
    return offset;
}

QString PrintTitle::Text(Field f) const
{
    return FieldText(FieldData(f), FieldSize(f));
}

bool PrintTitle::SetText(Field f, const QString& text)
{
    return SetFieldText(FieldData(f), FieldSize(f), text);
}
