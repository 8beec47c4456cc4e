// The view's parameter export and import: a CSV file or a workbook.
#include "common/exportformatdlg.h"
#include "platform/filedialog.h"
#include "platform/stringtable.h"
#include "wren/mainframe.h"
#include "wren/paramfiles.h"
#include "wren/strings.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

namespace wren {

namespace {
// Workbooks are written as .xlsx; the import also reads the older .xls.
const char* kCsvPattern = "*.csv";
const char* kWorkbookPattern = "*.xlsx";
const QString kImportFilter =
    QStringLiteral("Import File(*.xls;*.xlsx)|*.xls;*.xlsx|Import File(*.csv)|*.csv||");

// The save dialog of an export; "" when cancelled.
QString AskExportPath(const char* pattern, QWidget* parent)
{
    CFileDialog dlg(FALSE, QString::fromLatin1(pattern).mid(2), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    FormatString(IDS_EXPORT_FILTER, pattern, pattern), parent);
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : QString();
}
} // namespace

void CWrenView::OnFileExportParameter()
{
    CExportFormatDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_nFormat == CExportFormatDlg::Csv)
        ExportParameterCsv();
    else if (dlg.m_nFormat == CExportFormatDlg::Excel)
        ExportParameterExcel();
}

void CWrenView::ExportParameterCsv()
{
    const QString path = AskExportPath(kCsvPattern, this);
    if (!path.isEmpty())
        ExportParamsCsv(m_pDoc->m_Groups, m_pMainFrame->m_strModel, WrenParamFiles(), path);
}

void CWrenView::ExportParameterExcel()
{
    const QString path = AskExportPath(kWorkbookPattern, this);
    if (!path.isEmpty())
        ExportParamsWorkbook(m_pDoc->m_Groups, WrenParamFiles(), path);
}

void CWrenView::OnFileImportParameter()
{
    CFileDialog dlg(TRUE, QStringLiteral("xls"), QString(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                    kImportFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    const QString path = dlg.GetPathName();
    switch (ParamFileKindOf(path)) {
    case ParamFileKind::Workbook:
        ImportParameterExcel(path);
        FillList();
        break;
    case ParamFileKind::Csv:
        ImportParameterCsv(path);
        FillList();
        break;
    case ParamFileKind::Unknown:
        break;
    }
}

// A bad file changes nothing; a good one marks the project modified.
void CWrenView::ImportParameterCsv(const QString& path)
{
    bool changed = false;
    ImportParamsCsv(m_pDoc->m_Groups, WrenParamFiles(), path, &changed);
    if (changed)
        m_pDoc->SetModifiedFlag(TRUE);
}

void CWrenView::ImportParameterExcel(const QString& path)
{
    bool changed = false;
    ImportParamsWorkbook(m_pDoc->m_Groups, WrenParamFiles(), path, &changed);
    if (changed)
        m_pDoc->SetModifiedFlag(TRUE);
}

} // namespace wren
