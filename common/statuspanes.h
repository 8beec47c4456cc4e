#pragma once
// The row of sunken panes in a main window's status bar, at the widths the
// window gives them, a pane widened where its text needs more. While the pointer rests on a command, pane 0 shows the
// command's prompt instead of its own text.
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QStatusBar;

class CStatusPanes : public QWidget {
public:
    // width(pane, window width) gives each pane's width in pixels.
    using PaneWidth = std::function<int(int pane, int windowWidth)>;

    CStatusPanes(QStatusBar* bar, const QStringList& initialTexts, PaneWidth width);

    void SetText(int pane, const QString& text);
    // Pane 0's own text even while a prompt covers it; "" for no such pane.
    QString Text(int pane) const;
    QLabel* Label(int pane) const;
    int Count() const { return int(m_labels.size()); }
    // A command's prompt in pane 0; an empty prompt gives the pane back.
    void ShowPrompt(const QString& prompt);
    // Places the panes for the window's width.
    void Layout(int windowWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PaneWidth m_width;
    std::vector<QLabel*> m_labels;
    QString m_paneZeroText;
    int m_windowWidth = 0;
};
