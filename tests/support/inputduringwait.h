#pragma once
// The user's hand while a request waits for its time-out: the drive leaves
// one request unanswered and, as it arrives, the press is queued, so that
// it reaches the tool while the request waits, as a real one would. And
// the presses such tests make: a main-window command's toolbar button, the
// window system's close box, the Link dialog's Unlink and Link again.
#include "common/linkdlg.h"
#include "platform/command.h"
#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QAction>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// The next request to station (of the function, where given) goes
// unanswered, and press runs on receiver's thread while it waits.
inline void PressWhileNextRequestWaits(VirtualDrive& drive, QObject* receiver, std::function<void()> press,
                                       int station, int function = 0)
{
    auto armed = std::make_shared<std::atomic<bool>>(true);
    drive.AddHandler([=](int to, const VirtualDrive::Frame& request) -> std::optional<VirtualDrive::Frame> {
        if (to != station || (function && request[1] != function) || !armed->exchange(false))
            return std::nullopt;
        QMetaObject::invokeMethod(receiver, press, Qt::QueuedConnection);
        return VirtualDrive::Frame {}; // silent
    });
}

// The user's next moves, each a moment after it is planned, as the window
// system brings them: one reaches the tool inside a failure only while
// input is still being let in then.
class LaterMoves {
public:
    ~LaterMoves()
    {
        for (std::thread& move : m_moves)
            move.join();
    }
    void Add(QObject* receiver, std::function<void()> move)
    {
        m_moves.emplace_back([receiver, move = std::move(move)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            QMetaObject::invokeMethod(receiver, move, Qt::QueuedConnection);
        });
    }

private:
    std::vector<std::thread> m_moves;
};

// The button of a command on one of a main window's toolbars.
inline QWidget* ToolButtonOf(CommandRegistry& commands, UINT id)
{
    for (QAction* action : commands.Actions(id)) {
        if (auto* bar = qobject_cast<QToolBar*>(action->parent()))
            return bar->widgetForAction(action);
    }
    return nullptr;
}

inline void ClickToolButton(CommandRegistry& commands, UINT id)
{
    QWidget* button = ToolButtonOf(commands, id);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The close box of a shown window, as the window system reports it.
inline void PressCloseBox(QWidget* window)
{
    ASSERT_NE(window->windowHandle(), nullptr);
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// Every Link dialog unlinks, then links to the port and stations.
inline void UnlinkAndLinkAgain(ModalScript& script, int templateId, int unlinkId, const QString& port,
                               const QString& stations)
{
    script.AnswerDialog(templateId, [=](QWidget* widget) {
        auto* dlg = static_cast<CLinkDlgBase*>(ModalScript::AsDialog(widget));
        dlg->PressButton(unlinkId);
        ModalScript::Fill(widget, {{CLinkDlgBase::IDC_PORT, port}, {CLinkDlgBase::IDC_STATIONS, stations}});
        dlg->PressButton(IDOK);
        return dlg->EndResult();
    });
}
