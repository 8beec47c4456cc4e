#pragma once
// The cell texts of a spreadsheet workbook, read from an .xlsx file or from
// an older .xls file. Rows and columns count from 1, as a spreadsheet shows
// them.
#include <QString>

#include <map>
#include <utility>
#include <vector>

class Worksheet {
public:
    explicit Worksheet(QString name) : m_name(std::move(name)) {}

    const QString& Name() const { return m_name; }
    // The cell's text; "" for an empty cell.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // The last row holding a cell with text; 0 for an empty sheet.
    int LastRow() const;
    // The last column holding text in the row; 0 for an empty row.
    int LastColumn(int row) const;

private:
    QString m_name;
    std::map<std::pair<int, int>, QString> m_cells; // (row, column), only non-empty cells
};

class Workbook {
public:
    enum class Error { None, CannotOpen, NotWorkbook, Damaged, TooLarge };

    // The largest row and column a workbook can address.
    static constexpr int kMaxRow = 1048576;
    static constexpr int kMaxColumn = 16384;

    // Reads the sheets of an .xlsx or .xls file, told apart by their content.
    // False, with Error() telling why, when the file cannot be read whole.
    bool Read(const QString& path);
    Error LastError() const { return m_error; }

    const Worksheet* FindSheet(const QString& name) const;
    Worksheet& AddSheet(const QString& name);
    void Clear();
    bool Fail(Error error);

    // The text of a number cell: integers without a fraction, others with up
    // to 15 significant digits.
    static QString NumberText(double value);

private:
    std::vector<Worksheet> m_sheets;
    Error m_error = Error::None;
};
