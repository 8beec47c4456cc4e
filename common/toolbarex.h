#pragma once
// A toolbar that, torn off, floats without a close box: it can only be
// docked again, not closed.
#include <QToolBar>

class CToolBarEx : public QToolBar {
    Q_OBJECT
public:
    explicit CToolBarEx(const QString& title, QWidget* parent = nullptr);

    // 1 while the toolbar floats in a frame without a close box.
    int IsFloatingAdjusted() const { return m_adjusted; }

private:
    void OnTopLevelChanged(bool floating);

    int m_adjusted = 0;
};
