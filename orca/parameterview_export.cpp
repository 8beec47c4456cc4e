// The parameter view's export and import commands.
#include "common/exportformatdlg.h"
#include "orca/mainframe.h"
#include "orca/parameterview.h"
#include "orca/paramexport.h"
#include "orca/strings.h"
#include "orca/valuerules.h"
#include "platform/stringtable.h"

namespace orca {

// Runs the view's parameter export and import commands, leaving the file work to the functions of
// orca/paramexport.h. An export takes its format from a dialog, an import from the kind of the
// chosen file. Both import paths check values through ImportCheck, and the list is refilled
// afterwards.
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
    // The CSV takes the project's model index along, which the workbook export does not; an empty
    // path writes nothing.
    const QString path = AskParamExportPath(ParamFileKind::Csv, IDS_EXPORT_FILTER, QString(), this);
    if (!path.isEmpty())
        ExportParamsCsv(*m_pDoc, m_pMainFrame->m_nModelIndex, path);
}

void CParameterView::ExportExcel()
{
    const QString path =
        AskParamExportPath(ParamFileKind::Workbook, IDS_EXPORT_FILTER, LoadString(IDS_EXPORT_FILE_NAME), this);
    if (!path.isEmpty())
        ExportParamsWorkbook(*m_pDoc, path);
}

void CParameterView::OnFileImportParameter()
{
    const QString path = AskParamImportPath(this);
    switch (ParamFileKindOf(path)) {
    case ParamFileKind::Workbook: ImportExcel(path); break;
    case ParamFileKind::Csv: ImportCsv(path); break;
    case ParamFileKind::Unknown: return; // nothing read
    }
    // Refilled whatever the import returned, as its result is not passed back here; only an
    // unknown file kind skips this.
    FillList();
}

void CParameterView::ImportCsv(const QString& path)
{
    ImportParamsCsv(*m_pDoc, m_pMainFrame->m_nModelIndex, path, ImportCheck());
}

void CParameterView::ImportExcel(const QString& path) { ImportParamsWorkbook(*m_pDoc, path, ImportCheck()); }

ImportedValueCheck CParameterView::ImportCheck() const
{
    // Each value as its page takes it, with the project's model and the
    // file's own 00-00 and 00-31.
    const ParamValueRule* rule = m_pMainFrame->m_pValueRule;
    // Without a rule the returned check is empty, so no page limits are applied to the file.
    if (!rule)
        return {};
    // The rules are built anew for each value from the imported table, not the document's, which
    // still holds the old settings while the file is checked.
    return [rule, frame = m_pMainFrame](const ParamTable& imported, int group, int entry) {
        const QString& text = imported[size_t(group)].entries[size_t(entry)].value;
        return rule->IsValue(group, entry, text, ProjectValueRules(*frame, imported));
    };
}

} // namespace orca
