// The Lynx group editor: the tabs of each group as its table gives them,
// the tab of the opened entry in front, the caption and buttons, OK and
// the close box without a keyboard or its target left behind.
#include "lynxeditorfixture.h"
#include "platform/tabctrl.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using lynx::CLynxGroupDlg;

// Opens the group editor over the fixture's document and checks its tab captions, the page in
// front, its buttons, and what each way of ending it leaves behind. The link flag in frame, the
// parameter table in doc and the keyboard with its target are shared with the editor, so a test
// sets them before the step that uses them. Results are read from the editor's controls, the
// keyboard object and the refreshed and script records.
class LynxGroupEditor : public ::testing::Test, public LynxEditorSurroundings {
protected:
    static int ShownPage(const CLynxGroupDlg& editor)
    {
        // isHidden() tells a widget's own state, so this also works while the editor itself is not
        // shown, when isVisible() would be false for all pages. Once -2 is set it stays, as only
        // -1 takes an index.
        int shown = -1;
        for (size_t k = 0; k < editor.Pages().size(); ++k)
            if (!editor.Pages()[k]->isHidden())
                shown = shown == -1 ? int(k) : -2; // -2: more than one
        return shown;
    }
};

TEST_F(LynxGroupEditor, EveryGroupHasItsTabsAndTheOpenedEntryBringsItsTab)
{
    // entry counts places in the group's table, not parameter numbers. In group 2 place 8 is
    // 02-14, 9 is 02-15 and 10 is 02-16, so entry 10 opens tab 1, while entry 11 is past the end
    // and shows no page.
    const struct {
        int group;
        int entry;
        int tabs;
        const char* firstLabel; // after the group's name
        const char* lastLabel;
        int shown; // -1: none
    } cases[] = {
        {0, 20, 3, "-> 00-00 - 00-09 ", "      00-20      ", 2},
        {1, 12, 2, "-> 01-00 - 01-09 ", "    01-10 - 01-12    ", 1},
        {2, 10, 2, "-> 02-00 - 02-15 ", "     02-16     ", 1},
        {2, 11, 2, "-> 02-00 - 02-15 ", "     02-16     ", -1},
        {3, 26, 3, "-> 03-00 - 03-09 ", "    03-20 - 03-26    ", 2},
        {5, 0, 5, "-> 05-00 - 05-09 ", "   05-40 - 05-48   ", 0},
        {6, 47, 5, "-> 06-00 - 06-09 ", "   06-40 - 06-47   ", 4},
        {9, 9, 1, "-> 09-00 - 09-09 ", "-> 09-00 - 09-09 ", 0},
        {12, 14, 2, "-> 12-00 - 12-10 ", "   12-11 - 12-15   ", 1},
        {13, 9, 1, "-> 13-00 - 13-08 ", "-> 13-00 - 13-08 ", -1},
        {14, 13, 5, "-> 14-00 - 14-09 ", "   14-40 - 14-47   ", 1},
        {15, 32, 4, "-> 15-00 - 15-09 ", "   15-30 - 15-32   ", 3},
        {4, -1, 2, "-> 04-00 - 04-09 ", "   04-10 - 04-16   ", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.entry);
        const auto editor = Open(c.group, c.entry);
        ASSERT_EQ(editor->m_tab->GetItemCount(), c.tabs);
        EXPECT_EQ(editor->m_tab->GetItemText(0), doc.m_Params[size_t(c.group)].name + QString::fromUtf8(c.firstLabel));
        // A group with one tab repeats its caption in lastLabel without the group's name, so
        // comparing it here would fail.
        if (c.tabs > 1) {
            EXPECT_EQ(editor->m_tab->GetItemText(c.tabs - 1), QString::fromUtf8(c.lastLabel));
        }
        EXPECT_EQ(ShownPage(*editor), c.shown);
        // With shown at -1 no index matches, so every page must then hold -1.
        for (size_t k = 0; k < editor->Pages().size(); ++k)
            EXPECT_EQ(editor->Pages()[k]->m_nSelEntry, int(k) == c.shown ? c.entry : -1) << k;
    }
    EXPECT_EQ(Open(16, 0)->m_tab->GetItemCount(), 0);
}

TEST_F(LynxGroupEditor, CaptionButtonsAndTransmitOnlyWhileLinked)
{
    const auto unlinked = Open(0, 0);
    EXPECT_EQ(unlinked->windowTitle(), "Lynx参数");
    EXPECT_EQ(unlinked->GetDlgItemText(CLynxGroupDlg::IDC_TRANSMIT_GROUP), "下载全组");
    EXPECT_EQ(unlinked->GetDlgItemText(CLynxGroupDlg::IDC_SMALL_KEYBOARD), "小键盘");
    EXPECT_FALSE(unlinked->GetDlgItem(CLynxGroupDlg::IDC_TRANSMIT_GROUP)->isEnabled());
    frame.m_bLinked = 1; // linking later changes nothing
    EXPECT_FALSE(unlinked->GetDlgItem(CLynxGroupDlg::IDC_TRANSMIT_GROUP)->isEnabled());
    // The flag counts when an editor opens, so it takes a new one to see the link.
    EXPECT_TRUE(Open(0, 0)->GetDlgItem(CLynxGroupDlg::IDC_TRANSMIT_GROUP)->isEnabled());
}

TEST_F(LynxGroupEditor, OkAndTheCloseBoxLeaveNoKeyboardNorItsTarget)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "close box");
        refreshed.clear();
        const ParamTable before = doc.m_Params;
        const auto editor = Open(4, 12);
        auto* edit = new QLineEdit(editor->Page(1)); // as a page's value edit, last clicked
        keyboard.m_pKeyTarget = edit;
        keyboard.m_dwKeySel = 0x00020001;
        editor->PressButton(CLynxGroupDlg::IDC_SMALL_KEYBOARD);
        // The QPointer turns null when the keyboard dialog is destroyed, which the checks after
        // the ending rely on.
        QPointer<CSmallKeyboardDlg> pad = keyboard.m_pKeyboard.data();
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->windowTitle(), "小键盘");
        EXPECT_EQ(pad->m_pTarget, edit);
        editor->PressButton(CLynxGroupDlg::IDC_SMALL_KEYBOARD); // one at a time
        EXPECT_EQ(keyboard.m_pKeyboard, pad);

        if (ok) {
            editor->PressButton(IDOK);
            EXPECT_EQ(editor->EndResult(), IDOK);
            EXPECT_EQ(refreshed, std::vector<int> {4});
        } else {
            QCloseEvent close;
            QCoreApplication::sendEvent(editor.get(), &close);
            EXPECT_EQ(editor->EndResult(), IDCANCEL);
            EXPECT_TRUE(refreshed.empty());
        }
        EXPECT_EQ(doc.m_Params, before);
        // The editor still exists here, so these hold because of how it ended, not because its
        // destructor ran.
        EXPECT_EQ(pad, nullptr);
        EXPECT_EQ(keyboard.m_pKeyboard, nullptr);
        EXPECT_EQ(keyboard.m_pKeyTarget, nullptr);
    }
}

TEST_F(LynxGroupEditor, AGroupTheProjectLacksIsNotOpened)
{
    doc.m_Params.resize(15); // a data file without group 15
    EXPECT_EQ(lynx::RunLynxGroupEditor(Host(), 15, 0), IDCANCEL);
    // IDCANCEL alone could also come from a dialog that was opened and cancelled; here none may
    // have been run at all.
    EXPECT_TRUE(script.Dialogs().empty());
    // Group 14 is the last of the 15 groups left, so it must still open.
    script.AnswerDialog(CLynxGroupDlg::IDD, IDOK);
    EXPECT_EQ(lynx::RunLynxGroupEditor(Host(), 14, 0), IDOK);
}

} // namespace
