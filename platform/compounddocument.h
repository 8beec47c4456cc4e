#pragma once
// The container of an .xls workbook: a compound document (a small file
// system of fixed-size sectors chained through an allocation table).
#include <QByteArrayView>

// True when the header, the allocation tables, the directory and every
// stream's sector chain are sound: every sector a chain names lies wholly
// inside the file, no chain loops or is shorter than its stream, and every
// directory entry's name fits its 64-byte field. Only a file that passes is
// handed to a reader that trusts the structure.
bool IsSoundCompoundDocument(QByteArrayView file);
