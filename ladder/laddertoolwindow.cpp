/*
 * Opens, places and closes one tool window, carrying its rectangle over from one opening to the
 * next.
 */
#include "ladder/laddertoolwindow.h"

void LadderToolWindow::Setup(const QPoint& firstPosition, Factory factory)
{
    m_firstPosition = firstPosition;
    m_factory = std::move(factory);
}

void LadderToolWindow::Toggle(bool showNew)
{
    if (m_window && !m_window->isVisible())
        m_window->ShowWindow(true);
    else if (m_window)
        Close();
    else
        Open(showNew);
}

void LadderToolWindow::Open(bool show)
{
    if (!m_window && m_factory)
        m_window = m_factory();
    if (!m_window)
        return;
    if (m_bPlaced)
        m_window->setGeometry(m_rcSaved);
    else
        m_window->move(m_firstPosition);
    if (show) {
        m_window->ShowWindow(true);
        m_bPlaced = 1;
    }
}

void LadderToolWindow::Close()
{
    if (!m_window)
        return;
    m_rcSaved = m_window->geometry();
    CDialog* window = m_window.data();
    // Cleared before the window is destroyed, so that IsShown and Toggle already find none if they
    // are called meanwhile.
    m_window = nullptr;
    window->DestroyAndDelete();
}
