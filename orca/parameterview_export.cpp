// The parameter view's export and import commands.
#include "common/exportformatdlg.h"
#include "orca/mainframe.h"
#include "orca/parameterview.h"
#include "orca/paramexport.h"
#include "orca/strings.h"
#include "platform/filedialog.h"
#include "platform/stringtable.h"

namespace orca {

namespace {
// Workbooks are written as .xlsx; the import also reads the older .xls.
const char* kCsvPattern = "*.csv";
const char* kWorkbookPattern = "*.xlsx";
const QString kImportFilter =
    QStringLiteral("Import File(*.xls;*.xlsx)|*.xls;*.xlsx|Import File(*.csv)|*.csv||");
} // namespace

void CParameterView::OnFileExportParameter()
{
    CExportFormatDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_nFormat == CExportFormatDlg::Csv)
        ExportCsv();
    else if (dlg.m_nFormat == CExportFormatDlg::Excel)
        ExportExcel();
}

void CParameterView::ExportCsv()
{
    CFileDialog dlg(FALSE, QString::fromLatin1(kCsvPattern), QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    FormatString(IDS_EXPORT_FILTER, kCsvPattern, kCsvPattern), this);
    if (dlg.DoModal() != IDOK)
        return;
    ExportParamsCsv(*m_pDoc, m_pMainFrame->m_nModelIndex, dlg.GetPathName());
}

void CParameterView::ExportExcel()
{
    CFileDialog dlg(FALSE, QString::fromLatin1(kWorkbookPattern), LoadString(IDS_EXPORT_FILE_NAME),
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    FormatString(IDS_EXPORT_FILTER, kWorkbookPattern, kWorkbookPattern), this);
    if (dlg.DoModal() != IDOK)
        return;
    ExportParamsWorkbook(*m_pDoc, dlg.GetPathName());
}

void CParameterView::OnFileImportParameter()
{
    CFileDialog dlg(TRUE, QStringLiteral("*.xls"), QString(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                    kImportFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    const QString path = dlg.GetPathName();
    switch (ParamFileKindOf(path)) {
    case ParamFileKind::Workbook:
        ImportExcel(path);
        FillList();
        break;
    case ParamFileKind::Csv:
        ImportCsv(path);
        FillList();
        break;
    case ParamFileKind::Unknown:
        break;
    }
}

void CParameterView::ImportCsv(const QString& path) { ImportParamsCsv(*m_pDoc, path); }

void CParameterView::ImportExcel(const QString& path) { ImportParamsWorkbook(*m_pDoc, path); }

} // namespace orca
