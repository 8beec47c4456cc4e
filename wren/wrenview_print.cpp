// The view's printout of the parameter list and its Print Title command.
#include "common/paramlistprint.h"
#include "platform/dc.h"
#include "platform/stringtable.h"
#include "wren/printtitledlg.h"
#include "wren/strings.h"
#include "wren/valueformat.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

#include <QDateTime>

namespace wren {

int CWrenView::PrintPageCount() const
{
    const ParamTable& groups = m_pDoc->m_Groups;
    return ParamListPrintout::PageCount(ParamListPrintout(groups, int(groups.size())).RowCount());
}

void CWrenView::SetPrintTime(const QDateTime& now)
{
    m_strPrintDate = ParamListPrintout::DateText(LoadString(IDS_PRINT_DATE), now);
    m_strPrintTime = ParamListPrintout::TimeText(LoadString(IDS_PRINT_TIME), now);
}

BOOL CWrenView::OnPreparePrinting(CPrintInfo* info)
{
    // The page count has to be known before DoPreparePrinting, which shows the print dialog with
    // it.
    info->SetMaxPage(UINT(PrintPageCount()));
    // Taken once per print job, so the footers of all its pages carry the same date and time.
    SetPrintTime(QDateTime::currentDateTime());
    return DoPreparePrinting(info);
}

void CWrenView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const int page = int(info->m_nCurPage);
    // In this mode a unit is 0.1 mm and y grows upwards, so places on the page have negative y.
    // The device gives its size in whole millimetres, hence the factor 10: a printable area of 210
    // x 297 mm becomes 2100 x 2970.
    dc->SetMapMode(MM_LOMETRIC);
    m_nPageWidth = 10 * dc->GetDeviceCaps(HORZSIZE);
    m_nPageHeight = 10 * dc->GetDeviceCaps(VERTSIZE);
    const int w = m_nPageWidth;
    const int h = m_nPageHeight;

    // The table has groups 00 to 13; a longer one prints those.
    const ParamListPrintout printout(m_pDoc->m_Groups, kGroupCount);
    // The title block belongs to the first page only, and an empty table gets none.
    if (page == 1 && !m_pDoc->m_Groups.empty()) {
        dc->MoveTo(0, -200);
        dc->LineTo(w, -200);
        dc->SetTextAlign(TA_TOP | TA_CENTER);
        QFont previous = dc->SelectObject(m_fontTitle);
        dc->TextOut(w / 2, -120, m_strPrintTitle);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->SelectObject(m_fontLabel);
        dc->TextOut(50, -280, LoadString(IDS_PRINT_DEPARTMENT) + m_strPrintDepartment);
        // The division comes first and drops the remainder: a width of 2100 gives 1260.
        dc->TextOut(3 * (w / 5), -280, LoadString(IDS_PRINT_NAME) + m_strPrintName);
        dc->SelectObject(previous);
    }
    printout.PrintRows(dc, page, w, h, m_fontRow, m_fontLabel,
                       {LoadString(IDS_PARAM_DESCRIPTION), LoadString(IDS_FACTORY_SETTING), LoadString(IDS_CURRENT_VALUE)});

    const QFont previous = dc->SelectObject(m_fontLabel);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    ParamListPrintout::PrintFooter(dc, w, h, m_strPrintDate, m_strPrintTime, LoadString(IDS_PRINT_PAGE), page);
    const QString company = LoadString(IDS_PRINT_COMPANY);
    // Centres the line by reckoning 28 units for each byte of the local encoding. At a width of
    // 2100, 20 bytes count as 560 and the text starts at 770. Its top lies 8 mm above the lower
    // edge.
    dc->TextOut((w - 28 * int(company.toLocal8Bit().size())) / 2, 80 - h, company);
    dc->SelectObject(previous);
}

void CWrenView::OnFilePrintTitle()
{
    CPrintTitleDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The texts stay in the view for later printouts until the dialog is confirmed again.
    m_strPrintTitle = dlg.m_strTitle;
    m_strPrintName = dlg.m_strName;
    m_strPrintDepartment = dlg.m_strDepartment;
}

} // namespace wren
