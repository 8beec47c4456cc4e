// The main frame's checks of the document's ladder program.
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QStringList>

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

// Outputs and relays may be driven from any number of coils.
bool MayRepeat(const QString& key) { return key[1] == u' ' || key[1] == u'Q' || key[1] == u'M'; }
} // namespace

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
