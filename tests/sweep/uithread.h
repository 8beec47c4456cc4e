#pragma once
// The sweep's own thread asks the user-interface thread: a call queued to
// the application and its result waited for. The call runs wherever that
// thread turns its event loop next, a modal window's loop too; while a
// request blocks it, the call waits, and the asker gives up after timeout.
#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

template <typename F>
auto OnUi(F f, std::chrono::milliseconds timeout = std::chrono::seconds(5)) -> std::optional<std::invoke_result_t<F>>
{
    using Result = std::invoke_result_t<F>;
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
    };
    auto state = std::make_shared<State>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state, f = std::move(f)]() mutable {
            Result result = f();
            std::lock_guard lock(state->mutex);
            state->result = std::move(result);
            state->done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(state->mutex);
    state->done.wait_for(lock, timeout, [&state] { return state->result.has_value(); });
    return state->result;
}

// A call that opens a modal window runs till the window closes: queued,
// not waited for.
template <typename F>
void PostToUi(F f)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}
