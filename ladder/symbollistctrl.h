#pragma once
// The symbol dialog's list and the edit box that opens over one of its
// cells: a cell is typed into in place, and the box reports its text back
// to the list when it closes or moves on to another row.
#include "platform/listctrl.h"

#include <QLineEdit>
#include <QPointer>

class CSymbolListCtrl;

class CInPlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    CInPlaceEdit(CSymbolListCtrl* list, int row, int column, const QString& text);

    int Row() const { return m_nRow; }
    int Column() const { return m_nColumn; }
    // Reports the text (none after Escape) and goes away.
    void Close();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Reports the text to the list, which writes it into the cell.
    void Report();
    // Widens the box to its text, within the list.
    void FitText();

    CSymbolListCtrl* m_pList;
    int m_nRow;
    int m_nColumn;
    QString m_strInitText;
    bool m_bEsc = false;
    bool m_bClosed = false;
};

class CSymbolListCtrl : public CListCtrl {
    Q_OBJECT
public:
    explicit CSymbolListCtrl(QWidget* parent = nullptr);

    // 0 ordinary painting, 2 the symbol dialog's cells in the list's font.
    void SetPaintMode(int mode);
    int PaintMode() const { return m_nPaintMode; }
    // The most characters a typed cell takes; 0 for no limit.
    void SetEditLimit(int characters) { m_nEditLimit = characters; }

    // An edit box over the cell; null for columns 0 and 1, a row or column
    // that does not exist, and a column too narrow to show.
    CInPlaceEdit* EditSubLabel(int row, int column);
    CInPlaceEdit* OpenEdit() const { return m_pEdit.data(); }
    // Closes an open edit box, its text reported.
    void CloseEdit();
    // The box's report (LVN_ENDLABELEDIT): a text, or none, for the cell.
    void OnEndLabelEdit(int row, int column, const QString* text);

signals:
    // Every left-button press, before the list would act on it; the list
    // then ignores it.
    void LeftButtonDown(const QPoint& point);
    void EditClosed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class CInPlaceEdit;
    int m_nPaintMode = 0;
    int m_nEditLimit = 0;
    QFont m_font;
    QPointer<CInPlaceEdit> m_pEdit;
};
