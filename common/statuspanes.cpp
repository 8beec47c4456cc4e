/*
 * Places a row of labels by hand inside one widget of the status bar. The window hands its width
 * to Layout, which remembers it so that later text changes and resizes can lay the row out again.
 * Pane 0's own text is kept apart from its label, because ShowPrompt may put a command's prompt
 * there for a while.
 */
#include "common/statuspanes.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

CStatusPanes::CStatusPanes(QStatusBar* bar, const QStringList& initialTexts, PaneWidth width)
    : QWidget(bar)
    , m_width(std::move(width))
{
    // With no minimum width and an ignored size hint, long pane texts cannot keep the window from
    // shrinking.
    setMinimumSize(0, fontMetrics().height() + 6);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (const QString& text : initialTexts) {
        auto* label = new QLabel(text, this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_labels.push_back(label);
    }
    m_paneZeroText = initialTexts.value(0);
    bar->addWidget(this, 1);
}

void CStatusPanes::SetText(int pane, const QString& text)
{
    if (pane < 0 || pane >= Count())
        return;
    if (pane == 0)
        m_paneZeroText = text;
    m_labels[size_t(pane)]->setText(text);
    // Only panes after the first are sized by their text, and before the first Layout there is no
    // width to work with.
    if (pane > 0 && m_windowWidth > 0)
        Layout(m_windowWidth);
    // Painted at once, so the text shows even while a long operation keeps the event loop from
    // running.
    if (parentWidget())
        parentWidget()->repaint();
}

QString CStatusPanes::Text(int pane) const
{
    if (pane < 0 || pane >= Count())
        return QString();
    return pane == 0 ? m_paneZeroText : m_labels[size_t(pane)]->text();
}

QLabel* CStatusPanes::Label(int pane) const { return pane >= 0 && pane < Count() ? m_labels[size_t(pane)] : nullptr; }

void CStatusPanes::ShowPrompt(const QString& prompt)
{
    if (!m_labels.empty())
        m_labels.front()->setText(prompt.isEmpty() ? m_paneZeroText : prompt);
}

void CStatusPanes::Layout(int windowWidth)
{
    m_windowWidth = windowWidth;
    // A pane too narrow for its text (large fonts, a narrow window) widens
    // and pane 0, the widest, gives up the room.
    std::vector<int> widths;
    int wanted = 0;
    for (int pane = 0; pane < Count(); ++pane) {
        int w = m_width(pane, windowWidth);
        if (pane > 0) {
            const int needed = m_labels[size_t(pane)]->sizeHint().width();
            wanted += std::max(0, needed - w);
            w = std::max(w, needed);
        }
        widths.push_back(w);
    }
    // With widths 500, 200, 100 and a second pane needing 230, wanted is 30 and pane 0 gets 470,
    // so the total stays 800. Pane 0 stops at 0; beyond that the row runs past its right end.
    if (!widths.empty())
        widths.front() = std::max(0, widths.front() - wanted);
    int x = 0;
    for (int pane = 0; pane < Count(); ++pane) {
        m_labels[size_t(pane)]->setGeometry(x, 0, widths[size_t(pane)], height());
        x += widths[size_t(pane)];
    }
}

void CStatusPanes::resizeEvent(QResizeEvent*) { Layout(m_windowWidth); }
