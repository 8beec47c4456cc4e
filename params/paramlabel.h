#pragma once
// The row label of a parameter page. The page decides how each label is
// drawn (PaintLabel from its own paint): the text on one line, vertically
// centred, in the page's font, red for the highlighted row and black for the
// others, on the page's own background.
#include <QLabel>

class CParamLabel : public QLabel {
    Q_OBJECT
public:
    explicit CParamLabel(QWidget* parent = nullptr);

    // 1 draws the text red; any other value black.
    void PaintLabel(int highlight);
    bool IsHighlighted() const { return m_highlight; }

    // As wide as the label column, and never narrower than the whole text:
    // a page with too little room scrolls rather than cut its labels.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlight = false;
};
