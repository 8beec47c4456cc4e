// The main frame's checks of the document's ladder program.
#include "ladder/coilcheck.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace orca {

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
