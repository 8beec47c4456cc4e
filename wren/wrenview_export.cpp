// The view's parameter export and import: a CSV file or a workbook.
#include "common/exportformatdlg.h"
#include "wren/mainframe.h"
#include "wren/paramfiles.h"
#include "wren/strings.h"
#include "wren/valuerules.h"
#include "wren/wrendoc.h"
#include "wren/wrenview.h"

namespace wren {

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
    // An empty path means there is no file to write, and the export ends without a message from
    // here.
    const QString path = AskParamExportPath(ParamFileKind::Csv, IDS_EXPORT_FILTER, QString(), this);
    if (!path.isEmpty())
        ExportParamsCsv(m_pDoc->m_Groups, m_pMainFrame->m_strModel, WrenParamFiles(), path);
}

void CWrenView::ExportParameterExcel()
{
    // Unlike the CSV export, the workbook export is not given the model.
    const QString path = AskParamExportPath(ParamFileKind::Workbook, IDS_EXPORT_FILTER, QString(), this);
    if (!path.isEmpty())
        ExportParamsWorkbook(m_pDoc->m_Groups, WrenParamFiles(), path);
}

void CWrenView::OnFileImportParameter()
{
    const QString path = AskParamImportPath(this);
    // The kind is judged from the path alone. An unknown one returns before the list is rebuilt.
    switch (ParamFileKindOf(path)) {
    case ParamFileKind::Workbook: ImportParameterExcel(path); break;
    case ParamFileKind::Csv: ImportParameterCsv(path); break;
    case ParamFileKind::Unknown: return; // nothing read
    }
    // Shows the imported values. The fill also runs after an import that was refused, as neither
    // import method returns a result.
    FillList();
}

// A bad file changes nothing; one that changes a value marks the project
// modified.
void CWrenView::ImportParameterCsv(const QString& path)
{
    // The flag is only ever raised from this, never cleared: an import that changes nothing leaves
    // the mark of earlier edits as it was.
    bool changed = false;
    ImportParamsCsv(m_pDoc->m_Groups, m_pMainFrame->m_strModel, WrenParamFiles(), path, &changed, ImportCheck());
    if (changed)
        m_pDoc->SetModifiedFlag(TRUE);
}

void CWrenView::ImportParameterExcel(const QString& path)
{
    bool changed = false;
    ImportParamsWorkbook(m_pDoc->m_Groups, WrenParamFiles(), path, &changed, ImportCheck());
    if (changed)
        m_pDoc->SetModifiedFlag(TRUE);
}

ImportedValueCheck CWrenView::ImportCheck() const
{
    // Each value as its page takes it.
    const ParamValueRule* rule = m_pMainFrame->m_pValueRule;
    // Without an installed rule the import gets an empty check.
    if (!rule)
        return {};
    // The check captures the rule's pointer and not the view, so the rule has to live as long as
    // the check is used; here that is one import call. It reads the value from the imported table,
    // not from the project's, and expects group and entry to lie within that table.
    return [rule](const ParamTable& imported, int group, int entry) {
        return rule->IsValue(group, entry, imported[size_t(group)].entries[size_t(entry)].value, WrenValueRules());
    };
}

} // namespace wren
