/*
 * Shows the rows a callback supplies in a read-only table whose columns are fitted to the list's
 * width. The constructor builds the table and the closing button but leaves it empty. OnInitDialog
 * lays out the columns from the settings and then calls FillList, which asks the callback for the
 * current rows and replaces the old ones. FillList needs the columns to be in place.
 */
#include "common/comparedlg.h"
#include "platform/stringtable.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

// The settings are kept by reference, so they must outlive the dialog.
CCompareDlgBase::CCompareDlgBase(const CompareDialogSettings& settings, std::function<std::vector<CompareRow>()> rows,
                                 QWidget* parent)
    : CDialog(settings.templateId, parent)
    , m_settings(settings)
    , m_rows(std::move(rows))
{
    setWindowTitle(QString::fromUtf8(settings.caption));
    SetTemplate(QStringLiteral("Tahoma"), 10, 279, 141);
    m_List = AddControl(settings.listId, new QTableWidget(this));
    m_List->setGeometry(MapDialogRect(0, 0, 277, 121));
    m_List->verticalHeader()->hide();
    m_List->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_List->horizontalHeader()->setSectionsClickable(false);
    m_List->setSortingEnabled(false);
    m_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    AddButton(IDCANCEL, settings.closeText ? QString::fromUtf8(settings.closeText) : StandardButtonText("Cancel"))->setGeometry(MapDialogRect(191, 127, 50, 14));
}

BOOL CCompareDlgBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Drops the items and headings of an earlier run, as the dialog may be initialised again.
    m_List->setRowCount(0);
    m_List->setColumnCount(0);
    // The width the rows have beside a vertical scroll bar: the columns fit
    // without a horizontal one.
    const int listWidth = m_List->maximumViewportSize().width() - m_List->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int columns = int(std::size(m_settings.columns));
    m_List->setColumnCount(columns);
    // A heading reads whole: a fixed column grows to it, and the column that
    // takes the rest of the width gives up what the others grew.
    const QFontMetrics header(m_List->horizontalHeader()->font());
    const int padding = 2 * m_List->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_List) + 4;
    std::vector<int> widths;
    int grown = 0;
    for (int c = 0; c < columns; ++c) {
        const CompareDialogSettings::Column& column = m_settings.columns[c];
        const QString heading = LoadString(column.heading);
        m_List->setHorizontalHeaderItem(c, new QTableWidgetItem(heading));
        const int needed = header.horizontalAdvance(heading) + padding;
        // A fixed column of 60 whose heading needs 75 becomes 75 and adds 15 to grown; any other
        // column starts from its heading's need.
        widths.push_back(column.width > 0 ? std::max(column.width, needed) : needed);
        if (column.width > 0)
            grown += widths.back() - column.width;
    }
    for (int c = 0; c < columns; ++c) {
        const int width = m_settings.columns[c].width;
        // With a list width of 400, a setting of -250 and 15 grown, the column gets 135, but never
        // less than its heading needs.
        m_List->setColumnWidth(c, width > 0 ? widths[size_t(c)] : std::max(widths[size_t(c)], listWidth + width - grown));
    }
    m_List->setShowGrid(true);
    FillList();
    return TRUE;
}

void CCompareDlgBase::FillList()
{
    const std::vector<CompareRow> rows = m_rows();
    m_List->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const CompareRow& row = rows[size_t(r)];
        // The order must match that of the columns in the settings.
        const QString texts[] = {row.code, row.description, row.projectValue, row.driveValue};
        for (int c = 0; c < int(std::size(texts)); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setToolTip(texts[c]); // info tips
            // The table takes ownership of the item and deletes the one it replaces.
            m_List->setItem(r, c, item);
        }
    }
}
