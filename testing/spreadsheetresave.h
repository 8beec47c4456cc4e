#pragma once
// A workbook our writer made, as a spreadsheet program saves it again after
// the user worked on it: for the tests of the workbook imports and the fuzz
// seeds.
#include "testing/zipparts.h"

#include <QByteArray>

// The formula columns the user added beside the data of every row.
constexpr int kResavedFormulaColumns = 20;

// The parts of the archive (our writer's, inline strings only) as a
// spreadsheet program writes them back: every text a shared string, rows
// and cells with styles and row attributes, kResavedFormulaColumns formula
// columns (one a shared formula, some of text) with their cached values
// right of each sheet's data, column widths, a styles part of those
// styles, a calculation chain and a sheet "Notes" added.
ZipParts ResavedBySpreadsheet(const QByteArray& archive);
