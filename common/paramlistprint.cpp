/*
 * Treats the printed groups as one run of rows numbered from 0 and prints a page by walking the
 * whole run and drawing the rows that fall on it. FrameOfPage and RowOnPage each express the split
 * into 30 and 35 rows, so they must change together with the two constants. Nothing is remembered
 * between pages, so they can be printed in any order.
 */
#include "common/paramlistprint.h"

#include "platform/dc.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Where a page puts its rows.
struct PageFrame {
    int firstRow;
    int top;     // of the first row
    int heading; // offset of the rule and column heading
    int divisor; // of the printable height, giving the row pitch
};

// Page 2 starts at row 35 * 2 - 40 = 30 and page 3 at row 65.
PageFrame FrameOfPage(int page)
{
    if (page == 1)
        return {0, 550, 400, 40};
    return {ParamListPrintout::kPageRows * page - 40, 300, 150, 42};
}

QString TwoDigits(int number) { return QString::asprintf("%02d", number); }

} // namespace

// Only a reference to the table is kept, so the table must outlive the printout and not lose
// groups meanwhile.
ParamListPrintout::ParamListPrintout(const ParamTable& table, int groups)
    : m_table(table)
    , m_groups(std::clamp(groups, 0, int(table.size())))
{
}

// Folding is ignored: a group collapsed in the list still prints all its entries.
int ParamListPrintout::RowCount() const
{
    int rows = 0;
    for (int g = 0; g < m_groups; ++g)
        rows += int(m_table[size_t(g)].entries.size()) + 1;
    return rows;
}

// Rounds the rows after the first page up to whole pages: 65 rows give 1 + 69 / 35 = 2 pages, 66
// give 1 + 70 / 35 = 3.
int ParamListPrintout::PageCount(int rows)
{
    if (rows <= kFirstPageRows)
        return 1;
    return 1 + (rows - kFirstPageRows + kPageRows - 1) / kPageRows;
}

// Page 1 takes rows up to 29, page 2 rows 30 to 64.
bool ParamListPrintout::RowOnPage(int row, int page)
{
    return row <= kPageRows * page - 6 && (page == 1 || row > kPageRows * page - 41);
}

bool ParamListPrintout::PageHasRows(int page) const
{
    // Page 0 would get first row -40 and pass the second test, hence the first.
    return page >= 1 && FrameOfPage(page).firstRow < RowCount();
}

void ParamListPrintout::PrintRows(CDC* dc, int page, int width, int height, const QFont& rowFont,
                                  const QFont& headingFont, const Headings& headings) const
{
    const PageFrame frame = FrameOfPage(page);
    // A height of 2650 gives a pitch of 65 on page 1, putting row 0 at y -550 and row 29 at -2435.
    const int pitch = (height - 50) / frame.divisor;
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    const QFont previous = dc->SelectObject(rowFont);
    int row = 0;
    for (int g = 0; g < m_groups; ++g) {
        const ParamGroup& group = m_table[size_t(g)];
        // The row number advances on skipped rows too, which keeps it in step with RowOnPage; k =
        // -1 stands for the group's heading.
        for (int k = -1; k < int(group.entries.size()); ++k, ++row) {
            if (!RowOnPage(row, page))
                continue;
            const int y = -((row - frame.firstRow) * pitch + frame.top);
            if (k < 0) {
                dc->TextOut(50, y, QStringLiteral("[") + group.name + QStringLiteral("]"));
                continue;
            }
            const ParamEntry& entry = group.entries[size_t(k)];
            dc->TextOut(100, y, entry.description);
            dc->TextOut((width / 10) * 7, y, entry.factory);
            dc->TextOut((width / 20) * 17 + 20, y, entry.value);
        }
    }
    if (PageHasRows(page)) {
        dc->SelectObject(headingFont);
        dc->MoveTo(0, -frame.heading - pitch);
        dc->LineTo(width, -frame.heading - pitch);
        // The heading texts start 70 units above the rule.
        const int y = 70 - pitch - frame.heading;
        dc->TextOut(50, y, headings.description);
        dc->TextOut((width / 10) * 6 + 25, y, headings.factory);
        dc->TextOut((width / 20) * 16, y, headings.value);
    }
    dc->SelectObject(previous);
}

void ParamListPrintout::PrintFooter(CDC* dc, int width, int height, const QString& date, const QString& time,
                                    const QString& pageLabel, int page)
{
    dc->TextOut(50, 200 - height, date);
    dc->TextOut(50, 140 - height, time);
    dc->TextOut(width - 500, 140 - height, pageLabel);
    dc->TextOut(width - 350, 140 - height, QString::number(page));
}

QString ParamListPrintout::DateText(const QString& label, const QDateTime& time)
{
    const QDate date = time.date();
    return label + QStringLiteral("%1-%2-%3").arg(date.year()).arg(TwoDigits(date.month()), TwoDigits(date.day()));
}

QString ParamListPrintout::TimeText(const QString& label, const QDateTime& time)
{
    const QTime clock = time.time();
    return label
           + QStringLiteral("%1:%2:%3").arg(TwoDigits(clock.hour()), TwoDigits(clock.minute()), TwoDigits(clock.second()));
}
