#pragma once
// The printed parameter list of the Orca and Wren tools: a flat run of rows,
// each group's "[name]" heading followed by its entries (description,
// factory setting, current value), 30 rows on the first page and 35 on each
// further one, under a rule and a column heading. All places are in 0.1 mm
// (MM_LOMETRIC, y upward from the top of the printable area). The tools add
// their own title block and footer.
#include "common/paramtable.h"

#include <QFont>
#include <QString>

class CDC;
class QDateTime;

class ParamListPrintout {
public:
    static constexpr int kFirstPageRows = 30;
    static constexpr int kPageRows = 35;

    // The column heading's texts, in the tool's words.
    struct Headings {
        QString description;
        QString factory;
        QString value;
    };

    // The first groups of the table are printed (all of a shorter table).
    ParamListPrintout(const ParamTable& table, int groups);

    // Rows of the printed groups: a heading and the entries of each.
    int RowCount() const;
    // Pages for that many rows (1 for none).
    static int PageCount(int rows);
    // Whether the page carries at least one row.
    bool PageHasRows(int page) const;

    // The rows of the page in the row font, and (when it has rows) the rule
    // and the column heading in the heading font; the context's font is
    // restored afterwards. width and height: the printable area.
    void PrintRows(CDC* dc, int page, int width, int height, const QFont& rowFont, const QFont& headingFont,
                   const Headings& headings) const;

    // The footer's date and time lines and page number ("Page:" at
    // width - 500, the number at width - 350), in the font selected.
    static void PrintFooter(CDC* dc, int width, int height, const QString& date, const QString& time,
                            const QString& pageLabel, int page);

    // "<label>2006-03-07" and "<label>09:05:00": two digits but the year's.
    static QString DateText(const QString& label, const QDateTime& time);
    static QString TimeText(const QString& label, const QDateTime& time);

private:
    static bool RowOnPage(int row, int page);

    const ParamTable& m_table;
    int m_groups;
};
