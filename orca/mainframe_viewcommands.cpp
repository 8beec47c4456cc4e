#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"

namespace orca {

// The view's commands (printing, export and import, copy module) go to the
// view of the frame that is shown; with no such view they are disabled.
void CMainFrame::RegisterViewCommands()
{
    const auto parameterView = [this]() -> CParameterView* {
        return m_pParamFrame ? m_pParamFrame->GetActiveView() : nullptr;
    };
    const auto enableWithView = [parameterView](CCmdUI* cmdUI) { cmdUI->Enable(parameterView() != nullptr); };
    // Print and Print Preview of the ladder view are routed with its
    // commands (RegisterLadderCommands).
    const struct {
        UINT id;
        void (CPrintView::*print)();
    } printCommands[] = {
        {ID_FILE_PRINT_DIRECT, &CPrintView::OnFilePrintDirect},
    };
    for (const auto& command : printCommands) {
        m_commands->On(
            command.id,
            [parameterView, print = command.print] {
                if (CParameterView* view = parameterView())
                    (view->*print)();
            },
            enableWithView);
    }
    // 32823, Write to Copy Module, is also the ladder editor's Cut: it is
    // routed with the ladder commands (RegisterLadderCommands).
    const struct {
        UINT id;
        void (CParameterView::*run)();
    } parameterCommands[] = {
        {ID_FILE_IMPORT_PARAMETER, &CParameterView::OnFileImportParameter},
        {ID_FILE_EXPORT_PARAMETER, &CParameterView::OnFileExportParameter},
        {ID_COPY_MODULE_READ, &CParameterView::OnOperationCopyModuleRead},
    };
    for (const auto& command : parameterCommands) {
        m_commands->On(
            command.id,
            [parameterView, run = command.run] {
                if (CParameterView* view = parameterView())
                    (view->*run)();
            },
            enableWithView);
    }
}

} // namespace orca
