#pragma once
// The graph monitor's files: the samples of a recording as CSV lines or as
// the cells of a workbook sheet, and a picture of the window as a 32-bit
// Windows bitmap.
#include "monitor/graphhost.h"
#include "platform/atoi.h"
#include "platform/packedtexts.h"
#include "platform/workbook.h"

#include <QByteArray>
#include <QString>
#include <QTime>

#include <array>
#include <deque>
#include <optional>
#include <vector>

class QImage;
class WorkbookWriter;

// What a graph file holds: per channel the item and the Max and Min texts,
// and per sample row its time and the four value texts, held as columns
// the plot takes over as they are.
struct GraphData {
    std::array<QString, kGraphChannels> item;
    std::array<QString, kGraphChannels> minText;
    std::array<QString, kGraphChannels> maxText;
    std::deque<double> times; // seconds since local midnight, one per row
    std::array<PackedTexts, kGraphChannels> texts; // a text per row and channel

    size_t Rows() const { return times.size(); }
    void AddRow(double time, const std::array<QString, kGraphChannels>& rowTexts);
};

// "H:MM:SS.hh" of a time of day in seconds, rounded to hundredths before it
// is split (59.996 s is 0:01:00.00); hours wrap at 24.
QString GraphTimeText(double seconds);
// The seconds of a time text as the export writes it, "H:MM:SS.hh" (hours
// 0-23, with or without a leading zero; the hundredths may be one digit or
// none); none for any other text.
std::optional<double> ParseGraphTimeText(QStringView text);
// The largest value a channel shows (a register's word at scale 1), which
// is also the largest Max or Min the channel set-up takes, and the decimals
// either may have.
constexpr double kMaxGraphValue = 65535.0;
constexpr int kGraphValueDecimals = 2;
// The value of a channel's value text as the plot writes it, or of a Max or
// Min as the set-up takes it: digits with at most one point and
// kGraphValueDecimals decimals after it ("50.10", "50.1", "50", "50."), at
// most kMaxGraphValue; no sign, for no channel is below 0. An empty text (a
// value a row lacks) is 0. None for any other text.
std::optional<double> ParseGraphValueText(QStringView text);
// Whether further digits can still make text such a value, decimals aside
// ("" and "." can).
bool BeginsGraphValueText(QStringView text);
// A time of day in seconds since midnight and back.
double GraphSecondsOfDay(const QTime& time);
QTime GraphTimeOfDay(double seconds);

// Lines of a graph CSV file: items, Min texts, Max texts, then one line per
// row with its index, the four value texts and the time text.
std::vector<QString> GraphCsvLines(const GraphData& data);

// The most samples a graph file may hold: as many as a graph sheet has rows
// for below its three header rows and above its end mark. A file of more is
// refused whole, so that no import makes the plot hold more.
constexpr int kMaxGraphSamples = Workbook::kMaxRow - 4;
// A graph CSV file of kMaxGraphSamples lines is some 60 MB; a larger one is
// refused before it is read.
constexpr qint64 kMaxGraphCsvBytes = qint64(64) << 20;
// The longest channel name a file may give: the set-up dialog offers none
// longer. Every other text of a graph file (a number, a time, an index) is
// at most kMaxGraphNumberChars long; a file with a longer one is refused.
constexpr qsizetype kMaxGraphItemChars = 32;
constexpr qsizetype kMaxGraphNumberChars = kMaxNumberChars;

// What an import found wrong with a file.
struct GraphFileProblem {
    bool badFile = false;        // the file is refused whole
    bool tooManySamples = false; // so is one of more than kMaxGraphSamples
    // The CSV line that refused the file, counted from 1 as an editor does,
    // or the workbook row that refused it (0: none); and its text (a row's
    // up to the cell that refused it).
    int line = 0;
    QString lineText;
};

// The bytes of a graph CSV file: false, with nothing read, when it cannot
// be read (not a regular file), or (problem->tooManySamples) when it is
// larger than a graph file may be.
bool ReadGraphCsvFile(const QString& path, QByteArray* bytes, GraphFileProblem* problem);
// The lines of a graph CSV file, read in one pass; none (and the problem)
// when its three header lines are not five fields each, a Min or Max is no
// value text or a channel's Max is not above its Min, a text is longer than
// its kind may be, a sample line is not six fields, its value no value text
// or its time no time text, or it has more sample lines than a graph file
// may have. Empty lines at its end are no lines.
std::optional<GraphData> ParseGraphCsv(QByteArrayView bytes, GraphFileProblem* problem);

// The sheet "GraphData": "Index", items and "Time" in row 1, "Min" and
// "Max" rows, the sample rows, and "THE END" after them.
extern const QString kGraphSheetName;
void WriteGraphSheet(WorkbookWriter& book, const GraphData& data);
// What the import reads of a workbook: that sheet and its six columns,
// within bounds a graph file's kind sets: no more text than a graph CSV
// file may hold, no text longer than a graph file's may be.
Workbook::StreamLimits GraphWorkbookLimits();
constexpr qint64 kMaxGraphTextChars = kMaxGraphCsvBytes;

// Takes a graph sheet's cells one by one, row by row and left to right:
// the rows up to "THE END" (or the last row). A taker of the cells of one
// sheet.
class GraphSheetCells {
public:
    // False once the file is refused: no later cell changes that.
    bool Take(int row, int column, QStringView text);
    // The graph; none (and the problem) as ParseGraphCsv.
    std::optional<GraphData> Finish(GraphFileProblem* problem);

private:
    bool Refuse(int row);
    bool RefuseTooManySamples();

    GraphData m_data;
    GraphFileProblem m_problem;
    int m_lastRow = 0;     // of a cell before the end mark
    int m_endMark = 0;     // the row of "THE END"
    qint64 m_textChars = 0;
    // The cells of the row being taken as a CSV line would hold them, for a
    // refusal to show.
    QString m_rowText;
    int m_textRow = 0;
    int m_textColumn = 0;
};

// Reads the sheet of a graph workbook file as it unpacks: Failed with the
// book's error, NoSheet, or Read with the graph or (*problem) why not.
Workbook::Streamed ReadGraphWorkbook(const QString& path, Workbook& book, std::optional<GraphData>* data,
                                     GraphFileProblem* problem);

// A bottom-up 32-bit BI_RGB bitmap file of the image: file and info
// headers (54 bytes), then 4 bytes (blue, green, red, 0) per pixel.
QByteArray BitmapFileBytes(const QImage& image);
