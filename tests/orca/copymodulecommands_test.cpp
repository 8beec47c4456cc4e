/*
 * Runs the frame's commands that write the parameter set to a copy module and read it back into a
 * compare dialog, with a simulated module on the port. Each test queues the dialog answers first,
 * then runs the command and checks messages, port state, module log and compare list. A good
 * transfer leaves the port open for the next one; a failed frame closes it and ends the command.
 * The last test covers the command id that Write shares with Cut.
 */
#include "common/progressdlg.h"
#include "monitor/copymoduledlg.h"
#include "monitor/copymodulelink.h"
#include "orca/commandids.h"
#include "orca/copymodulecomparedlg.h"
#include "orca/selgroupdlg.h"
#include "platform/listctrl.h"
#include "support/parameterframefixture.h"
#include "support/testtimeouts.h"
#include "testing/virtualcopymodule.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

namespace {

using Fault = VirtualCopyModule::Fault;

// Adds the module and its dialogs to the parameter frame fixture. The port path and the port last
// offered are kept here for the answers and checks.
class CopyModuleCommands : public ParameterFrameFixture {
protected:
    void SetUp() override
    {
        ParameterFrameFixture::SetUp();
        // Comes after the base SetUp, which prepares the frame. The short time-outs keep the cases
        // without a reply quick.
        frame.m_CopyPort.SetupReadTimeouts(kTestReplyTimeoutMs, kTestCharacterGapMs);
    }

    // The Copy Module dialog: module group index + 1, name, the module's port.
    void AnswerWrite(int groupIndex, const QString& name)
    {
        script.AnswerDialog(303, IDOK,
                            {{CCopyModuleDlg::IDC_GROUP, groupIndex}, {CCopyModuleDlg::IDC_NAME, name},
                             {CCopyModuleDlg::IDC_PORT, port}});
    }
    // The group picker; records the port it offered first.
    void AnswerRead(int groupIndex)
    {
        // Needs a function, not a list of fields, because the offered port has to be read before
        // Fill overwrites it. It runs after AnswerRead has returned, so groupIndex is captured by
        // value.
        script.AnswerDialog(306, [this, groupIndex](QWidget* dialog) {
            offeredPort = ModalScript::AsDialog(dialog)->GetDlgItemText(orca::CSelGroupDlg::IDC_PORT);
            ModalScript::Fill(dialog,
                              {{orca::CSelGroupDlg::IDC_GROUP, groupIndex}, {orca::CSelGroupDlg::IDC_PORT, port}});
            return script.Press(dialog, IDOK);
        });
    }
    orca::CCopyModuleCompareDlg& Compare() const { return *View().m_pCopyCompareDlg; }
    QString CompareText(int row, int column) const { return Compare().m_wndList->GetItemText(row, column); }

    // Declared before port, whose initializer asks the module for its path.
    VirtualCopyModule module;
    const QString port = QString::fromStdString(module.PortPath());
    QString offeredPort;
};

TEST_F(CopyModuleCommands, WrittenSetReadsBackAndComparesEqual)
{
    // Index 6 in the list is the module's group 7, the number used by Name and SetWord below.
    AnswerWrite(6, QStringLiteral("Pump 3"));
    ASSERT_TRUE(frame.RunCommand(orca::ID_COPY_MODULE_WRITE));
    EXPECT_EQ(script.Messages(), QStringList {"Write successful !"});
    // The name is stored with "!!" after it and filled with spaces to 16 characters.
    EXPECT_EQ(module.Name(7), "Pump 3!!        ");
    EXPECT_TRUE(frame.m_CopyPort.IsOpen()); // a read may follow on it
    EXPECT_FALSE(frame.m_pProgressDlg->isVisible());

    // Read on the port the write left open, then with the port closed: the
    // picker offers the last port and opens it again.
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        if (closed)
            frame.m_CopyPort.Close();
        script.Clear();
        AnswerRead(6);
        ASSERT_TRUE(frame.RunCommand(orca::ID_COPY_MODULE_READ));
        EXPECT_EQ(offeredPort, port);
        // A good read shows its result in the dialog and gives no message, unlike a write.
        EXPECT_TRUE(script.Messages().isEmpty()) << script.Messages().join(u'|').toStdString();
        ASSERT_TRUE(Compare().isVisible());
        EXPECT_EQ(Compare().parentWidget(), &View());

        const auto& list = *Compare().m_wndList;
        EXPECT_EQ(list.horizontalHeaderItem(3)->text(), "Read value");
        EXPECT_EQ(list.GetColumnWidth(1), list.width() - 205);
        // Counts the rows that should exist while going through the document, since skipped groups
        // put the list out of step with the entry numbers.
        int row = 0;
        for (int g = 0; g < int(doc.m_Params.size()); ++g) {
            // The module holds no values for groups 12, 14 and 15, and the list leaves them out.
            if (g == 12 || g == 14 || g == 15)
                continue;
            for (const auto& entry : doc.m_Params[g].entries) {
                // Without a model 13-00 holds the code "0000", the module its number.
                const bool modelCode = g == 13 && entry.description.startsWith(QStringLiteral("13-00"));
                // Groups above 22 are not in the module either, but they keep their rows with an
                // empty read value.
                const QString read = g > 22 ? QString() : modelCode ? QStringLiteral("0") : entry.value;
                EXPECT_EQ(CompareText(row, 0), entry.description.left(5));
                EXPECT_EQ(CompareText(row, 2), entry.value);
                EXPECT_EQ(CompareText(row, 3), read) << entry.description.toStdString();
                ++row;
            }
        }
        // The loop checks only the rows it expects, so this catches any extra ones.
        EXPECT_EQ(list.GetItemCount(), row);
    }

    // A second read shows its own values only.
    module.SetWord(7, 0, 2); // 00-00
    AnswerRead(6);
    ASSERT_TRUE(frame.RunCommand(orca::ID_COPY_MODULE_READ));
    EXPECT_EQ(CompareText(0, 3), "2");
    EXPECT_EQ(doc.m_CopyReadImage.size(), std::size_t(kCopyImageGroups));
    ExpectNothingUnexpected();
}

TEST_F(CopyModuleCommands, FailedFrameShowsItsTextClosesThePortAndEndsTheCommand)
{
    // The same fault gives different texts by command: a lost reply is a CRC message when writing
    // and a data error when reading.
    const struct {
        UINT command;
        Fault::Kind fault;
        int function;
        const char* message;
    } cases[] = {
        {orca::ID_COPY_MODULE_WRITE, Fault::BadCrc, 0x08, "CRC parity error !"},   // the connect frame
        {orca::ID_COPY_MODULE_WRITE, Fault::NoReply, 0x10, "CRC parity error !"},  // the name
        {orca::ID_COPY_MODULE_READ, Fault::NoReply, 0x03, "Data error !"},
        {orca::ID_COPY_MODULE_READ, Fault::WrongFunction, 0x03, "Data error !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        script.Clear();
        // Both dialogs get an answer, because the case decides which command runs; each command
        // finds its own by dialog number.
        AnswerWrite(0, QStringLiteral("A"));
        AnswerRead(0);
        module.InjectFault({c.fault}, c.function, 1);
        ASSERT_TRUE(frame.RunCommand(c.command));
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        // A successful command leaves this port open, so here it is the failure that closed it.
        // The progress dialog and the link object must be gone as well.
        EXPECT_FALSE(frame.m_CopyPort.IsOpen());
        EXPECT_FALSE(frame.m_pProgressDlg->isVisible());
        EXPECT_EQ(View().m_pCopyLink, nullptr);
        EXPECT_FALSE(Compare().isVisible());
        module.ClearFaults();
    }
    ExpectNothingUnexpected();
}

TEST_F(CopyModuleCommands, ValueTheModuleCannotHoldSendsNothing)
{
    // Index 2 of group 05 is 05-17, because only 05-00 and 05-01 come before it.
    ASSERT_TRUE(doc.SetParamValue(5, 2, QStringLiteral("abc"))); // 05-17
    AnswerWrite(0, QStringLiteral("A"));
    ASSERT_TRUE(frame.RunCommand(orca::ID_COPY_MODULE_WRITE));
    EXPECT_EQ(script.Messages(), QStringList {"Parameter 05-17 Acceleration time of speed 0 (s): \"abc\" is not a valid value."});
    // Nothing is logged, not even the connect frame: the whole set is checked before the module is
    // addressed.
    EXPECT_TRUE(module.Log().empty());
}

// Cut shares its id with Write to Copy Module: in the parameter view Ctrl+X
// and the Edit menu's Cut start nothing, while the Operation menu's item
// still writes to the module.
TEST_F(CopyModuleCommands, CutInTheParameterViewStartsNothing)
{
    QAction* cutItem = nullptr;
    QAction* copyModuleItem = nullptr;
    // Two menu items carry this one id, so the id alone cannot tell them apart.
    for (QAction* action : frame.Commands().Actions(orca::ID_EDIT_CUT)) {
        const auto* menu = qobject_cast<QMenu*>(action->parent());
        const QList<QAction*> items = menu ? menu->actions() : QList<QAction*> {};
        // The Edit menu is the one that also has Copy. An item whose parent is not a menu gets an
        // empty list and counts as the module's.
        const bool editMenu = std::any_of(items.begin(), items.end(),
                                          [](QAction* item) { return CommandId(item) == orca::ID_EDIT_COPY; });
        (editMenu ? cutItem : copyModuleItem) = action;
    }
    ASSERT_NE(cutItem, nullptr);
    ASSERT_NE(copyModuleItem, nullptr);
    // The query is given the item as well as the id, which is how one id can be off in one menu
    // and on in the other.
    EXPECT_FALSE(frame.Commands().Query(orca::ID_EDIT_CUT, cutItem).m_bEnabled);
    EXPECT_TRUE(frame.Commands().Query(orca::ID_EDIT_CUT, copyModuleItem).m_bEnabled);

    // Shortcuts work only in an active window, so without this wait Ctrl+X might do nothing for
    // the wrong reason.
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    View().m_wndList.setFocus();
    QTest::keyClick(&View().m_wndList, Qt::Key_X, Qt::ControlModifier);
    cutItem->trigger();
    // No dialog answer has been queued so far; a write started by Ctrl+X or Cut would have opened
    // a dialog and been recorded.
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_TRUE(module.Log().empty());
    ExpectNothingUnexpected();

    AnswerWrite(0, QStringLiteral("A"));
    copyModuleItem->trigger();
    // Exactly one dialog in the whole test, the one opened by the Operation menu's item.
    EXPECT_EQ(script.Dialogs(), std::vector<int> {303});
}

} // namespace
