#pragma once
// What the ladder view's dialogs, element pages and tool windows use of the
// view: the program, the settings and the host, the state tables the
// simulator and the monitor fill, the cursor to show, and the few view
// states they follow. The view opens them and is the one that answers.
#include "ladder/ladderhost.h"
#include "ladder/ladderstates.h"

#include <QString>

class CInvStatusDlg;
class LadderProgram;

class LadderViewContext {
public:
    virtual ~LadderViewContext() = default;

    // The program of the current document; null while there is none.
    virtual LadderProgram* GetDocument() const = 0;
    virtual LadderHost* Host() const = 0;
    virtual const LadderSettings& Settings() const = 0;
    // The states the view draws.
    virtual LadderStates& States() = 0;

    virtual bool IsSimulating() const = 0;
    virtual bool IsMonitoring() const = 0;
    // No editing while the simulator or the online monitor runs.
    bool IsRunning() const { return IsSimulating() || IsMonitoring(); }
    // Shift was held when the editor opened: a new contact is closed.
    virtual bool ShiftHeld() const = 0;

    // The cursor cell; false when no cell is marked.
    virtual bool FindCursor(int* column, int* row) const = 0;
    virtual void SetCursor(int column, int row) = 0;
    // The cursor on that cell, scrolled into sight and drawn.
    virtual void ShowCursorAt(int column, int row) = 0;
    virtual void InvalidateLadder() = 0;
    // After an edit made outside the view: the usage pane, and an undo step.
    virtual void RefreshUsedElements() = 0;
    virtual void PushUndo() = 0;

    // Whether the ladder shows the elements' names, their symbols, or both.
    virtual bool ShowsElementNames() const = 0;
    virtual bool ShowsSymbols() const = 0;
    virtual void ShowElementTexts(bool names, bool symbols) = 0;

    // The INV Status panel; null while it is not open.
    virtual CInvStatusDlg* InvStatusDlg() const = 0;
    // A click's forced state, which polls begun before it keep, and the
    // element ("I03", "M12") forced in the monitored drive.
    virtual void NoteForced(char letter, int number, int state) = 0;
    virtual void ForceInput(const QString& element, int state) = 0;
};
