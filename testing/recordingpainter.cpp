/*
 * Turns the calls a QPainter makes on its paint engine into entries in the device's public lists.
 * The painter reports pen, brush and font changes through updateState() ahead of the drawing they
 * apply to, and the engine keeps the latest. Rectangles, lines and polygons end in Record(), so a
 * search finds them in one form, with integer points.
 */
#include "testing/recordingpainter.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

class RecordingPaintEngine : public QPaintEngine {
public:
    // With AllFeatures the painter leaves transforms to the engine instead of applying them
    // itself, which is why coordinates arrive as the caller gave them.
    explicit RecordingPaintEngine(RecordingPaintDevice* device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged as changed are read; the others keep what an earlier call
        // brought.
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyFont)
            m_font = state.font();
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF&) override
    {
        m_device->pictures.push_back({target.toRect(), pixmap.toImage()});
    }
    // Whatever the painter hands over as a path leaves no record.
    void drawPath(const QPainterPath&) override { }

    void drawRects(const QRectF* rects, int count) override
    {
        // The closed form repeats the first corner: a 10 by 5 rectangle at the origin becomes
        // (0,0), (10,0), (10,5), (0,5), (0,0).
        for (int i = 0; i < count; ++i)
            Record(QPolygon(rects[i].toRect(), true), OddEvenMode);
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            Record(QPolygon(rects[i], true), OddEvenMode);
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            Record(QPolygon({lines[i].p1().toPoint(), lines[i].p2().toPoint()}), PolylineMode);
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            Record(QPolygon({lines[i].p1(), lines[i].p2()}), PolylineMode);
    }

    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        m_device->texts.push_back({p.toPoint(), textItem.text(), m_pen.color(), textItem.font()});
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygon polygon;
        for (int i = 0; i < count; ++i)
            polygon.append(points[i].toPoint());
        Record(polygon, mode);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        Record(QPolygon(QList<QPoint>(points, points + count)), mode);
    }

private:
    void Record(const QPolygon& polygon, PolygonDrawMode mode)
    {
        const bool closed = mode != PolylineMode;
        const QColor pen = m_pen.style() == Qt::NoPen ? QColor() : m_pen.color();
        // An open polyline has no inside, so its brush is dropped even when one is set.
        const QColor brush = !closed || m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color();
        m_device->shapes.push_back({polygon, pen, brush, closed});
    }

    RecordingPaintDevice* m_device;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
};

RecordingPaintDevice::RecordingPaintDevice(QSize size)
    : m_size(size)
    , m_engine(std::make_unique<RecordingPaintEngine>(this))
{
}

// Defined here because destroying the unique_ptr needs the complete engine class, which the header
// only declares.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const { return m_engine.get(); }

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // 254 / 960 is 25.4 mm over 96 dpi in whole numbers: 960 pixels make 254 mm, 100 pixels make
    // 26.
    case PdmWidthMM: return m_size.width() * 254 / 960;
    case PdmHeightMM: return m_size.height() * 254 / 960;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDepth: return 32;
    case PdmNumColors: return 0x7fffffff;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

std::vector<RecordingPaintDevice::Text> RecordingPaintDevice::TextsOf(const QString& text) const
{
    std::vector<Text> found;
    for (const Text& t : texts)
        if (t.text == text)
            found.push_back(t);
    return found;
}

std::vector<QPolygon> RecordingPaintDevice::PolylinesIn(const QColor& pen) const
{
    std::vector<QPolygon> found;
    for (const Shape& shape : shapes)
        if (!shape.closed && shape.pen == pen)
            found.push_back(shape.points);
    return found;
}

std::vector<QRect> RecordingPaintDevice::PlacesOf(const QImage& image) const
{
    std::vector<QRect> found;
    // QImage compares by content, so a separate copy with the same pixels matches too.
    for (const Picture& picture : pictures)
        if (picture.image == image)
            found.push_back(picture.target);
    return found;
}
