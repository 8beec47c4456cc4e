#pragma once
// Reads the cell texts of an .xlsx workbook: a zip archive of XML parts.
#include "platform/workbook.h"

#include <QByteArray>

#include <cstdio>

// Fills book with the sheets of the file's bytes; false, with the book's
// error set, when the archive or one of its parts cannot be read whole.
bool ReadXlsx(const QByteArray& bytes, Workbook* book);
// Hands the cells of the limits' sheet of the .xlsx file (which it closes)
// to sink as the sheet unpacks, its shared strings read the same way:
// Workbook::Stream for a zip archive.
Workbook::Streamed StreamXlsxSheet(FILE* file, const Workbook::StreamLimits& limits, const Workbook::CellSink& sink,
                                   Workbook* book);
