#pragma once
// Opening a file or an address with the desktop's handler (browser, viewer);
// never through a command line made of strings.
#include <QUrl>
#include <functional>

// True when the desktop took it.
bool OpenWithDesktop(const QUrl& url);

// Tests put a stand-in in place of the desktop; an empty function restores it.
void SetDesktopOpener(std::function<bool(const QUrl&)> opener);
