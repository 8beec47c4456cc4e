/*
 * Paints Start.bmp from the program folder, smoothly scaled to fill the whole widget whatever its
 * proportions; when the picture cannot be loaded, nothing is drawn.
 */
#include "kiv/kivview.h"

#include <QImage>
#include <QPainter>

namespace kiv {

CKivView::CKivView(const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , m_picture(programFolder + QStringLiteral("/Start.bmp"))
{
}

void CKivView::paintEvent(QPaintEvent*)
{
    const QImage picture(m_picture);
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
}

} // namespace kiv
