#pragma once
// Reads the cell texts of an .xls workbook (the binary format of the older
// spreadsheet programs) through FreeXL.
#include <QByteArray>
#include <QString>

class Workbook;

// Fills book with the sheets of the file, whose bytes have been read
// (the library opens the path again once they passed its checks); false,
// with the book's error set, when it cannot be read whole.
bool ReadXls(const QString& path, const QByteArray& bytes, Workbook* book);
