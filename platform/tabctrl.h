#pragma once
// A tab control as the dialogs use it: a row of tabs over a client area in
// which the owner places and shows its page windows itself. Only the user's
// choice of another tab notifies; selecting from code is silent.
#include <QMargins>
#include <QWidget>

#include <optional>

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
    // The pages (the control's other children) fill the client rectangle
    // less these margins, also when the control is resized, and the control
    // asks for room for its largest page.
    void SetPageMargins(const QMargins& margins);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // TCN_SELCHANGE: the user picked another tab.
    void SelChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> Pages() const;
    void PlacePages();
    // Room for the largest page with its margins: the least it needs, or
    // what it asks for.
    QSize Room(bool least) const;

    QTabBar* m_bar;
    std::optional<QMargins> m_pageMargins;
};
