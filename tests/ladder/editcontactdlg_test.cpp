// The Edit Contact dialog on a contact slot of the ladder view: the slot it
// writes for each kind, contact type and number, and the numbers typed into
// its list.
#include "ladder/editcontactdlg.h"
#include "support/coildialogfixture.h"

#include <QAbstractItemView>
#include <QTabBar>

namespace {

using D = CEditContactDlg;

class EditContact : public LadderViewFixture {
protected:
    // The contact dialog on slot 0 of line 0, from a contact tool or (tool
    // 0) from what the slot holds; answer acts on it and returns the button.
    void Edit(CPlcView& on, int tool, const std::function<int(D&)>& answer)
    {
        on.OnSelectTool(tool);
        on.SetCursor(0, 0);
        // The answer is registered before EditContact is called, because the dialog runs inside
        // that call. OK goes through script.Press on the dialog; another button is returned as it
        // is.
        script.AnswerDialog(D::IDD, [this, answer](QWidget* widget) {
            auto* dialog = static_cast<D*>(widget);
            const int button = answer(*dialog);
            return button == IDOK ? script.Press(widget, IDOK) : button;
        });
        on.EditContact(0);
    }
    // setCurrentIndex emits currentChanged as a click on the tab would, but only when the index
    // differs from the current one.
    static void ChooseTab(D& dialog, int tab) { dialog.findChild<QTabBar*>()->setCurrentIndex(tab); }
    static void TypeNumber(D& dialog, const char* keys)
    {
        // Keys go to the popup's view while it is open and to the combo box otherwise. Closing the
        // popup at the end matters after a single key, which leaves it open, and lets the next
        // call begin with a first key again.
        auto* list = dialog.Item<QComboBox>(D::IDC_NUMBER);
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(list->view()->isVisible() ? static_cast<QWidget*>(list->view()) : list, *k);
        list->hidePopup();
    }
};

// Changing the kind discards both number and type: i05 moved to tab 3 becomes T01 with a capital
// letter. Typed keys replace each other, so 1 then 5 gives M05, and 9 on Q falls back to Q01.
TEST_F(EditContact, SlotWritten)
{
    const struct {
        const char* what;
        const char* before; // slot 0 of line 0
        int tool;
        bool shift;
        std::function<void(D&)> steps;
        const char* after;
    } cases[] = {
        {"M tool", "   0", TOOL_M, false, {}, "M01-"},
        {"M tool with Shift held", "   0", TOOL_M, true, {}, "m01-"},
        {"an NC contact kept", "i05-", TOOL_SELECT, false, {}, "i05-"},
        {"made NO", "i05-", TOOL_SELECT, false, [](D& d) { d.CheckDlgButton(D::IDC_STR, 1); }, "I05-"},
        {"another kind starts at 01, NO", "i05-", TOOL_SELECT, false, [](D& d) { ChooseTab(d, 3); }, "T01-"},
        {"a number chosen", "   0", TOOL_C, false, [](D& d) { d.Item<QComboBox>(D::IDC_NUMBER)->setCurrentIndex(7); },
         "C08-"},
        {"D has no number", "   0", TOOL_D, false, {}, "D00-"},
        {"inverse D", "   0", TOOL_D, true, {}, "d00-"},
        {"the wire", "I01-", TOOL_SELECT, false, [](D& d) { ChooseTab(d, D::TAB_LINE); }, "----"},
        {"blank", "I01-", TOOL_SELECT, false, [](D& d) { ChooseTab(d, D::TAB_BLANK); }, "   0"},
        {"1 then 2 in the M list", "   0", TOOL_M, false, [](D& d) { TypeNumber(d, "12"); }, "M02-"},
        {"1 then 5", "   0", TOOL_M, false, [](D& d) { TypeNumber(d, "15"); }, "M05-"},
        {"F alone", "   0", TOOL_M, false, [](D& d) { TypeNumber(d, "F"); }, "M0F-"},
        {"9 is past Q02", "   0", TOOL_Q, false, [](D& d) { TypeNumber(d, "9"); }, "Q01-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The four characters of the case are followed by two blank contact slots and an empty
        // coil, which makes up the 16 of a line.
        Program().m_Program[0] = LineOf(std::string(c.before) + "   0   0    ");
        // Set for each case, or the Shift of one case would carry over and make the next tool's
        // contact inverse.
        view->m_bShiftHeld = c.shift ? 1 : 0;
        Edit(*view, c.tool, [&c](D& dialog) {
            // A case without steps holds an empty std::function, and calling that would throw.
            if (c.steps)
                c.steps(dialog);
            return int(IDOK);
        });
        EXPECT_EQ(Line(0).substr(0, 4), c.after);
    }
}

// The letter field shows a capital M for the slot m0F; that the contact is closed shows only in
// the checked IDC_STR_NOT. The line tab disables number and type and goes back to IDC_STR, while D
// has no range but keeps its type, as an inverse D exists.
TEST_F(EditContact, OpensOnTheKindOfTheSlot)
{
    Program().m_Program[0] = LineOf("m0F-   0   0    ");
    Edit(*view, TOOL_SELECT, [](D& dialog) {
        EXPECT_EQ(dialog.findChild<QTabBar*>()->currentIndex(), 2);
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_KIND_GROUP), "Auxiliary");
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_LETTER), "M");
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_RANGE), "01~0F");
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_NUMBER), "0F");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(D::IDC_STR_NOT));
        ChooseTab(dialog, D::TAB_LINE);
        EXPECT_FALSE(dialog.GetDlgItem(D::IDC_NUMBER)->isEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(D::IDC_STR)->isEnabled());
        EXPECT_TRUE(dialog.IsDlgButtonChecked(D::IDC_STR));
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_KIND_GROUP), "Line");
        ChooseTab(dialog, D::TAB_D);
        EXPECT_FALSE(dialog.GetDlgItem(D::IDC_RANGE)->isEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(D::IDC_STR_NOT)->isEnabled());
        return int(IDCANCEL);
    });
    EXPECT_EQ(Line(0), "m0F-   0   0    ") << "Cancel writes nothing";
    EXPECT_FALSE(host.modified);
}

// The Lynx drive has six inputs.
TEST_F(EditContact, InputsFollowTheToolsInputCount)
{
    // The fixture's settings are copied and only the input count is changed, so the second view
    // differs from the first in nothing else. It is built by hand, hence the explicit
    // OnInitialUpdate.
    LadderSettings sixInputs = view->Settings();
    sixInputs.inputCount = 6;
    CPlcView lynxView(&host, sixInputs);
    lynxView.OnInitialUpdate();
    Edit(lynxView, TOOL_I, [](D& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_RANGE), "01~06");
        EXPECT_EQ(dialog.Item<QComboBox>(D::IDC_NUMBER)->count(), 6);
        // 7 is past the sixth input and falls back to 01. 6 is the last input and is taken, which
        // tests both sides of the limit.
        TypeNumber(dialog, "7");
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_NUMBER), "01");
        TypeNumber(dialog, "6");
        return int(IDOK);
    });
    EXPECT_EQ(Line(0).substr(0, 4), "I06-");
}

} // namespace
