#pragma once
// A static text shown as a hyperlink: link colours, underlined while the
// pointer is over it, a hand cursor and the address as tooltip; a click
// opens the address with the desktop's handler.
#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QLabel>

class CUrlLabel : public QLabel {
    Q_OBJECT
public:
    explicit CUrlLabel(QWidget* parent = nullptr);

    // Takes the label's text as address (or the address as text), makes the
    // fonts, fits the label to its text and sets the cursor and tooltip.
    void PreSubclassWindow();
    // -1 underlined only while hovering, 1 always, 0 never.
    void SetUnderlineMode(int mode);
    void SetVisitedState(bool visited);
    void SetUrl(const QString& address) { m_address = address; }
    QString Url() const { return m_address; }
    bool IsVisited() const { return m_visited; }
    bool IsHovering() const { return m_hovering; }
    // The colour the text has now.
    QColor TextColor() const;

    // The desktop handler's result: above 32 when it took the address.
    static int OpenUrl(const QString& address);
    // "Unable to open hyperlink:\n\n" with the text of the result code.
    static QString OpenErrorText(int code);
    void ShowOpenError(int code);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void OnClicked();
    void FitToText();
    void ApplyColour();

    QColor m_linkColour {0, 0, 238};
    QColor m_visitedColour {85, 26, 139};
    QColor m_hoverColour {255, 0, 0};
    bool m_hovering = false;
    bool m_visited = false;
    int m_underlineMode = -1;
    bool m_fitToText = true;
    QString m_address;
    QFont m_underlinedFont;
    QFont m_plainFont;
    QBasicTimer m_hoverTimer; // 100 ms
};
