#pragma once
// Commands by id: menu items, toolbar buttons and accelerators are actions
// carrying a command id; a main window's registry maps each id to its
// handler and update handler, so code and tests run a command by its id.
#include "platform/stopinput.h"
#include "platform/wintypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QAction;
class QMenu;
class QTimer;
class CommandRegistry;

// What an update handler decides for one command; m_pAction is the menu
// item or button being updated (null when a command runs by code).
class CCmdUI {
public:
    explicit CCmdUI(UINT id, QAction* action = nullptr, CommandRegistry* commands = nullptr)
        : m_nID(id)
        , m_pAction(action)
        , m_pCommands(commands)
    {
    }
    void Enable(BOOL on = TRUE) { m_bEnabled = on; }
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetText(const QString& text) { m_text = text; }

    const UINT m_nID;
    QAction* const m_pAction;
    CommandRegistry* const m_pCommands;
    bool m_bEnabled = true;
    std::optional<int> m_nCheck;
    std::optional<QString> m_text;
};

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(CCmdUI* cmdUI)>;

    explicit CommandRegistry(QObject* parent = nullptr);

    // A handler (and optional update handler) for one id or a range of ids.
    void On(UINT id, std::function<void()> handler, UpdateHandler update = {});
    void OnRange(UINT first, UINT last, Handler handler, UpdateHandler update = {});
    // An update handler of its own for one id of a range.
    void OnUpdate(UINT id, UpdateHandler update);

    // Binds an action to a command id: triggering it runs the command.
    // Buttons and accelerators are updated on the idle tick, menu items
    // only when their menu opens (Track); none is updated while binding,
    // as the window may still be under construction.
    enum class Refresh { OnIdle, WhenMenuOpens };
    QAction* Bind(QAction* action, UINT id, Refresh refresh = Refresh::OnIdle);
    // Binds a key's action to a command id: its shortcut runs the command
    // in the state of the moment, never a state an update left on it.
    QAction* BindKey(QAction* key, UINT id);
    // A command that stops a drive's motor or logic: its items, buttons
    // and keys, bound already or later, take input while a failed request
    // holds it to the STOPs (StopOnlyInput).
    void MarkStop(UINT id, StopInput::Stops stops);
    // Every bound action of that id.
    std::vector<QAction*> Actions(UINT id) const;

    // The state the update handler gives: a command without a handler is
    // disabled.
    CCmdUI Query(UINT id, QAction* action = nullptr);
    bool IsEnabled(UINT id) { return Query(id).m_bEnabled; }
    bool IsChecked(UINT id) { return Query(id).m_nCheck.value_or(0) != 0; }
    // Runs the command as the user would; false when it is disabled. The
    // source is the menu item, button or key that asked (its update handler
    // judges it as for that action); none for code.
    bool RunCommand(UINT id, QAction* source = nullptr);

    // Runs the update handlers of these actions (a menu about to show).
    void UpdateActions(const QList<QAction*>& actions);
    // Runs the update handlers of the buttons and accelerators.
    void UpdateAll();
    // Keeps the menu's items up to date each time it opens.
    void Track(QMenu* menu);

private:
    struct Entry {
        Handler handler;
        UpdateHandler update;
    };
    const Entry* Find(UINT id) const;
    void Apply(QAction* action);

    std::map<UINT, Entry> m_commands;        // single ids
    std::map<UINT, std::pair<UINT, Entry>> m_ranges; // first -> (last, entry)
    std::map<UINT, UpdateHandler> m_updates; // update handlers of their own
    std::vector<QPointer<QAction>> m_actions;     // every bound action
    std::vector<QPointer<QAction>> m_idleActions; // those updated on the tick
    std::vector<std::pair<UINT, QPointer<QAction>>> m_keys;
    std::map<UINT, StopInput::Stops> m_stopIds;
    QTimer* m_idleTimer;
};

// The command id an action carries; 0 for none.
UINT CommandId(const QAction* action);
