#pragma once
// Reads the cell texts of an .xls workbook (the binary format of the older
// spreadsheet programs) through FreeXL.
#include <QString>

class Workbook;

// Fills book with the sheets of the file; false, with the book's error set,
// when it cannot be read whole.
bool ReadXls(const QString& path, Workbook* book);
