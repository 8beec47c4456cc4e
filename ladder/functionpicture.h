#pragma once
// The function picture of the timer, counter and comparator pages: a bitmap
// of the tool's bundle (a timing diagram on a dotted grid) drawn into the
// control's rectangle over the page's background.
#include <QWidget>

class CFunctionPicture : public QWidget {
    Q_OBJECT
public:
    explicit CFunctionPicture(QWidget* parent = nullptr);

    void SetBitmap(int bitmapId);
    int BitmapId() const { return m_nBitmap; }

    QSize sizeHint() const override { return QSize(302, 115); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nBitmap = 0;
};
