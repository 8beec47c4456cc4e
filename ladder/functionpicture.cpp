/*
 * Paints one numbered bitmap of the resource bundle stretched over a fixed-size widget; SetBitmap
 * only keeps the id and schedules a repaint, and paintEvent loads the picture each time, painting
 * nothing when it cannot be loaded.
 */
#include "ladder/functionpicture.h"
#include "platform/stringtable.h"

#include <QPainter>
#include <QPixmap>

CFunctionPicture::CFunctionPicture(QWidget* parent)
    : QWidget(parent)
{
    // Whole pixels: the diagrams' lettering stays sharp.
    setFixedSize(sizeHint());
}

void CFunctionPicture::SetBitmap(int bitmapId)
{
    if (bitmapId == m_nBitmap)
        return;
    m_nBitmap = bitmapId;
    update();
}

void CFunctionPicture::paintEvent(QPaintEvent*)
{
    const QPixmap picture(ResourceBundle::Path(QStringLiteral("bitmap%1.png").arg(m_nBitmap)));
    if (picture.isNull())
        return;
    QPainter painter(this);
    // White lets the background through.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.drawPixmap(rect(), picture);
}
