#pragma once
// A paint device that draws nothing and records what a QPainter draws on it:
// every text with its baseline origin and pen colour, every polyline and
// polygon with its points and colours, every pixmap with its place. Coordinates are as the painter gives
// them (no transform).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPolygon>
#include <QString>

#include <memory>
#include <vector>

class RecordingPaintEngine;

class RecordingPaintDevice : public QPaintDevice {
public:
    struct Text {
        QPoint origin; // left end of the baseline
        QString text;
        QColor color;
        QFont font;
    };
    struct Shape {
        QPolygon points;
        QColor pen;   // invalid: no pen
        QColor brush; // invalid: no brush
        bool closed;  // a polygon, else a polyline
    };
    struct Picture {
        QRect target;
        QImage image;
    };

    explicit RecordingPaintDevice(QSize size);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    // The texts recorded with exactly this text, in drawing order.
    std::vector<Text> TextsOf(const QString& text) const;
    // The polylines drawn with this pen colour.
    std::vector<QPolygon> PolylinesIn(const QColor& pen) const;
    // The places a picture with this image was drawn at, in drawing order.
    std::vector<QRect> PlacesOf(const QImage& image) const;

    std::vector<Text> texts;
    std::vector<Shape> shapes;
    std::vector<Picture> pictures;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<RecordingPaintEngine> m_engine;
};
