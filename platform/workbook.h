#pragma once
// The cell texts of a spreadsheet workbook, read from an .xlsx file or from
// an older .xls file. Rows and columns count from 1, as a spreadsheet shows
// them.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class Worksheet {
public:
    explicit Worksheet(QString name, int maxRow = 0, int maxColumn = 0)
        : m_name(std::move(name)), m_maxRow(maxRow), m_maxColumn(maxColumn), m_cells(std::make_shared<Cells>())
    {
    }

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The cell's text; "" for an empty cell.
    QString Cell(int row, int column) const;
    // A cell beyond the sheet's last row or column (when it has them) is
    // not kept.
    void SetCell(int row, int column, const QString& text);
    bool Keeps(int row, int column) const
    {
        return (!m_maxRow || row <= m_maxRow) && (!m_maxColumn || column <= m_maxColumn);
    }
    // The last row holding a cell with text; 0 for an empty sheet.
    int LastRow() const;
    // The last column holding text in the row; 0 for an empty row.
    int LastColumn(int row) const;
    // Calls f(row, column, text) for every cell with text, row by row.
    template <typename F>
    void ForEachCell(F f) const
    {
        for (const auto& [at, text] : *m_cells)
            f(at.first, at.second, text);
    }

private:
    using Cells = std::map<std::pair<int, int>, QString>; // (row, column), only non-empty cells

    QString m_name;
    int m_maxRow;
    int m_maxColumn;
    // Shared by the copies of a sheet (a part listed as several sheets)
    // until one of them changes.
    std::shared_ptr<Cells> m_cells;
};

class Workbook {
public:
    enum class Error { None, CannotOpen, NotWorkbook, Damaged, TooLarge };

    // The largest row and column a workbook can address.
    static constexpr int kMaxRow = 1048576;
    static constexpr int kMaxColumn = 16384;
    // Far more than a parameter workbook (some 50 KB) holds; no larger file
    // is read.
    static constexpr qint64 kMaxFileBytes = qint64(16) << 20;
    // The longest text a spreadsheet's cell holds.
    static constexpr qsizetype kMaxCellChars = 32767;

    // What a reader keeps of a file: the sheets of these names (all when
    // none are named; the first of a name when several have it) and their
    // cells up to a row and column, each text cut where it is read to
    // keepChars characters and one (so a longer one is still told longer).
    // Other sheets are not read at all.
    struct Limits {
        QStringList sheets;
        int rows = kMaxRow;
        int columns = kMaxColumn;
        qsizetype keepChars = kMaxCellChars;

        bool Wants(const QString& sheet) const { return sheets.isEmpty() || sheets.contains(sheet); }
    };

    // What reading one sheet as its file unpacks (Stream) takes: bounds of
    // the sheet's own kind in place of the whole-file ones above.
    struct StreamLimits {
        QString sheet;
        int columns = kMaxColumn; // cells right of it are not handed on
        qint64 fileBytes = 0;     // the largest .xlsx file
        qint64 partBytes = 0;     // the most the sheet or its shared strings unpack to
        // Every text kept to keepChars characters and one, as Limits keeps
        // them; the shared strings at most this many, with at most keptChars
        // characters in all.
        qsizetype keepChars = kMaxCellChars;
        qsizetype sharedStrings = 0;
        qsizetype keptChars = 0;
    };
    // Takes a cell's text; false stops the reading (the taker refused the file).
    using CellSink = std::function<bool(int row, int column, QStringView text)>;
    enum class Streamed { Read, NoSheet, Failed };

    // Reads the sheets of an .xlsx or .xls file, told apart by their content.
    // False, with Error() telling why, when the file cannot be read whole.
    bool Read(const QString& path, const Limits& limits);
    bool Read(const QString& path);
    // Hands the sheet's cells with text to sink one by one, row by row and
    // left to right, without holding them: an .xlsx sheet as it unpacks (a
    // cell out of that order is damage), an .xls one read whole as Read
    // does. Failed with LastError() telling why.
    Streamed Stream(const QString& path, const StreamLimits& limits, const CellSink& sink);
    const Limits& ReadLimits() const { return m_limits; }
    Error LastError() const { return m_error; }
    // Where and how the file failed, when the reader can tell: the part of
    // an .xlsx archive and what is wrong with it, in a few words.
    const QString& FailedPart() const { return m_failedPart; }
    const QString& Fault() const { return m_fault; }

    const Worksheet* FindSheet(const QString& name) const;
    // A sheet with the read limits' last row and column.
    Worksheet& AddSheet(const QString& name);
    void Clear();
    // Always false.
    bool Fail(Error error, const QString& part = {}, const QString& fault = {});

    // The text of a number cell: integers without a fraction, others with up
    // to 15 significant digits.
    static QString NumberText(double value);

private:
    std::vector<Worksheet> m_sheets;
    Limits m_limits;
    Error m_error = Error::None;
    QString m_failedPart;
    QString m_fault;
};
