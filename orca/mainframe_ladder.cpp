// The main frame's ladder commands and its checks of the document's
// ladder program.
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
#include <QStringList>

#include <algorithm>

namespace orca {

namespace {
constexpr int kCoil = 12; // the coil cell: kind, letter, two digits

// "AS01" and "MD02" for the arithmetic blocks, else a blank, the letter and
// the number (" T03"; four blanks for an empty coil).
QString CoilKey(const LadderLine& line)
{
    const char* cell = reinterpret_cast<const char*>(line.data() + kCoil);
    if (line[kCoil] == 'A' || line[kCoil] == 'M')
        return QString::fromLatin1(cell, 4);
    return u' ' + QString::fromLatin1(cell + 1, 3);
}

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

// Outputs and relays may be driven from any number of coils.
bool MayRepeat(const QString& key) { return key[1] == u' ' || key[1] == u'Q' || key[1] == u'M'; }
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
    QStringList keys;
    for (const LadderLine& line : doc->m_Program) {
        const QString key = CoilKey(line);
        if (keys.contains(key) && !MayRepeat(key)) {
            MessageBoxWithCaption(FormatString(IDS_COIL_REUSED, key.toLatin1().constData()),
                                  LoadString(IDS_ERROR_CAPTION), MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        keys << key;
    }
    return 1;
}

} // namespace orca
