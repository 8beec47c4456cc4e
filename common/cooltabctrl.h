#pragma once
// A tab window with its tabs drawn along the bottom edge; it shows one of
// its page windows at a time. The workspace bar holds one with the project
// tree as its page.
#include "platform/wintypes.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <vector>

class CCoolTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CCoolTabCtrl(QWidget* parent = nullptr);

    // style: its low four bits are the tab style (0 counts as 1; the tools
    // use 2, tabs along the bottom).
    BOOL Create(DWORD style, const QRect& rect, QWidget* parent, UINT id);
    // Appends a page (hidden: a new page is never the active one); iconId
    // names a picture "icon<id>.png" of the bundle, 0 for none.
    void AddPage(QWidget* page, const QString& title, UINT iconId);
    // Lays the tabs out, activates the active page or the first one.
    void UpdateWindow();
    void SetActivePage(int index);
    int GetActivePage() const { return m_activePage; }
    int PageCount() const { return int(m_pages.size()); }
    QWidget* GetPageWnd(int index) const;
    // The page area for the current size.
    QRect GetPageRect() const;
    QRect TabRect(int index) const;

    // The title as a tab of that text width shows it: cut two characters at a
    // time (at most 10 times) while too wide, then two more and "...".
    static QString FitTitle(const QString& title, int width, const QFontMetrics& metrics);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Page {
        QPointer<QWidget> window; // not owned
        QString title;
        QIcon icon;
        QRect tab;
    };
    void LayoutTabs();
    void DrawTab(QPainter& painter, const Page& page, bool active) const;
    QRect TabRow() const;

    int m_activePage = -1;
    int m_tabStyle = 2;
    int m_borderWidth = 1;
    std::vector<Page> m_pages;
};
