#include "common/statuspanes.h"

#include <QLabel>
#include <QStatusBar>

CStatusPanes::CStatusPanes(QStatusBar* bar, const QStringList& initialTexts, PaneWidth width)
    : QWidget(bar)
    , m_width(std::move(width))
{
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
    int x = 0;
    for (int pane = 0; pane < Count(); ++pane) {
        const int w = m_width(pane, windowWidth);
        m_labels[size_t(pane)]->setGeometry(x, 0, w, height());
        x += w;
    }
}

void CStatusPanes::resizeEvent(QResizeEvent*) { Layout(m_windowWidth); }
