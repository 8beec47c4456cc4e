#pragma once
// The tool under the sweep, started as its program starts it (its own
// application object, bundle and main window), with a new project and
// linked to the drive through its Link dialog, as a user does; and the
// commands the sweep opens its windows with.
#include "monitor/graphsettings.h"
#include "monitor/panelsettings.h"
#include "testing/driveseries.h"
#include "testing/modalscript.h"

#include <QString>
#include <QWidget>

#include <memory>

class CPlcView;
class CommandRegistry;

class SweepTool {
public:
    virtual ~SweepTool() = default;

    virtual QString Name() const = 0;
    virtual DriveSeries Series() const = 0;
    virtual const PanelToolSettings& Panels() const = 0;
    virtual const GraphToolSettings& Graph() const = 0;

    // User-interface thread, the script answering every dialog: the
    // application started with a new project; false, and why, when not.
    virtual bool Start(ModalScript& script, QString* why) = 0;
    // Started as the launcher starts it, by the hand-over file its folder
    // holds: the main window shown, then linked with a new project; the
    // installed script answers any dialog.
    virtual bool Launch(QString* why) = 0;
    // Link to the port and stations ("1", "1,2") through the tool's Link
    // dialog, unlinking first where linked.
    bool Link(ModalScript& script, const QString& port, const QString& stations = QStringLiteral("1"));
    // The Link dialog answered so (unlinked first where linked) whenever it
    // shows; the command that opens it.
    void AnswerLinkDialog(ModalScript& script, const QString& port, const QString& stations) const;
    // Unlinked through the Link dialog (its Unlink, then Cancel).
    void Unlink(ModalScript& script);
    unsigned LinkCommand() const { return ConnectCommand(); }
    virtual bool IsLinked() const = 0;
    virtual void Exit() = 0;

    virtual QWidget* MainWindow() const = 0;
    virtual CommandRegistry& Commands() const = 0;
    bool RunCommand(unsigned id) const;

    // The panels' commands.
    virtual unsigned ControlCommand() const = 0;
    virtual unsigned KeypadCommand() const = 0;
    // The control panel is swept behind its own poll where that names jogs
    // (Lynx, Wren), else behind its status window's (Orca).
    bool ControlSweptAlone() const { return !Panels().control.jogs.empty(); }
    // Graph windows open beside the control panel (Orca's graph is modal).
    virtual bool GraphBesidePanel() const { return true; }

    // The ladder's online monitor, where the tool has one: its view shown
    // (the parameter view for the panels), its commands.
    virtual bool HasLadder() const { return false; }
    virtual bool ShowLadder(bool /*ladder*/) { return true; }
    virtual CPlcView* LadderView() const { return nullptr; }
    virtual unsigned StopCommand() const { return 0; }
    virtual unsigned MonitorCommand() const { return 0; }
    virtual unsigned WriteCommand() const { return 0; }
    // File > Save As, where the sweep saves the project by hand.
    virtual unsigned SaveAsCommand() const { return 0; }
    // The Read of a drive's parameters: its station dialog first.
    virtual unsigned ReadCommand() const = 0;
    // The Stop command's shortcut, where it has one, and its menu's letters
    // (the menu's and the item's mnemonic), as a user types them (xdotool's
    // names).
    virtual QStringList StopShortcut() const { return {}; }
    virtual QStringList StopLetters() const { return {}; }
    // What the script answers while the monitor starts: the program written,
    // the station chosen, the logic started, no read of the drive's program.
    virtual void AnswerLadderDialogs(ModalScript& /*script*/) const { }
    // The Write's dialogs before its questions, as a user fills them
    // (station 1, the ladder program alone); OK pressed.
    struct DialogAnswer {
        int templateId;
        ModalScript::Fills fills;
    };
    virtual std::vector<DialogAnswer> WriteDialogs() const { return {}; }
    // The Write's question whether to start the PLC it stopped again.
    virtual unsigned RestartQuestion() const { return 0; }

protected:
    virtual int LinkTemplate() const = 0;
    virtual int UnlinkButton() const = 0;
    virtual unsigned ConnectCommand() const = 0;
};

std::unique_ptr<SweepTool> MakeSweepTool(const QString& name);
