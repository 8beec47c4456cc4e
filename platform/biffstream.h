#pragma once
// The record stream of an .xls workbook (BIFF5 and BIFF8), checked for what
// the .xls library reads without checking: string lengths against their
// records, the shared string table across its continuation records, and the
// sizes of the cell tables it allocates.
#include <QByteArrayView>

enum class BiffCheck {
    Sound,    // every record lies inside the stream, every text and table the library reads inside its record
    Damaged,
    TooLarge, // a sheet's cell table (as declared or as its cells use it) larger than a workbook of ours can be
};
BiffCheck CheckBiffStream(QByteArrayView stream);
