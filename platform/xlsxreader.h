#pragma once
// Reads the cell texts of an .xlsx workbook: a zip archive of XML parts.
#include <QByteArray>

class Workbook;

// Fills book with the sheets of the file's bytes; false, with the book's
// error set, when the archive or one of its parts cannot be read whole.
bool ReadXlsx(const QByteArray& bytes, Workbook* book);
