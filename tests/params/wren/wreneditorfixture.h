#pragma once
// A Wren group editor's surroundings: the Wren bundle while they live, a
// main frame in the program folder, a project of the shipped PARAM.DAT, the
// view's keyboard record and a refresh that notes its calls.
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "params/wren/wrengroupdlg.h"
#include "params/wren/wrenpages.h"
#include "platform/stringtable.h"
#include "testing/modalscript.h"
#include "wren/mainframe.h"
#include "wren/wrendoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The Wren tool's bundle for the time of a test, the Orca bundle (the test
// program's) back afterwards.
struct WrenBundleScope {
    WrenBundleScope() { EXPECT_TRUE(ResourceBundle::Load(QStringLiteral(WREN_APP_DIR "/ResDll.rcc"))); }
    ~WrenBundleScope() { ResourceBundle::Load(QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc")); }
};

struct WrenEditorSurroundings {
    // The frame's writers judge values by the pages, as the tool installs them.
    WrenEditorSurroundings() { frame.m_pValueRule = &wren::WrenValueRule(); }

    wren::WrenEditorHost Host()
    {
        return {frame, doc, keyboard, [this](int group) { refreshed.push_back(group); }};
    }

    // An editor opened (modeless) on an entry of a group.
    std::unique_ptr<wren::CWrenGroupDlg> Open(int group, int entry)
    {
        auto editor = std::make_unique<wren::CWrenGroupDlg>(Host());
        editor->m_nGroup = group;
        editor->m_nEntry = entry;
        editor->Create();
        return editor;
    }

    ParamEntry& Entry(int group, int entry) { return doc.m_Groups[size_t(group)].entries[size_t(entry)]; }
    QString Value(int group, int entry) const { return doc.m_Groups[size_t(group)].entries[size_t(entry)].value; }

    static wren::CMainFrame* InProgramFolder(wren::CMainFrame& frame)
    {
        frame.m_strAppDir = QStringLiteral(WREN_APP_DIR "/");
        return &frame;
    }

    WrenBundleScope bundle;
    ModalScript script;
    wren::CMainFrame frame;
    wren::CWrenDoc doc {InProgramFolder(frame)};
    SmallKeyboardSlot keyboard;
    std::vector<int> refreshed;
};
