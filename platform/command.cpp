/*
 * Routes menu items, buttons and keys to handlers through command ids. A triggered action goes to
 * RunCommand, which asks Query for the state of that moment and calls the handler only if the
 * command is enabled. The same Query feeds Apply, which writes the state onto the actions, driven
 * by the idle timer and by tracked menus about to open. Actions are held through QPointer, so one
 * destroyed elsewhere reads as null until UpdateAll drops it.
 */
#include "platform/command.h"

#include "platform/stopinput.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {
const char* kIdProperty = "commandId";
constexpr int kIdleTickMs = 200;
} // namespace

// An action without the property also gives 0, as an unset property converts to 0; UpdateActions
// uses that to pass over separators and other unbound entries.
UINT CommandId(const QAction* action) { return action ? action->property(kIdProperty).toUInt() : 0; }

CommandRegistry::CommandRegistry(QObject* parent)
    : QObject(parent)
    , m_idleTimer(new QTimer(this))
{
    connect(m_idleTimer, &QTimer::timeout, this, &CommandRegistry::UpdateAll);
    m_idleTimer->start(kIdleTickMs);
}

void CommandRegistry::On(UINT id, std::function<void()> handler, UpdateHandler update)
{
    m_commands[id] = Entry {[handler = std::move(handler)](UINT) { handler(); }, std::move(update)};
}

void CommandRegistry::OnRange(UINT first, UINT last, Handler handler, UpdateHandler update)
{
    m_ranges[first] = {last, Entry {std::move(handler), std::move(update)}};
}

void CommandRegistry::OnUpdate(UINT id, UpdateHandler update) { m_updates[id] = std::move(update); }

// A single id wins over a range that contains it. Where ranges overlap, the one with the lowest
// first id wins, as the map is walked in key order.
const CommandRegistry::Entry* CommandRegistry::Find(UINT id) const
{
    if (const auto it = m_commands.find(id); it != m_commands.end())
        return &it->second;
    for (const auto& [first, range] : m_ranges) {
        if (id >= first && id <= range.first)
            return &range.second;
    }
    return nullptr;
}

QAction* CommandRegistry::Bind(QAction* action, UINT id, Refresh refresh)
{
    action->setProperty(kIdProperty, id);
    connect(action, &QAction::triggered, this, [this, id, action] { RunCommand(id, action); });
    m_actions.emplace_back(action);
    if (refresh == Refresh::OnIdle)
        m_idleActions.emplace_back(action);
    if (const auto stop = m_stopIds.find(id); stop != m_stopIds.end())
        StopInput::Mark(action, stop->second);
    return action;
}

// The key gets no id property and stays out of m_actions and m_idleActions, so neither the tick
// nor a menu update can disable it; RunCommand alone judges it.
QAction* CommandRegistry::BindKey(QAction* key, UINT id)
{
    connect(key, &QAction::triggered, this, [this, id, key] { RunCommand(id, key); });
    m_keys.emplace_back(id, key);
    if (const auto stop = m_stopIds.find(id); stop != m_stopIds.end())
        StopInput::Mark(key, stop->second);
    return key;
}

void CommandRegistry::MarkStop(UINT id, StopInput::Stops stops)
{
    m_stopIds[id] = stops;
    for (QAction* action : Actions(id))
        StopInput::Mark(action, stops);
    for (const auto& [keyId, key] : m_keys) {
        if (keyId == id)
            StopInput::Mark(key, stops);
    }
}

std::vector<QAction*> CommandRegistry::Actions(UINT id) const
{
    std::vector<QAction*> found;
    for (const QPointer<QAction>& action : m_actions) {
        if (action && CommandId(action) == id)
            found.push_back(action);
    }
    return found;
}

CCmdUI CommandRegistry::Query(UINT id, QAction* action)
{
    CCmdUI cmdUI(id, action, this);
    const Entry* entry = Find(id);
    if (!entry || !entry->handler) {
        cmdUI.Enable(FALSE);
        return cmdUI;
    }
    // An update handler from OnUpdate replaces the one given with the range; the two are not both
    // run.
    if (const auto own = m_updates.find(id); own != m_updates.end())
        own->second(&cmdUI);
    else if (entry->update)
        entry->update(&cmdUI);
    return cmdUI;
}

bool CommandRegistry::RunCommand(UINT id, QAction* source)
{
    if (!Query(id, source).m_bEnabled)
        return false;
    // Find cannot give null here: Query reports a command without a handler as disabled.
    Find(id)->handler(id);
    return true;
}

void CommandRegistry::Apply(QAction* action)
{
    const CCmdUI cmdUI = Query(CommandId(action), action);
    action->setEnabled(cmdUI.m_bEnabled);
    // Check mark and text change only if the update handler set them. setChecked emits toggled,
    // not triggered, so it does not run the command.
    if (cmdUI.m_nCheck) {
        action->setCheckable(true);
        action->setChecked(*cmdUI.m_nCheck != 0);
    }
    if (cmdUI.m_text)
        action->setText(*cmdUI.m_text);
}

void CommandRegistry::UpdateActions(const QList<QAction*>& actions)
{
    // An update handler may change the menu (the recent-file list does).
    const std::vector<QPointer<QAction>> guarded(actions.begin(), actions.end());
    for (const QPointer<QAction>& action : guarded) {
        if (action && CommandId(action))
            Apply(action);
    }
}

void CommandRegistry::UpdateAll()
{
    const auto gone = [](const QPointer<QAction>& action) { return action.isNull(); };
    std::erase_if(m_actions, gone);
    std::erase_if(m_idleActions, gone);
    std::erase_if(m_keys, [&gone](const auto& key) { return gone(key.second); });
    // Update handlers may bind actions, which would invalidate an iteration over m_idleActions
    // itself; hence the copy.
    const std::vector<QPointer<QAction>> actions = m_idleActions;
    for (const QPointer<QAction>& action : actions) {
        if (action)
            Apply(action);
    }
}

void CommandRegistry::Track(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateActions(menu->actions()); });
}
