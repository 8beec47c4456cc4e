#pragma once
// The one launch of the tools' group editors: opening a family's editor on
// an entry of a group, and making a double-click on the tool's parameter
// list open it on the open project. A family gives its settings as a struct:
//
//   struct OrcaEditorLaunch {
//       using Frame = CMainFrame;
//       using Host = OrcaEditorHost;   // EditorHost of the frame and project
//       using Editor = COrcaGroupDlg;  // built from a Host
//       static constexpr bool kHeldGroupsOnly = false; // a group the project lacks is not opened
//       static const ParamValueRule& ValueRule();      // the pages, as the frame's writers' rule
//       static void SetListEditor(CParamListBase::GroupEditor editor); // the list's double-click
//       static std::optional<Host> HostOf(Frame& frame); // none without an open project
//   };
#include "platform/wintypes.h"

#include <optional>

// Opens the editor on an entry of a group (-1: none); IDOK when the editor
// stored the group (the caller marks the project modified), IDCANCEL
// otherwise.
template <class Launch>
int RunGroupEditor(const typename Launch::Host& host, int group, int entry)
{
    typename Launch::Editor editor(host);
    if (Launch::kHeldGroupsOnly && !editor.Policy().HoldsGroup(group))
        return IDCANCEL;
    editor.m_nGroup = group;
    editor.m_nEntry = entry;
    return editor.DoModal();
}

// Makes the list's double-click open the editor on the frame's open
// project, and the pages the rule of the values the frame's writers send.
template <class Launch>
void InstallGroupEditor(typename Launch::Frame& frame)
{
    // What the pages accept is what every writer of the tool may send.
    frame.m_pValueRule = &Launch::ValueRule();
    Launch::SetListEditor([&frame](int group, int entry) {
        const std::optional<typename Launch::Host> host = Launch::HostOf(frame);
        return host ? RunGroupEditor<Launch>(*host, group, entry) : int(IDCANCEL);
    });
}
