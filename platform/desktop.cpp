/*
 * Opens a URL with the function set by SetDesktopOpener, or through QDesktopServices when none is
 * set.
 */
#include "platform/desktop.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl&)> g_opener;
} // namespace

bool OpenWithDesktop(const QUrl& url)
{
    if (g_opener)
        return g_opener(url);
    return QDesktopServices::openUrl(url);
}

void SetDesktopOpener(std::function<bool(const QUrl&)> opener) { g_opener = std::move(opener); }
