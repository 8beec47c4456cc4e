#pragma once
// A Lynx group editor's surroundings: the Lynx bundle, a main frame, the
// shipped project table, the view's keyboard record and a refresh that
// notes its calls.
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "params/lynx/lynxgroupdlg.h"
#include "params/lynx/lynxpages.h"
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "platform/stringtable.h"
#include "testing/modalscript.h"

#include <memory>
#include <vector>

struct LynxBundle {
    LynxBundle() { ResourceBundle::Load(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc")); }
    ~LynxBundle() { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); }
};

struct LynxEditorSurroundings {
    // The frame's writers judge values by the pages, as the tool installs them.
    LynxEditorSurroundings() { frame.m_pValueRule = &lynx::LynxValueRule(); }

    lynx::LynxEditorHost Host()
    {
        return {frame, doc, keyboard, [this](int group) { refreshed.push_back(group); }};
    }

    // An editor of the class opened (modeless) on an entry of a group.
    template <class Editor = lynx::CLynxGroupDlg>
    std::unique_ptr<Editor> Open(int group, int entry)
    {
        auto editor = std::make_unique<Editor>(Host());
        editor->m_nGroup = group;
        editor->m_nEntry = entry;
        editor->Create();
        return editor;
    }

    QString Value(int group, int entry) const { return doc.m_Params[size_t(group)].entries[size_t(entry)].value; }

    LynxBundle bundle;
    ModalScript script;
    lynx::CMainFrame frame;
    lynx::CLynxDoc doc {QStringLiteral(LYNX_APP_DIR), 1205, 0};
    SmallKeyboardSlot keyboard;
    std::vector<int> refreshed;
};
