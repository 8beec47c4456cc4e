#include "common/linkwatch.h"

#include "common/driveserial.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<LinkWatch*>& Watches()
{
    static std::vector<LinkWatch*> watches;
    return watches;
}

// The links whose loss is being said.
std::vector<const CDriveSerial*>& Saying()
{
    static std::vector<const CDriveSerial*> saying;
    return saying;
}

bool IsSaying(const CDriveSerial* port) { return std::ranges::find(Saying(), port) != Saying().end(); }
} // namespace

LinkWatch::LinkWatch(std::function<void()> stop)
    : m_stop(std::move(stop))
{
    Watches().push_back(this);
}

LinkWatch::~LinkWatch() { std::erase(Watches(), this); }

void LinkWatch::Start(CDriveSerial* port)
{
    m_port = port;
    m_watching = true;
}

void LinkWatch::Stop() { m_watching = false; }

void LinkWatch::Fail(CDriveSerial* port, const std::function<void()>& say)
{
    // A stop may end a window and with it other watches: look again after each.
    for (;;) {
        const auto polling = std::ranges::find_if(
            Watches(), [port](const LinkWatch* watch) { return watch->m_watching && watch->m_port == port; });
        if (polling == Watches().end())
            break;
        LinkWatch* watch = *polling;
        watch->m_watching = false;
        if (watch->m_stop)
            watch->m_stop();
    }
    if (IsSaying(port))
        return;
    Saying().push_back(port);
    if (say)
        say();
    std::erase(Saying(), port);
    if (port)
        port->ClearLost();
}
