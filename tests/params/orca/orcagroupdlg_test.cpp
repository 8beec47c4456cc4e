/*
 * Drives the Orca group editor through its own widgets and checks what the user sees and what the
 * project holds afterwards. Most tests open it modeless on a group and entry, act on its pages or
 * buttons, then compare the document's parameter table, the noted refreshes and the scripted
 * messages. One test runs it modally, where the answers must be scripted before the dialog starts.
 * Link state, control mode and the like are set on the shared frame before the editor under test
 * is opened, because an editor already open need not follow them.
 */
#include "orca/paramlistctrl.h"
#include "orca/parameterview.h"
#include "orca/parameterframe.h"
#include "orcaeditorfixture.h"
#include "orcalinkededitor.h"
#include "params/paramlabel.h"
#include "platform/screenfit.h"
#include "platform/tabctrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using orca::COrcaGroupDlg;

// GoogleTest builds a new fixture for each test, so the document, frame, script and keyboard
// record changed by one test do not reach the next.
class OrcaGroupEditor : public ::testing::Test, public OrcaEditorSurroundings {
protected:
    // Gives the index of the one page not hidden, or a negative value when there is none or more
    // than one. It asks isHidden() and not isVisible(), since a page inside a window that was
    // never shown is not visible even when it is the chosen one.
    static int ShownPage(const COrcaGroupDlg& editor)
    {
        int shown = -1;
        for (size_t k = 0; k < editor.Pages().size(); ++k)
            if (!editor.Pages()[k]->isHidden())
                shown = shown == -1 ? int(k) : -2; // -2: more than one
        return shown;
    }
};

// Entries are positions in the group's table, not parameter numbers: in group 0, entry 12 lies on
// the second tab, which starts at 00-14. An entry that belongs to no page, such as 30 of group 2,
// still builds the tabs but shows no page.
TEST_F(OrcaGroupEditor, BuildsTheGroupsTabsAndBringsTheOpenedEntryToTheFront)
{
    // Entry -1 opens the first tab. Entries 10 and 11 of group 25 sit on either side of a page
    // boundary, so they must open tabs 0 and 1. The tab texts are compared with their blanks,
    // which differ between groups.
    const struct {
        int group;
        int entry;
        int tabs;
        const char* secondTab;
        int shown; // -1: none
    } cases[] = {
        {0, -1, 3, "  00-14 - 00-23 ", 0}, {0, 12, 3, "  00-14 - 00-23 ", 1}, {0, 27, 3, "  00-14 - 00-23 ", 2},
        {2, 30, 3, "  02-12 - 02-22 ", -1}, {12, 55, 6, "  12-17 - 12-26 ", 5}, {25, 10, 8, "  25-11 - 25-20 ", 0},
        {25, 11, 8, "  25-11 - 25-20 ", 1}, {21, 41, 5, " 21-10 - 21-19 ", 4}, {9, 10, 1, "", -1},
    };
    for (const auto& c : cases) {
        const auto editor = Open(c.group, c.entry);
        ASSERT_EQ(editor->m_tab->GetItemCount(), c.tabs) << c.group;
        // The first tab carries the group's name from the document in front of the text from the
        // editor's own tab table.
        EXPECT_EQ(editor->m_tab->GetItemText(0), doc.m_Params[size_t(c.group)].name
                      + QString::fromUtf8(COrcaGroupDlg::Tabs(c.group).tabs[0].text));
        if (c.tabs > 1) {
            EXPECT_EQ(editor->m_tab->GetItemText(1), c.secondTab);
        }
        EXPECT_EQ(ShownPage(*editor), c.shown) << c.group << " " << c.entry;
        // Just the page in front knows the opened entry; the others must keep -1, or a second page
        // would mark a row as well.
        for (size_t k = 0; k < editor->Pages().size(); ++k)
            EXPECT_EQ(editor->Pages()[k]->m_nSelEntry, int(k) == c.shown ? c.entry : -1) << c.group << " " << k;
        if (c.shown >= 0) {
            EXPECT_EQ(editor->m_tab->GetCurSel(), c.shown);
        }
    }
    // A group number without tabs gives an editor without pages, and OK must still end it with
    // IDOK.
    const auto none = Open(26, 0);
    EXPECT_EQ(none->m_tab->GetItemCount(), 0);
    none->OnOK();
    EXPECT_TRUE(none->IsEnded());
    EXPECT_EQ(none->EndResult(), IDOK);
}

// On a screen with less room than the editor asks for (800 x 480 free, as
// 1600 x 1000 at scale 2), every page of every group shows its rows' write
// buttons and range texts without scrolling sideways, its labels whole, and
// the editor's own buttons stay inside the window.
TEST_F(OrcaGroupEditor, EveryPageFitsASmallScreenWithItsButtonsInView)
{
    const QRect area(0, 0, 800, 480);
    // Maps the widget's corner into the outer widget's coordinates first, because the two need not
    // be direct parent and child.
    const auto inside = [](const QWidget* outer, const QWidget* widget) {
        return outer->rect().contains(QRect(widget->mapTo(outer, QPoint(0, 0)), widget->size()));
    };
    for (int group = 0; group < 26; ++group) {
        const auto editor = Open(group, 0);
        editor->show();
        // The events are processed after fitting so that the layout has settled before any
        // geometry is read; the same holds after each change of tab below.
        FitToArea(editor.get(), area);
        QCoreApplication::processEvents();
        EXPECT_TRUE(area.contains(editor->frameGeometry())) << group;
        for (const int id : {int(IDOK), int(IDCANCEL), int(COrcaGroupDlg::IDC_TRANSMIT_GROUP), int(COrcaGroupDlg::IDC_SMALL_KEYBOARD)})
            EXPECT_TRUE(inside(editor.get(), editor->GetDlgItem(id))) << group << " button " << id;
        const auto* scroll = editor->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        for (size_t tab = 0; tab < editor->Pages().size(); ++tab) {
            // Changing the index on the inner tab bar emits its change signal, so the editor
            // switches pages as it does for a user.
            editor->m_tab->findChild<QTabBar*>()->setCurrentIndex(int(tab));
            QCoreApplication::processEvents();
            const CParamPage* page = editor->Pages()[tab];
            for (int row = 0; row < page->RowCount(); ++row) {
                const QPushButton* write = page->ButtonOf(row);
                // Measured against the scroll area's viewport, and horizontally only: a row may
                // lie below the visible part, but its write button must not need sideways
                // scrolling.
                const QRect shown(write->mapTo(scroll->viewport(), QPoint(0, 0)), write->size());
                EXPECT_TRUE(inside(page, write)) << group << " tab " << tab << " row " << row;
                EXPECT_LE(shown.right(), scroll->viewport()->width()) << group << " tab " << tab << " row " << row;
                const QLabel* label = page->LabelOf(row);
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << group << " tab " << tab << " row " << row;
            }
        }
    }
}

TEST_F(OrcaGroupEditor, OpensWithItsCaptionAndTransmitOnlyWhenLinked)
{
    const auto unlinked = Open(0, 0);
    EXPECT_EQ(unlinked->windowTitle(), "Orca Parameter");
    EXPECT_FALSE(unlinked->GetDlgItem(COrcaGroupDlg::IDC_TRANSMIT_GROUP)->isEnabled());
    frame.m_bLinked = 1; // linking later changes nothing
    EXPECT_FALSE(unlinked->GetDlgItem(COrcaGroupDlg::IDC_TRANSMIT_GROUP)->isEnabled());
    // An editor opened after linking has the button enabled. The temporary editor lives until the
    // end of the statement, so the button is still valid when it is asked.
    EXPECT_TRUE(Open(0, 0)->GetDlgItem(COrcaGroupDlg::IDC_TRANSMIT_GROUP)->isEnabled());
}

TEST_F(OrcaGroupEditor, PickingATabShowsItsPageAlone)
{
    const auto editor = Open(0, 0);
    editor->m_tab->findChild<QTabBar*>()->setCurrentIndex(2); // as the user's click
    EXPECT_EQ(ShownPage(*editor), 2);
}

TEST_F(OrcaGroupEditor, OkWithAValueOutOfRangeStaysOnThatPageAndStoresNothing)
{
    // Entry 12 puts the second page in front, so the refused OK has to bring the first page
    // forward to show where the bad value is.
    const auto editor = Open(0, 12);
    const orca::ParamTable before = doc.m_Params;
    CParamPage* first = editor->Page(0);
    first->EditOf(8)->setText("0.5");
    first->ComboOf(0)->setCurrentIndex(3);
    first->TextOf(8) = "200.0"; // 00-12 beyond 109.0, as a project may hold it
    first->UpdateData(FALSE);
    editor->PressButton(IDOK);
    EXPECT_FALSE(editor->IsEnded());
    EXPECT_EQ(editor->m_tab->GetCurSel(), 0);
    EXPECT_EQ(ShownPage(*editor), 0);
    EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !\n00-12 Frequency upper limit (%): 0.1~109.0"});
    // The combo's valid choice on row 0 is not stored either: one refused value keeps back the
    // whole group.
    EXPECT_EQ(doc.m_Params, before);
    EXPECT_TRUE(refreshed.empty());

    // The same editor goes on after the refusal. Correcting the one value is enough, and the combo
    // choice made before it is stored now as "3".
    first->EditOf(8)->setText("55.5");
    editor->PressButton(IDOK);
    EXPECT_TRUE(editor->IsEnded());
    EXPECT_EQ(editor->EndResult(), IDOK);
    EXPECT_EQ(Value(0, 0), "3");
    EXPECT_EQ(Value(0, 8), "55.5");
    // A single entry for group 0 means that the refused OK asked for no refresh and the accepted
    // one asked once.
    EXPECT_EQ(refreshed, std::vector<int> {0});
    EXPECT_EQ(refreshFlags, std::vector<int> {1}); // the rows show the stored values
    // The flag is up only while the refresh runs; it must be down again once OK is done.
    EXPECT_EQ(frame.m_bRefreshFromDoc, 0);
}

TEST_F(OrcaGroupEditor, CancelLeavesTheProjectAsItWas)
{
    const orca::ParamTable before = doc.m_Params;
    const auto editor = Open(0, 0);
    editor->Page(0)->EditOf(8)->setText("55.5");
    editor->PressButton(IDCANCEL);
    EXPECT_EQ(editor->EndResult(), IDCANCEL);
    EXPECT_EQ(doc.m_Params, before);
}

// Escape cancels the editor wherever the focus went: the last tab, reached
// by the tab row's scroll arrow on a 1024 x 768 screen, or an edit of it.
TEST_F(OrcaGroupEditor, EscapeCancelsFromTheLastTabOfAScrolledTabRow)
{
    const orca::ParamTable before = doc.m_Params;
    for (const bool inEdit : {false, true}) {
        SCOPED_TRACE(inEdit ? "edit" : "page");
        const auto editor = Open(12, 0);
        editor->show();
        FitToArea(editor.get(), QRect(0, 0, 1024, 768));
        QCoreApplication::processEvents();
        auto* bar = editor->m_tab->findChild<QTabBar*>();
        // Qt gives the tab bar's scroll buttons their object names, and this is the one that moves
        // the row to the right.
        auto* right = bar->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
        ASSERT_NE(right, nullptr);
        ASSERT_TRUE(right->isVisible()); // the row scrolls
        // Group 12 has six tabs, so six clicks are enough to bring the last one into view, where
        // the mouse click below can hit it.
        for (int i = 0; i < 6; ++i)
            QTest::mouseClick(right, Qt::LeftButton);
        const int last = bar->count() - 1;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(last).center());
        ASSERT_EQ(editor->m_tab->GetCurSel(), last);
        CParamPage* page = editor->Page(last);
        // After a click on a tab the focus may be on the page itself or on a control in it; Escape
        // is sent to whichever has it.
        QWidget* focus = editor->focusWidget();
        ASSERT_TRUE(focus == page || page->isAncestorOf(focus));
        if (inEdit) {
            focus = page->EditOf(0);
            focus->setFocus();
            QTest::keyClicks(focus, "7");
        }
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(editor->IsEnded());
        EXPECT_EQ(editor->EndResult(), IDCANCEL);
    }
    EXPECT_EQ(doc.m_Params, before);
}

TEST_F(OrcaGroupEditor, RunsModallyFromTheListsDoubleClick)
{
    // The answer is registered first because the modal run below does not return until the dialog
    // has ended.
    script.AnswerDialog(COrcaGroupDlg::IDD, [this](QWidget* dialog) {
        auto* editor = static_cast<COrcaGroupDlg*>(ModalScript::AsDialog(dialog));
        editor->Page(0)->EditOf(9)->setText("12.5"); // 00-13
        return script.Press(dialog, IDOK);
    });
    EXPECT_EQ(orca::RunOrcaGroupEditor(Host(), 0, 9), IDOK);
    EXPECT_EQ(Value(0, 9), "12.5");

    // From the list's double-click on 00-13: Cancel leaves the project
    // unmodified; OK marks it modified and the row shows the stored value.
    ASSERT_TRUE(frame.LoadFrame(128));
    frame.m_Context.m_pCurrentDoc = &doc;
    frame.ShowChildFrame(1);
    ASSERT_NE(frame.m_pParamFrame, nullptr);
    orca::InstallOrcaGroupEditor(frame);
    CListCtrl& list = frame.m_pParamFrame->GetActiveView()->m_wndList;
    // The group's header row comes before its entries: with the header at row h, entry 0 is at h +
    // 1 and entry 9, which is 00-13, at h + 10.
    const int row = orca::HeaderRowOf(doc.m_Params, 0) + 1 + 9;
    QRect rect;
    ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_LABEL));
    const auto doubleClick = [&] {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    };
    // The direct run above has already stored 12.5, so the flag is cleared to make the next checks
    // speak for the double-clicks alone.
    doc.SetModifiedFlag(FALSE);
    script.AnswerDialog(COrcaGroupDlg::IDD, IDCANCEL);
    doubleClick();
    EXPECT_FALSE(doc.IsModified());
    script.AnswerDialog(COrcaGroupDlg::IDD, [this](QWidget* dialog) {
        auto* editor = static_cast<COrcaGroupDlg*>(ModalScript::AsDialog(dialog));
        editor->Page(0)->EditOf(9)->setText("20.5");
        return script.Press(dialog, IDOK);
    });
    doubleClick();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(list.GetItemText(row, 2), "20.5");
    // The list's editor is set through a static call and would outlast this test, so it is taken
    // out before the frame goes.
    orca::CParamListCtrl::SetGroupEditor({});
    delete frame.m_pParamFrame;
    // The fixture declares the document after the frame, so the document is destroyed first; the
    // frame must not keep a pointer to it.
    frame.m_Context.m_pCurrentDoc = nullptr;
}

TEST_F(OrcaGroupEditor, RowsTheDriveDoesNotOfferAreDisabledWhileLinked)
{
    // Attribute 1 (00-01) absent in control mode 2, attribute 3 (00-05) while 13-06 is 0.
    auto& columns = doc.m_ParamAttr.columns;
    // Every attribute starts as '0', offered, so that the two marks of '2' set below are the only
    // reasons for a row to be disabled.
    for (auto& column : columns)
        column.assign(200, '0');
    columns[size_t(orca::ParamAttributes::ModeColumn(2))][1] = '2';
    columns[size_t(orca::ParamAttributes::kRestricted)][3] = '2';
    // While 13-06 is 0 the restricted column decides instead of the mode's: {1, 2, 0} disables row
    // 3 but not row 1, although mode 2 marks row 1. Unlinked, or in mode 7, no row is disabled.
    const struct {
        int linked, mode, param1306;
        std::vector<int> disabled;
    } cases[] = {
        {0, 2, 1, {}}, {1, 2, 1, {1}}, {1, 0, 1, {}}, {1, 2, 0, {3}}, {1, 0, 0, {3}}, {1, 7, 1, {}},
    };
    for (const auto& c : cases) {
        frame.m_bLinked = c.linked;
        frame.m_nControlMode = c.mode;
        frame.m_nParam1306 = c.param1306;
        const auto editor = Open(0, 0);
        CParamPage* page = editor->Page(0);
        for (int row = 0; row < page->RowCount(); ++row) {
            const bool off = std::find(c.disabled.begin(), c.disabled.end(), row) != c.disabled.end();
            EXPECT_EQ(page->ButtonOf(row)->isEnabled(), !off) << c.mode << "/" << c.param1306 << " row " << row;
            // 00-01's list follows the run source (0 here) whatever the attribute says.
            if (row != 1) {
                EXPECT_EQ(page->GetDlgItem(page->Row(row).id)->isEnabled(), !off) << "row " << row;
            }
        }
        EXPECT_TRUE(page->ComboOf(1)->isEnabled());
    }
}

// Whether a drive's 13-06 forbids Transmit Group is read from each drive
// (OrcaPageRows.WritesOf13aReadBack1306).
TEST_F(OrcaGroupEditor, TransmitGroupIsAbsentForGroupsWithoutWriter)
{
    // Linked, so that the button is enabled and the press is not stopped merely by a disabled
    // button.
    frame.m_bLinked = 1;
    frame.m_nParam1306 = 1;
    for (const int group : {15, 23, 24, 25})
        Open(group, 0)->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP);
    EXPECT_TRUE(script.Messages().isEmpty());
    EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(OrcaGroupEditor, SmallKeyboardTypesIntoTheEditLastClicked)
{
    const auto editor = Open(0, 0);
    editor->resize(800, 520);
    QLineEdit* edit = editor->Page(0)->EditOf(9); // 00-13, 0.0..109.0
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(keyboard.m_pKeyTarget, edit);

    edit->setCursorPosition(0);
    editor->PressButton(COrcaGroupDlg::IDC_SMALL_KEYBOARD);
    CSmallKeyboardDlg* pad = keyboard.m_pKeyboard;
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->m_pTarget, edit);
    editor->PressButton(COrcaGroupDlg::IDC_SMALL_KEYBOARD); // one at a time
    EXPECT_EQ(keyboard.m_pKeyboard, pad);

    edit->setText("0.0");
    edit->setCursorPosition(0);
    pad->PressButton(1048); // '9' before "0.0": 90.0
    EXPECT_EQ(edit->text(), "90.0");
    // The cursor stands behind the 9 just typed, so the point goes between 9 and 0 and "90.0"
    // becomes "9.0.0".
    pad->PressButton(1056); // a second point stands: OK and the button judge it
    EXPECT_EQ(edit->text(), "9.0.0");
    edit->setText("90.0");
    edit->setCursorPosition(0);
    pad->PressButton(1048); // 990.0 beyond 109.0 stands too
    EXPECT_EQ(edit->text(), "990.0");

    // Closing the editor takes the keyboard and its target with it: the
    // next editor's keyboard starts without an edit of this one.
    QPointer<CSmallKeyboardDlg> closed = pad;
    // The QPointer turns null only when the keyboard object is destroyed, so the checks below tell
    // a deleted keyboard from one that was merely forgotten.
    editor->PressButton(IDCANCEL);
    EXPECT_EQ(keyboard.m_pKeyboard, nullptr);
    EXPECT_EQ(closed, nullptr);
    EXPECT_EQ(keyboard.m_pKeyTarget, nullptr);
    EXPECT_EQ(keyboard.m_dwKeySel, 0u);
}

// Every tab of every group opens its own page with its rows, linked or not,
// in a project of either voltage class, and OK stores the shipped values
// without a message or a dialog.
TEST_F(OrcaLinkedEditor, EveryTabOfEveryGroupShowsItsPage)
{
    const orca::COrcaDoc shipped {4, QStringLiteral(ORCA_APP_DIR)};
    doc.m_ParamAttr = shipped.m_ParamAttr;
    frame.m_nStation = 1;
    for (const int linked : {0, 1}) {
        for (const int voltageClass : {2, 4}) {
            frame.m_bLinked = linked;
            frame.m_nVoltageClass = voltageClass;
            // Each round starts from the class's own table again, because OK in the round before
            // wrote into the document.
            doc.m_Params = voltageClass == 2 ? doc.m_Params200 : doc.m_Params400;
            for (int group = 0; group < COrcaGroupDlg::kGroupCount; ++group) {
                SCOPED_TRACE(QStringLiteral("group %1 class %2 linked %3").arg(group).arg(voltageClass).arg(linked).toStdString());
                const auto editor = Open(group, -1);
                const std::span<const GroupTab> tabs = COrcaGroupDlg::Tabs(group).tabs;
                ASSERT_EQ(editor->m_tab->GetItemCount(), int(tabs.size()));
                auto* bar = editor->m_tab->findChild<QTabBar*>();
                for (int tab = 0; tab < int(tabs.size()); ++tab) {
                    // Index 0 is already current and emits no signal; its page is in front from
                    // the opening with entry -1.
                    bar->setCurrentIndex(tab); // as the user's click
                    const CParamPage* page = editor->Page(tab);
                    EXPECT_FALSE(page->isHidden()) << tab;
                    EXPECT_EQ(page->Def().templateId, tabs[size_t(tab)].templateId);
                    EXPECT_GT(page->RowCount(), 0) << tab;
                    for (int row = 0; row < page->RowCount(); ++row)
                        EXPECT_FALSE(page->LabelOf(row)->text().isEmpty()) << tab << " row " << row;
                }
                editor->PressButton(IDOK);
                EXPECT_TRUE(editor->IsEnded());
            }
            // The script gathers messages over all groups of the round, so one check here covers
            // every OK pressed in it.
            EXPECT_EQ(script.Messages(), QStringList());
            EXPECT_TRUE(script.Dialogs().empty());
        }
    }
}

} // namespace
