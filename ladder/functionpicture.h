#pragma once
// The function picture of the timer, counter and comparator pages: a bitmap
// of the tool's bundle (a timing diagram on a dotted grid, 302 x 115) drawn
// at twice its size, pixel for pixel, over the page's background.
#include <QWidget>

class CFunctionPicture : public QWidget {
    Q_OBJECT
public:
    explicit CFunctionPicture(QWidget* parent = nullptr);

    void SetBitmap(int bitmapId);
    int BitmapId() const { return m_nBitmap; }

    static constexpr int kScale = 2;
    QSize sizeHint() const override { return QSize(302 * kScale, 115 * kScale); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nBitmap = 0;
};
