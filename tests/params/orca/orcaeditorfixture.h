#pragma once
// An Orca group editor's surroundings: a main frame, the shipped project
// tables, the view's keyboard record and a refresh that notes its calls.
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "params/orca/orcagroupdlg.h"
#include "params/orca/orcapages.h"
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "testing/modalscript.h"

#include <memory>
#include <vector>

struct OrcaEditorSurroundings {
    // The frame's writers judge values by the pages, as the tool installs them.
    OrcaEditorSurroundings() { frame.m_pValueRule = &orca::OrcaValueRule(); }

    orca::OrcaEditorHost Host()
    {
        return {frame, doc, keyboard, [this](int group) {
                    refreshed.push_back(group);
                    refreshFlags.push_back(frame.m_bRefreshFromDoc);
                }};
    }

    // An editor opened (modeless) on an entry of a group.
    std::unique_ptr<orca::COrcaGroupDlg> Open(int group, int entry)
    {
        auto editor = std::make_unique<orca::COrcaGroupDlg>(Host());
        editor->m_nGroup = group;
        editor->m_nEntry = entry;
        editor->Create();
        return editor;
    }

    QString Value(int group, int entry) const { return doc.m_Params[size_t(group)].entries[size_t(entry)].value; }

    ModalScript script;
    orca::CMainFrame frame;
    orca::COrcaDoc doc {4, QStringLiteral(ORCA_APP_DIR)};
    SmallKeyboardSlot keyboard;
    std::vector<int> refreshed;
    std::vector<int> refreshFlags;
};
