#pragma once
// A tab control as the dialogs use it: a row of tabs over a client area in
// which the owner places and shows its page windows itself. Only the user's
// choice of another tab notifies; selecting from code is silent.
#include <QWidget>

class QTabBar;

class CTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CTabCtrl(QWidget* parent = nullptr);

    // Inserts a tab before index (at the end when beyond); returns its index.
    int InsertItem(int index, const QString& text);
    int GetItemCount() const;
    QString GetItemText(int index) const;
    // -1 while the control has no tab.
    int GetCurSel() const;
    // Selects without notification; returns the previous selection.
    int SetCurSel(int index);
    // The whole control in its own coordinates; pages lie inside it below
    // the tab row.
    QRect GetClientRect() const { return rect(); }

signals:
    // TCN_SELCHANGE: the user picked another tab.
    void SelChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_bar;
};
