// The Wren group editor: its tabs and the page in front, the shipped
// PARAM.DAT against the pages' rows, OK and Cancel, the small keyboard
// across editors, and the editor opened from the Edit menu and the list.
#include "params/paramlabel.h"
#include "params/wren/wrengroupdlg.h"
#include "platform/screenfit.h"
#include "platform/tabctrl.h"
#include "support/wrenappfixture.h"
#include "wren/commandids.h"
#include "wreneditorfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

using wren::CWrenGroupDlg;

class WrenGroupEditor : public ::testing::Test, public WrenEditorSurroundings {
protected:
    static int ShownPage(const CWrenGroupDlg& editor)
    {
        int shown = -1;
        for (size_t k = 0; k < editor.Pages().size(); ++k)
            if (!editor.Pages()[k]->isHidden())
                shown = shown == -1 ? int(k) : -2; // -2: more than one
        return shown;
    }
};

TEST_F(WrenGroupEditor, BuildsTheGroupsTabsAndBringsTheOpenedEntryToTheFront)
{
    const struct {
        int group;
        int entry;
        QStringList tabs; // after the group's name on the first
        int shown;        // -1: none
        int highlighted;  // label id on the page shown, 0: none
    } cases[] = {
        {0, -1, {"-> 00-01 - 00-10 ", "    00-11 - 00-20    "}, 0, 0},
        {0, 12, {"-> 00-01 - 00-10 ", "    00-11 - 00-20    "}, 1, 1017},
        {0, 20, {"-> 00-01 - 00-10 ", "    00-11 - 00-20    "}, -1, 0},
        {1, 11, {"-> 01-01 - 01-09 ", "    01-10 - 01-11    "}, 1, 1016},
        {2, 3, {"-> 02-00 - 02-03 "}, 0, 1018},
        {3, 16, {"-> 03-00 - 03-11 ", "    03-13 - 03-19    "}, 1, 1021},
        {5, 9, {"-> 05-00 - 05-17 ", "    05-18 - 05-27    ", "    05-28 - 05-32    "}, 0, 1024},
        {5, 22, {"-> 05-00 - 05-17 ", "    05-18 - 05-27    ", "    05-28 - 05-32    "}, 2, 1017},
        {6, 21, {"-> 06-00 - 06-17 ", "    06-18 - 06-35    ", "    06-36 - 06-39    "}, 2, 1016},
        {10, 22, {"-> 10-00 - 10-09 ", "    10-10 - 10-19    ", "    10-20 - 10-22    "}, 2, 1017},
        {11, 9, {"-> 11-00 - 11-09 ", "    11-10 - 11-11    "}, 0, 1024},
        {11, 11, {"-> 11-00 - 11-09 ", "    11-10 - 11-11    "}, 1, 1016},
        {12, 5, {"-> 12-00 - 12-05 "}, 0, 1020},
        {13, 8, {"-> 13-00 - 13-08 "}, 0, 1023},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("group %1 entry %2").arg(c.group).arg(c.entry).toStdString());
        const auto editor = Open(c.group, c.entry);
        ASSERT_EQ(editor->m_tab->GetItemCount(), c.tabs.size());
        for (int k = 0; k < c.tabs.size(); ++k)
            EXPECT_EQ(editor->m_tab->GetItemText(k), (k == 0 ? doc.m_Groups[size_t(c.group)].name : QString()) + c.tabs[k]);
        EXPECT_EQ(ShownPage(*editor), c.shown);
        for (size_t k = 0; k < editor->Pages().size(); ++k) {
            const CParamPage* page = editor->Pages()[k];
            EXPECT_EQ(page->m_nSelEntry, int(k) == c.shown ? c.entry : -1);
            editor->Pages()[k]->grab(); // paints the labels
            for (int row = 0; row < page->RowCount(); ++row)
                EXPECT_EQ(page->LabelOf(row)->IsHighlighted(), int(k) == c.shown && page->LabelIdOf(row) == c.highlighted)
                    << "tab " << k << " row " << row;
        }
    }
    EXPECT_EQ(Open(0, 0)->windowTitle(), "Wren Parameter");
    const auto none = Open(14, 0);
    EXPECT_EQ(none->m_tab->GetItemCount(), 0);
    none->OnOK();
    EXPECT_EQ(none->EndResult(), IDOK);
    EXPECT_TRUE(refreshed.empty());
}

// Every tab of every group opened once: it shows rows, each row's entry
// names the row's parameter, every list shows the shipped value, nothing
// asks anything, and OK stores every value as the data file holds it.
TEST_F(WrenGroupEditor, ShippedDataFileFitsThePages)
{
    const ParamTable shipped = doc.m_Groups;
    for (int group = 0; group < CWrenGroupDlg::kGroupCount; ++group) {
        SCOPED_TRACE(QStringLiteral("group %1").arg(group).toStdString());
        const auto editor = Open(group, -1);
        int entries = 0;
        for (size_t k = 0; k < editor->Pages().size(); ++k) {
            editor->m_tab->SetCurSel(int(k));
            editor->OnSelchangeTab();
            EXPECT_EQ(ShownPage(*editor), int(k));
            const CParamPage* page = editor->Pages()[k];
            EXPECT_GT(page->RowCount(), 0) << "tab " << k;
            EXPECT_EQ(page->EntryBase(), entries);
            for (int row = 0; row < page->RowCount(); ++row, ++entries) {
                const int reg = page->Row(row).reg;
                EXPECT_EQ(page->LabelOf(row)->text().left(6), QString::asprintf("%02d-%02d ", reg >> 8, reg & 0xFF));
                for (int d = 0; QComboBox* list = page->ComboOf(row, d); ++d)
                    EXPECT_GE(list->currentIndex(), 0) << page->LabelOf(row)->text().toStdString();
            }
        }
        EXPECT_EQ(entries, int(shipped[size_t(group)].entries.size()));
        editor->PressButton(IDOK);
        EXPECT_EQ(editor->EndResult(), IDOK);
    }
    EXPECT_EQ(doc.m_Groups, shipped);
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_EQ(refreshed.size(), 14u);
}

// On a screen with less room than a page asks for (800 x 480 free, as
// 1600 x 1000 at scale 2), the page scrolls and every label keeps its whole
// text (group 08 has the longest).
TEST_F(WrenGroupEditor, LabelsStayWholeOnASmallScreen)
{
    for (int group = 0; group < CWrenGroupDlg::kGroupCount; ++group) {
        const auto editor = Open(group, -1);
        editor->show();
        FitToArea(editor.get(), QRect(0, 0, 800, 480));
        for (size_t k = 0; k < editor->Pages().size(); ++k) {
            editor->m_tab->findChild<QTabBar*>()->setCurrentIndex(int(k));
            QCoreApplication::processEvents();
            const CParamPage* page = editor->Pages()[k];
            for (int row = 0; row < page->RowCount(); ++row) {
                const QLabel* label = page->LabelOf(row);
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << label->text().toStdString();
            }
        }
    }
}

TEST_F(WrenGroupEditor, OkChecksEveryPageBeforeStoringAny)
{
    const ParamTable before = doc.m_Groups;
    const auto editor = Open(1, 10); // page 01b in front
    editor->Page(1)->EditOf(0)->setText("5.5");
    editor->Page(0)->EditOf(1)->setText("197.9"); // 01-01 below 198.0: typing lets it stand
    editor->PressButton(IDOK);
    EXPECT_FALSE(editor->IsEnded());
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range!\n01-01 Maximum Voltage: 198.0~256.0"});
    EXPECT_EQ(editor->m_tab->GetCurSel(), 0);
    EXPECT_EQ(ShownPage(*editor), 0);
    EXPECT_EQ(doc.m_Groups, before);
    EXPECT_TRUE(refreshed.empty());

    editor->Page(0)->EditOf(1)->setText("230");
    editor->PressButton(IDOK);
    EXPECT_EQ(editor->EndResult(), IDOK);
    EXPECT_EQ(Value(1, 1), "230.0");
    EXPECT_EQ(Value(1, 10), "5.5");
    EXPECT_EQ(refreshed, std::vector<int> {1});

    // Cancel keeps the project; so does the close box.
    const ParamTable stored = doc.m_Groups;
    for (const bool closeBox : {false, true}) {
        const auto cancelled = Open(2, 0);
        cancelled->Page(0)->EditOf(2)->setText("12.5");
        if (closeBox)
            cancelled->close();
        else
            cancelled->PressButton(IDCANCEL);
        EXPECT_EQ(cancelled->EndResult(), IDCANCEL);
        EXPECT_EQ(doc.m_Groups, stored);
    }
}

TEST_F(WrenGroupEditor, OnlyTheOpenEditorsEditIsTheKeyboardsTarget)
{
    {
        const auto first = Open(0, 12);
        first->resize(800, 520);
        QTest::mouseClick(first->Page(1)->EditOf(0), Qt::LeftButton);
        EXPECT_EQ(keyboard.m_pKeyTarget, first->Page(1)->EditOf(0));
        first->PressButton(IDCANCEL);
    }
    const auto second = Open(0, 12);
    second->resize(800, 520);
    second->PressButton(CWrenGroupDlg::IDC_SMALL_KEYBOARD);
    ASSERT_NE(keyboard.m_pKeyboard, nullptr);
    EXPECT_EQ(keyboard.m_pKeyboard->m_pTarget, nullptr);

    // A click into an edit gives it the keys; OK judges what they made.
    QLineEdit* edit = second->Page(1)->EditOf(8); // 00-19, 0.1~25.5
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(keyboard.m_pKeyboard->m_pTarget, edit);
    edit->setText("2.0");
    edit->setCursorPosition(0);
    keyboard.m_pKeyboard->PressButton(1053); // '2': 22.0
    EXPECT_EQ(edit->text(), "22.0");
    keyboard.m_pKeyboard->PressButton(1056); // a second point stands
    EXPECT_EQ(edit->text(), "2.2.0");
    second->PressButton(IDOK);
    EXPECT_FALSE(second->IsEnded());
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages().front().startsWith("Beyond the range!\n00-19 ")) << script.Messages().front().toStdString();
    edit->setText("22.0");
    second->PressButton(IDOK);
    EXPECT_EQ(keyboard.m_pKeyboard, nullptr);
    EXPECT_EQ(keyboard.m_pKeyTarget, nullptr);
    EXPECT_EQ(Value(0, 18), "22.0");
}

// The tool as a user runs it: the Edit menu's commands and a double-click on
// a parameter of the list open the editor; an OK that changed a value marks
// the project modified.
class WrenEditorInTheTool : public WrenFixture {
protected:
    void SetUp() override
    {
        WrenFixture::SetUp();
        Start();
        wren::InstallWrenGroupEditor(*frame);
        script.AnswerDialog(131, IDOK);
        ASSERT_TRUE(frame->RunCommand(wren::ID_FILE_NEW));
    }
    void TearDown() override
    {
        wren::CParamListCtrl::SetGroupEditor({});
        WrenFixture::TearDown();
    }
};

TEST_F(WrenEditorInTheTool, EditMenuAndListOpenTheEditor)
{
    std::vector<std::pair<int, int>> opened;
    bool change = false;
    script.AnswerDialog(CWrenGroupDlg::IDD, [&](QWidget* dialog) {
        auto* editor = static_cast<CWrenGroupDlg*>(ModalScript::AsDialog(dialog));
        opened.emplace_back(editor->m_nGroup, editor->m_tab->GetCurSel());
        if (change && editor->m_nGroup == 2)
            editor->Page(0)->EditOf(2)->setText("12.5"); // 02-02
        return script.Press(dialog, IDOK);
    });
    const unsigned commands[] = {32774, 32787, 32775, 32776, 32777, 32778, 32779,
                                 32780, 32781, 32782, 32783, 32784, 32785, 32786};
    for (const unsigned id : commands)
        EXPECT_TRUE(frame->RunCommand(id)) << id;
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>> {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0},
                                                         {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}}));
    EXPECT_FALSE(Doc()->IsModified()) << "an OK that changed nothing";
    // An OK that changed a value: closing must not lose it.
    change = true;
    EXPECT_TRUE(frame->RunCommand(32775));
    EXPECT_EQ(Value(2, 2), "12.5");
    EXPECT_TRUE(Doc()->IsModified());
    Doc()->SetModifiedFlag(FALSE);

    // The 13th parameter of group 00 (entry 12): its page in front; an OK
    // that changed it marks the project modified and its row shows the
    // stored value.
    script.AnswerDialog(CWrenGroupDlg::IDD, [&](QWidget* dialog) {
        auto* editor = static_cast<CWrenGroupDlg*>(ModalScript::AsDialog(dialog));
        opened.emplace_back(editor->m_nGroup, editor->m_tab->GetCurSel());
        editor->Page(1)->EditOf(2)->setText("40.00");
        return script.Press(dialog, IDOK);
    });
    auto& list = View()->m_wndList;
    list.resize(1000, 600);
    QRect rect;
    ASSERT_TRUE(list.GetItemRect(HeaderRowOf(Doc()->m_Groups, 0) + 13, &rect, LVIR_BOUNDS));
    opened.clear();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(50, rect.center().y()));
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>> {{0, 1}}));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(list.GetItemText(HeaderRowOf(Doc()->m_Groups, 2) + 3, 0).mid(82).trimmed(), "12.5");
}

} // namespace
