#include "orca/comparedlg.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "orca/valueformat.h"
#include "platform/stringtable.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace orca {

namespace {

constexpr int kModelGroup = 13;
constexpr int kCodeLength = 5;
constexpr int kDescriptionStart = 6;

// 01-00 read as a decimal number means the hexadecimal digit.
QString AsHexDigit(const QString& text)
{
    static const QStringList kDecimal {"10", "11", "12", "13", "14", "15"};
    const qsizetype digit = kDecimal.indexOf(text);
    return digit < 0 ? text : QString(QChar(char16_t(u'A' + digit)));
}

bool SameValue(int group, int entry, const QString& project, const QString& drive, int freqResolution)
{
    const std::vector<int> parameters = EntryParameters(group);
    if (entry < int(parameters.size())) {
        const int parameter = parameters[size_t(entry)];
        int a = 0;
        int b = 0;
        if (ParameterTextToRegister(group, parameter, project, freqResolution, &a)
            && ParameterTextToRegister(group, parameter, drive, freqResolution, &b))
            return FormatOf(group, parameter) == ValueFormat::DoubleRegister ? a == b : (a & 0xFFFF) == (b & 0xFFFF);
    }
    // Texts of no register value (groups without a format) as text.
    return project.trimmed() == drive.trimmed();
}

} // namespace

std::vector<CompareRow> CompareParameters(const ParamTable& project, const ParamTable& drive, int freqResolution)
{
    std::vector<CompareRow> rows;
    const size_t groups = std::min(project.size(), drive.size());
    for (size_t g = 0; g < groups; ++g) {
        const auto& projectEntries = project[g].entries;
        const auto& driveEntries = drive[g].entries;
        const size_t entries = std::min(projectEntries.size(), driveEntries.size());
        for (size_t i = 0; i < entries; ++i) {
            const ParamEntry& entry = projectEntries[i];
            QString driveValue = driveEntries[i].value;
            if (g == 1 && i == 0)
                driveValue = AsHexDigit(driveValue);
            if (entry.value == driveValue || entry.value == QStringLiteral("--"))
                continue;
            if (SameValue(int(g), int(i), entry.value, driveValue, freqResolution))
                continue;
            if (g == kModelGroup && i == 0)
                continue;
            rows.push_back({entry.description.left(kCodeLength), entry.description.mid(kDescriptionStart), entry.value,
                            driveValue});
        }
    }
    return rows;
}

CCompareDlg::CCompareDlg(CMainFrame* frame, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_frame(frame)
{
    setWindowTitle(QStringLiteral("Compare"));
    SetTemplate(QStringLiteral("Tahoma"), 10, 279, 141);
    m_List = AddControl(IDC_LIST, new QTableWidget(this));
    m_List->setGeometry(MapDialogRect(0, 0, 277, 121));
    m_List->verticalHeader()->hide();
    m_List->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_List->horizontalHeader()->setSectionsClickable(false);
    m_List->setSortingEnabled(false);
    m_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    AddButton(IDCANCEL, QStringLiteral("Cancel"))->setGeometry(MapDialogRect(191, 127, 50, 14));
}

BOOL CCompareDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_List->setRowCount(0);
    m_List->setColumnCount(0);
    const struct {
        unsigned heading;
        int width;
    } columns[] = {
        {IDS_COPY_CODE, 50},
        {IDS_PARAM_DESCRIPTION, m_List->width() - 205},
        {IDS_COPY_EDIT_VALUE, 70},
        {IDS_COPY_READ_VALUE, 85},
    };
    m_List->setColumnCount(int(std::size(columns)));
    for (int c = 0; c < int(std::size(columns)); ++c) {
        m_List->setHorizontalHeaderItem(c, new QTableWidgetItem(LoadString(columns[c].heading)));
        m_List->setColumnWidth(c, columns[c].width);
    }
    m_List->setShowGrid(true);
    FillList();
    return TRUE;
}

void CCompareDlg::FillList()
{
    const COrcaDoc* doc = m_frame->m_Context.m_pCurrentDoc;
    if (!doc)
        return;
    const std::vector<CompareRow> rows = CompareParameters(doc->m_Params, m_frame->m_DriveParams, m_frame->m_nFreqResolution);
    m_List->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const CompareRow& row = rows[size_t(r)];
        const QString texts[] = {row.code, row.description, row.projectValue, row.driveValue};
        for (int c = 0; c < int(std::size(texts)); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setToolTip(texts[c]); // info tips
            m_List->setItem(r, c, item);
        }
    }
}

} // namespace orca
