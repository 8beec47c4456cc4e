// The main frame's ladder commands and its checks of the document's
// ladder program.
#include "ladder/coilcheck.h"
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterframe.h"
#include "orca/parameterview.h"
#include "orca/plcframe.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QMenu>

#include <algorithm>

namespace orca {

namespace {
// The Operation menu's Write to Copy Module, as against the Edit menu's
// Cut of the same id: the menu item whose menu has no Copy.
bool IsCopyModuleItem(const QAction* action)
{
    const auto* menu = action ? qobject_cast<const QMenu*>(action->parent()) : nullptr;
    if (!menu)
        return false;
    const QList<QAction*> items = menu->actions();
    return std::none_of(items.begin(), items.end(), [](const QAction* item) { return ::CommandId(item) == ID_EDIT_COPY; });
}
} // namespace

void CMainFrame::RegisterLadderCommands()
{
    const auto ladderView = [this]() -> CPlcView* { return m_pPlcFrame ? m_pPlcFrame->GetActiveView() : nullptr; };
    // Write to Copy Module shares its id with Cut: it belongs to the
    // parameter view while that one is shown.
    const auto copyModuleView = [this](UINT id) -> CParameterView* {
        return id == ID_COPY_MODULE_WRITE && !m_pPlcFrame && m_pParamFrame ? m_pParamFrame->GetActiveView() : nullptr;
    };
    for (const UINT id : OrcaLadderSettings().ids.AllIds()) {
        m_commands->On(
            id,
            [ladderView, copyModuleView, id] {
                if (CPlcView* view = ladderView())
                    view->OnCmdMsg(id);
                else if (CParameterView* view = copyModuleView(id))
                    view->OnOperationCopyModuleWrite();
            },
            [ladderView, copyModuleView](CCmdUI* cmdUI) {
                if (IsCopyModuleItem(cmdUI->m_pAction))
                    cmdUI->Enable(copyModuleView(cmdUI->m_nID) != nullptr);
                else if (CPlcView* view = ladderView())
                    view->OnUpdateCmdUI(cmdUI);
                else
                    cmdUI->Enable(copyModuleView(cmdUI->m_nID) != nullptr);
            });
    }
}

int CMainFrame::CheckDoubleCoils()
{
    const COrcaDoc* doc = m_Context.m_pCurrentDoc;
    if (!doc)
        return 1;
    const QString reused = FindReusedCoil(*doc);
    if (reused.isEmpty())
        return 1;
    MessageBoxWithCaption(FormatString(IDS_COIL_REUSED, reused.toLatin1().constData()), LoadString(IDS_ERROR_CAPTION),
                          MB_OK | MB_ICONINFORMATION);
    return 0;
}

} // namespace orca
