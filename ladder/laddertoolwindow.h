#pragma once
// One of the modeless windows that accompany the simulator and the online
// monitor: made when it is opened, placed where it was last (the first time
// at a place of its own), and closed with its mode.
#include "platform/dialog.h"

#include <QPointer>
#include <QRect>

#include <functional>

class LadderToolWindow {
public:
    // Makes the window, created with its parent and hidden; null when the
    // tool has none of this kind.
    using Factory = std::function<CDialog*()>;

    void Setup(const QPoint& firstPosition, Factory factory);

    bool CanOpen() const { return bool(m_factory); }
    CDialog* Window() const { return m_window.data(); }
    bool IsShown() const { return m_window && m_window->isVisible(); }

    // The window's command: shows a hidden window, closes a shown one, and
    // otherwise opens one, which is shown only when `showNew`.
    void Toggle(bool showNew);
    // Makes the window and places it; shown (and from then on placed) only
    // when `show`.
    void Open(bool show);
    // Keeps the window's rectangle and ends it (deleted once its own handlers
    // have returned); nothing when none exists.
    void Close();

    int m_bPlaced = 0;
    QRect m_rcSaved;
    // Open it again when its mode starts again.
    int m_bReopen = 1;

private:
    QPoint m_firstPosition;
    Factory m_factory;
    QPointer<CDialog> m_window;
};
