/*
 * Puts three desktop tools behind one interface, so that a test can start, link and drive each by
 * command ids without knowing its classes. MakeSweepTool picks the tool by name; Start makes a new
 * project in it, while Launch expects it to come up already linked. Both create the application
 * object, from which the main window, its commands and the link state are then read, so one of
 * them must succeed before a command is run. Where a command opens a dialog, its answer is put
 * into the ModalScript first, because the dialog is met while the command runs.
 */
#include "tools.h"

#include "common/linkdlg.h"
#include "common/modelselectdlg.h"
#include "ladder/plcview.h"
#include "lynx/commandids.h"
#include "lynx/linkdlg.h"
#include "lynx/lynxapp.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/plcframe.h"
#include "lynx/strings.h"
#include "orca/commandids.h"
#include "orca/linkdlg.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/orcaapp.h"
#include "orca/plcframe.h"
#include "orca/strings.h"
#include "params/lynx/lynxgroupdlg.h"
#include "params/orca/orcagroupdlg.h"
#include "params/wren/wrengroupdlg.h"
#include "platform/command.h"
#include "tests/support/laddertext.h"
#include "wren/commandids.h"
#include "wren/linkdlg.h"
#include "wren/mainframe.h"
#include "wren/wrenapp.h"

namespace {

// The template id of the dialog that File New shows in all three tools; each Start registers its
// answer under it.
constexpr int kModelSelect = 131;

// Passes the condition through and writes the reason only on failure, so a success leaves why
// untouched. Joined by && as in Launch, the first step that fails is the one whose reason is kept.
bool Started(bool started, const char* what, QString* why)
{
    if (!started)
        *why = QString::fromLatin1(what);
    return started;
}

// The tool's application object and main window, as its program makes them.
template <typename App, typename Frame>
class ToolOf : public SweepTool {
public:
    // False, not a crash, before the start and after Exit, as MainFrame() is null then. Only the
    // value 1 counts as linked.
    bool IsLinked() const override { return MainFrame() && MainFrame()->m_bLinked == 1; }
    void Exit() override
    {
        // ExitInstance runs while the application object still exists, and the object is destroyed
        // after it. A second Exit does nothing, as m_app is null by then.
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }
    QWidget* MainWindow() const override { return MainFrame(); }
    // Unlike IsLinked, this has no null check: call it, and RunCommand which goes through it, only
    // between a start and Exit.
    CommandRegistry& Commands() const override { return MainFrame()->Commands(); }

protected:
    bool StartApp(const char* dir, QString* why)
    {
        m_app = std::make_unique<App>(QString::fromUtf8(dir));
        // When InitInstance fails, m_app stays set, so Exit still runs ExitInstance on it.
        return Started(m_app->InitInstance({}), "the tool did not start", why);
    }
    // Asked of the application each time and not kept, so no pointer to the window outlives Exit
    // here.
    Frame* MainFrame() const { return m_app ? m_app->MainFrame() : nullptr; }

private:
    std::unique_ptr<App> m_app;
};

// Orca and Lynx: a ladder project, the parameter view for the panels.
template <typename App, typename Frame>
class LadderToolOf : public ToolOf<App, Frame> {
protected:
    // The project holds a program: I01 drives Q01.
    bool HoldProgram(QString* why)
    {
        // The this-> is required: the base class depends on the template's parameters, and the
        // plain name would not be looked up there. A null document is how the ladder tools notice
        // that File New failed, since their Start ignores RunCommand's result.
        auto* doc = this->MainFrame()->m_Context.m_pCurrentDoc;
        if (doc)
            doc->m_Program[0] = LineOf("I01-        7Q01");
        return Started(doc != nullptr, "File New made no project", why);
    }

public:
    bool HasLadder() const override { return true; }
    CPlcView* LadderView() const override
    {
        // Null at any missing step: no application, no ladder frame, or no active view in it.
        // ShowLadder takes a non-null view as the sign that the ladder is up.
        Frame* frame = this->MainFrame();
        return frame && frame->GetPlcFrame() ? frame->GetPlcFrame()->GetActiveView() : nullptr;
    }
};

// Derives from ToolOf directly, so it has no ladder view and holds no program; its Start ends with
// the document check.
class WrenTool : public ToolOf<wren::CWrenApp, wren::CMainFrame> {
public:
    QString Name() const override { return QStringLiteral("wren"); }
    DriveSeries Series() const override { return DriveSeries::Wren; }
    const PanelToolSettings& Panels() const override { return WrenPanelSettings(); }
    const GraphToolSettings& Graph() const override { return WrenGraphSettings(); }
    bool Start(ModalScript& script, QString* why) override
    {
        // Must come first: the next lines dereference MainFrame(), which is null without an
        // application.
        if (!StartApp(WREN_APP_DIR, why))
            return false;
        wren::InstallWrenGroupEditor(*MainFrame());
        constexpr int kModel2P2 = 3; // Wren-2P2-H, the drive's model
        script.AnswerDialog(kModelSelect, IDOK, {{CModelSelectBase::kModelCombo, kModel2P2}});
        return Started(RunCommand(wren::ID_FILE_NEW) && MainFrame()->GetActiveDocument(), "File New made no project",
                       why);
    }
    bool Launch(QString* why) override
    {
        // No File New and no scripted dialog here. The link is checked as soon as InitInstance
        // returns, so it has to be made by then.
        return StartApp(WREN_APP_DIR, why) && Started(IsLinked(), "the hand-over did not link", why);
    }
    unsigned ControlCommand() const override { return wren::ID_INV_CONTROL; }
    unsigned ReadCommand() const override { return wren::ID_INV_READ; }
    unsigned KeypadCommand() const override { return wren::ID_INV_KEYPAD; }

protected:
    int LinkTemplate() const override { return 138; }
    int UnlinkButton() const override { return wren::CLinkDlg::IDC_UNLINK; }
    unsigned ConnectCommand() const override { return wren::ID_INV_CONNECT; }
};

class LynxTool : public LadderToolOf<lynx::CLynxApp, lynx::CMainFrame> {
public:
    QString Name() const override { return QStringLiteral("lynx"); }
    DriveSeries Series() const override { return DriveSeries::Lynx; }
    const PanelToolSettings& Panels() const override { return LynxPanelSettings(); }
    const GraphToolSettings& Graph() const override { return LynxGraphSettings(); }
    bool Start(ModalScript& script, QString* why) override
    {
        if (!StartApp(LYNX_APP_DIR, why))
            return false;
        lynx::InstallLynxGroupEditor(*MainFrame());
        // No field is filled: the model the dialog offers is accepted as it stands.
        script.AnswerDialog(kModelSelect, IDOK);
        RunCommand(lynx::ID_FILE_NEW);
        return HoldProgram(why);
    }
    bool Launch(QString* why) override
    {
        return StartApp(LYNX_APP_DIR, why) && Started(IsLinked(), "the hand-over did not link", why);
    }
    unsigned ControlCommand() const override { return lynx::ID_OPERATION_CONTROL; }
    unsigned ReadCommand() const override { return lynx::ID_OPERATION_READ; }
    unsigned KeypadCommand() const override { return lynx::ID_OPERATION_KEYPAD; }

    bool ShowLadder(bool ladder) override
    {
        // The command's result is not used; success is read from the view itself. Going back to
        // the parameters is judged by the view mode, as the ladder's view may still exist then.
        RunCommand(ladder ? lynx::ID_VIEW_PLC : lynx::ID_VIEW_INV);
        return ladder ? LadderView() != nullptr : MainFrame()->m_nViewMode == lynx::CMainFrame::ViewParameters;
    }
    unsigned StopCommand() const override { return lynx::ID_OPERATION_STOP; }
    unsigned MonitorCommand() const override { return lynx::ID_OPERATION_MONITOR; }
    unsigned WriteCommand() const override { return lynx::ID_OPERATION_WRITE; }
    unsigned SaveAsCommand() const override { return lynx::ID_FILE_SAVE_AS; }
    // No shortcut of its own: its menu's letters.
    // 运行(&O), 停止(&T)
    QStringList StopLetters() const override { return {QStringLiteral("alt+o"), QStringLiteral("t")}; }
    void AnswerLadderDialogs(ModalScript& script) const override
    {
        static const QString readProgram = QStringLiteral("是否从变频器读取PLC程序?");
        // One template serves several questions, so the text decides: the offer to read the
        // drive's program gets IDCANCEL, any other message IDOK. The whole text is compared, so a
        // change in the tool's wording would turn that refusal into an acceptance.
        script.AnswerDialog(775, [&script](QWidget* dialog) {
            return script.Press(dialog, ModalScript::AsDialog(dialog)->MessageText() == readProgram ? IDCANCEL : IDOK);
        });
        script.AnswerDialog(284, IDOK, {{1316, 0}});                // the station
        script.AnswerDialog(291, IDOK, {{1298, true}, {1299, false}}); // write the program
        script.AnswerDialog(144, IDOK);                             // the stations written
    }
    std::vector<DialogAnswer> WriteDialogs() const override
    {
        // The same fields and values as the script's answers above, given as data for a caller
        // that answers the dialogs itself; keep the two in step.
        return {{284, {{1316, 0}}}, {291, {{1298, true}, {1299, false}}}}; // station 1; the program alone
    }
    unsigned RestartQuestion() const override { return lynx::IDS_PLC_STOPPED_RUN; }

protected:
    int LinkTemplate() const override { return 138; }
    int UnlinkButton() const override { return lynx::CLinkDlg::IDC_UNLINK; }
    unsigned ConnectCommand() const override { return lynx::ID_OPERATION_CONNECT; }
};

class OrcaTool : public LadderToolOf<orca::COrcaApp, orca::CMainFrame> {
public:
    QString Name() const override { return QStringLiteral("orca"); }
    DriveSeries Series() const override { return DriveSeries::Orca; }
    const PanelToolSettings& Panels() const override { return OrcaPanelSettings(); }
    const GraphToolSettings& Graph() const override { return OrcaGraphSettings(); }
    bool Start(ModalScript& script, QString* why) override
    {
        if (!StartApp(ORCA_APP_DIR, why))
            return false;
        orca::InstallOrcaGroupEditor(*MainFrame());
        constexpr int kProgramCombo = 1001;
        constexpr int kPlcLadder = 1;
        // Entry 1 of the program combo is chosen, not the default, because HoldProgram then puts a
        // ladder line into the project.
        script.AnswerDialog(kModelSelect, IDOK, {{kProgramCombo, kPlcLadder}});
        RunCommand(orca::ID_FILE_NEW);
        return HoldProgram(why);
    }
    bool Launch(QString* why) override
    {
        return StartApp(ORCA_APP_DIR, why) && Started(IsLinked(), "the hand-over did not link", why);
    }
    unsigned ControlCommand() const override { return orca::ID_OPERATION_CONTROL; }
    unsigned ReadCommand() const override { return orca::ID_OPERATION_READ; }
    unsigned KeypadCommand() const override { return orca::ID_OPERATION_KEYPAD; }
    bool GraphBesidePanel() const override { return false; }

    bool ShowLadder(bool ladder) override
    {
        RunCommand(ladder ? orca::ID_VIEW_PLC : orca::ID_VIEW_INV);
        // This tool tells its parameter view by the number 1 in m_nShownView, where Lynx has a
        // named mode.
        return ladder ? LadderView() != nullptr : MainFrame()->m_nShownView == 1;
    }
    unsigned StopCommand() const override { return orca::ID_OPERATION_STOP; }
    unsigned MonitorCommand() const override { return orca::ID_OPERATION_MONITOR; }
    unsigned WriteCommand() const override { return orca::ID_OPERATION_WRITE; }
    unsigned SaveAsCommand() const override { return orca::ID_FILE_SAVE_AS; }
    // Of the three tools only this one names a shortcut; its menu letters are given as well, so
    // that both ways can be tried.
    QStringList StopShortcut() const override { return {QStringLiteral("ctrl+t")}; }
    // &Operation, S&top
    QStringList StopLetters() const override { return {QStringLiteral("alt+o"), QStringLiteral("t")}; }
    void AnswerLadderDialogs(ModalScript& script) const override
    {
        static const QString readProgram = QStringLiteral("Read program from Inverter?");
        script.AnswerDialog(775, [&script](QWidget* dialog) {
            return script.Press(dialog, ModalScript::AsDialog(dialog)->MessageText() == readProgram ? IDCANCEL : IDOK);
        });
        script.AnswerDialog(284, IDOK, {{1316, 0}});                 // the station
        script.AnswerDialog(5776, IDOK, {{1298, true}, {1299, false}}); // write the program
        script.AnswerDialog(144, IDOK, {{1070, QStringLiteral("1")}});  // the stations written
    }
    std::vector<DialogAnswer> WriteDialogs() const override
    {
        // Station 1 is typed as text into field 1070 of dialog 144 here, while Lynx picks it as
        // entry 0 of field 1316 in dialog 284.
        return {{144, {{1070, QStringLiteral("1")}}}, {5776, {{1298, true}, {1299, false}}}}; // station 1; the program alone
    }
    unsigned RestartQuestion() const override { return orca::IDS_SET_RUNNING; }

protected:
    int LinkTemplate() const override { return 207; }
    int UnlinkButton() const override { return orca::CLinkDlg::IDC_UNLINK; }
    unsigned ConnectCommand() const override { return orca::ID_OPERATION_CONNECT; }
};

} // namespace

bool SweepTool::RunCommand(unsigned id) const { return Commands().RunCommand(id); }

bool SweepTool::Link(ModalScript& script, const QString& port, const QString& stations)
{
    // Registered before the command, which opens the dialog. The result is the link state
    // afterwards, so a refused or cancelled dialog shows as false.
    AnswerLinkDialog(script, port, stations);
    RunCommand(ConnectCommand());
    return IsLinked();
}

void SweepTool::Unlink(ModalScript& script)
{
    // The button's id is copied into the lambda now, so this answer does not depend on the tool
    // object when the dialog comes up.
    script.AnswerDialog(LinkTemplate(), [unlink = UnlinkButton()](QWidget* widget) {
        CDialog* dlg = ModalScript::AsDialog(widget);
        dlg->PressButton(unlink);
        // If the unlink button leaves the dialog open, Cancel closes it, so that the modal command
        // can return. Should even that not end it, IDCANCEL is reported.
        if (!dlg->IsEnded())
            dlg->PressButton(IDCANCEL);
        return dlg->IsEnded() ? dlg->EndResult() : int(IDCANCEL);
    });
    RunCommand(ConnectCommand());
}

void SweepTool::AnswerLinkDialog(ModalScript& script, const QString& port, const QString& stations) const
{
    // The lambda holds this, so the tool must still exist when the dialog is answered. IsLinked is
    // asked at that moment, not when the answer is registered.
    script.AnswerDialog(LinkTemplate(), [this, port, stations, unlink = UnlinkButton()](QWidget* widget) {
        CDialog* dlg = ModalScript::AsDialog(widget);
        // An existing link is dropped first, before the fields are filled: going from stations "1"
        // to "1,2" presses unlink, fills in the new list, then presses OK.
        if (IsLinked())
            dlg->PressButton(unlink);
        ModalScript::Fill(widget, {{CLinkDlgBase::IDC_PORT, port}, {CLinkDlgBase::IDC_STATIONS, stations}});
        dlg->PressButton(IDOK);
        // OK may be refused and leave the dialog open; Cancel then ends it, and Link reports the
        // failure through IsLinked.
        if (!dlg->IsEnded())
            dlg->PressButton(IDCANCEL);
        return dlg->EndResult();
    });
}

// The tool comes back not yet started. Names match exactly, in lower case: "orca" gives a tool,
// "Orca" or an unknown name gives null, which the caller must check.
std::unique_ptr<SweepTool> MakeSweepTool(const QString& name)
{
    if (name == u"wren")
        return std::make_unique<WrenTool>();
    if (name == u"lynx")
        return std::make_unique<LynxTool>();
    if (name == u"orca")
        return std::make_unique<OrcaTool>();
    return nullptr;
}
