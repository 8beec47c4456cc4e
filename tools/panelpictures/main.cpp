// Draws the pictures of the Orca, Lynx and Wren keypads and monitor status
// panels: the keypad with its display digits and LEDs, the two status pages
// and their lamps, each to the size and at the places the panels draw on
// them.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

QString g_dir;

const QColor kDisplayBack(26, 10, 8);
const QColor kSegmentOff(58, 24, 18);
const QColor kSegmentOn(255, 48, 32);
const QColor kPageBack(236, 236, 232);
const QColor kBoxLine(120, 128, 140);
const QColor kLabel(20, 30, 60);

QFont Sans(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QImage NewImage(int width, int height, const QColor& fill = Qt::transparent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void Save(const QImage& image, int id)
{
    const QString path = QDir(g_dir).filePath(QStringLiteral("bitmap%1.png").arg(id));
    if (!image.save(path))
        QTextStream(stderr) << "cannot write " << path << '\n';
}

void Text(QPainter& p, const QRect& rect, const QString& text, int pixels, const QColor& color,
          int align = Qt::AlignCenter, bool bold = false)
{
    p.setFont(Sans(pixels, bold));
    p.setPen(color);
    p.drawText(rect, align, text);
}

// ------------------------------------------------------------ seven segments

// Segments a-g of a cell: top, upper right, lower right, bottom, lower left,
// upper left, middle.
std::array<QPolygonF, 7> Segments(const QRectF& cell)
{
    const double w = cell.width();
    const double h = cell.height();
    const double t = w * 0.16; // thickness
    const double x0 = cell.left() + w * 0.16;
    const double x1 = cell.right() - w * 0.10;
    const double y0 = cell.top() + h * 0.07;
    const double ym = cell.top() + h * 0.5;
    const double y1 = cell.bottom() - h * 0.07;
    const auto horizontal = [t](double left, double right, double y) {
        return QPolygonF({QPointF(left + t / 2, y), QPointF(left + t, y - t / 2), QPointF(right - t, y - t / 2),
                          QPointF(right - t / 2, y), QPointF(right - t, y + t / 2), QPointF(left + t, y + t / 2)});
    };
    const auto vertical = [t](double x, double top, double bottom) {
        return QPolygonF({QPointF(x, top + t / 2), QPointF(x + t / 2, top + t), QPointF(x + t / 2, bottom - t),
                          QPointF(x, bottom - t / 2), QPointF(x - t / 2, bottom - t), QPointF(x - t / 2, top + t)});
    };
    return {horizontal(x0, x1, y0), vertical(x1, y0, ym), vertical(x1, ym, y1), horizontal(x0, x1, y1),
            vertical(x0, ym, y1),   vertical(x0, y0, ym), horizontal(x0, x1, ym)};
}

// Which segments each digit lights.
constexpr const char* kDigitSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                            "acdfg",  "acdefg", "abc", "abcdefg", "abcdfg"};

void DrawCell(QPainter& p, const QRectF& cell, const char* lit)
{
    const std::array<QPolygonF, 7> segments = Segments(cell);
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        const bool on = lit && std::strchr(lit, 'a' + s);
        p.setBrush(on ? kSegmentOn : kSegmentOff);
        p.drawPolygon(segments[size_t(s)]);
    }
}

QImage Digit(int digit, QSize size)
{
    QImage image = NewImage(size.width(), size.height(), kDisplayBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawCell(p, QRectF(QPointF(0, 0), QSizeF(size)), kDigitSegments[digit]);
    return image;
}

QImage Point(QSize size)
{
    QImage image = NewImage(size.width(), size.height(), kDisplayBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kSegmentOn);
    p.drawEllipse(QRectF(1.5, 1.5, size.width() - 3.0, size.height() - 3.0));
    return image;
}

// ------------------------------------------------------------------ lamps

QImage Led(QSize size, const QColor& color)
{
    QImage image = NewImage(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shine(0, 0, 0, size.height());
    shine.setColorAt(0, color.lighter(170));
    shine.setColorAt(1, color);
    p.setPen(QPen(color.darker(160), 1));
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 2, 2);
    return image;
}

void DrawLamp(QPainter& p, const QRectF& rect, const QColor& color)
{
    QRadialGradient glow(rect.center() - QPointF(rect.width() / 6, rect.height() / 6), rect.width() * 0.6);
    glow.setColorAt(0, color.lighter(190));
    glow.setColorAt(0.6, color);
    glow.setColorAt(1, color.darker(150));
    p.setPen(QPen(color.darker(220), 1));
    p.setBrush(glow);
    p.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
}

QImage Lamp(int side, const QColor& color)
{
    QImage image = NewImage(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawLamp(p, QRectF(0, 0, side, side), color);
    return image;
}

const QColor kDarkLamp(96, 100, 104);

// ----------------------------------------------------------------- keypad

// A key over its hot area (both bounds inside), with a gap to its
// neighbours.
void Key(QPainter& p, int left, int top, int right, int bottom, const QColor& face, const QString& label,
         const QColor& ink = Qt::white)
{
    const QRectF rect(left + 2, top + 2, right - left - 3, bottom - top - 3);
    p.setPen(QPen(QColor(20, 20, 24), 1.2));
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0, face.lighter(135));
    shade.setColorAt(1, face.darker(115));
    p.setBrush(shade);
    p.drawRoundedRect(rect, 6, 6);
    Text(p, rect.toRect(), label, 11, ink, Qt::AlignCenter | Qt::TextWordWrap, true);
}

void Arrow(QPainter& p, int left, int top, int right, int bottom, bool up)
{
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double d = up ? -1 : 1;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(cx, cy + 8 * d), QPointF(cx - 10, cy - 6 * d), QPointF(cx + 10, cy - 6 * d)}));
}

QImage Keypad()
{
    QImage image = NewImage(300, 421, QColor(212, 214, 216));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The keypad's case.
    QLinearGradient body(0, 0, 0, 421);
    body.setColorAt(0, QColor(70, 76, 84));
    body.setColorAt(1, QColor(44, 48, 54));
    p.setPen(QPen(QColor(20, 22, 26), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(40, 14, 220, 398), 14, 14);
    Text(p, QRect(40, 22, 220, 18), QStringLiteral("ORCA  DIGITAL OPERATOR"), 10, QColor(220, 224, 230), Qt::AlignCenter,
         true);

    // The LEDs: FAULT, FWD and REV, then SEQ and REF, lit by the panel.
    const char* const leds[5] = {"FAULT", "FWD", "REV", "SEQ", "REF"};
    const int ledX[5] = {87, 114, 141, 168, 195};
    for (int i = 0; i < 5; ++i) {
        Text(p, QRect(ledX[i] - 9, 50, 29, 12), QString::fromLatin1(leds[i]), 8, QColor(230, 232, 236));
        p.drawImage(ledX[i], 65, Led(QSize(11, 7), QColor(70, 30, 28)));
    }

    // The display window: five cells of 20 x 30 from x = 85 to 211 at y = 111.
    p.setPen(QPen(QColor(10, 10, 12), 2));
    p.setBrush(kDisplayBack);
    p.drawRoundedRect(QRectF(72, 98, 154, 56), 4, 4);
    const int cellX[5] = {85, 112, 138, 164, 191};
    for (int x : cellX)
        DrawCell(p, QRectF(x, 111, 20, 30), nullptr);
    Text(p, QRect(72, 156, 154, 14), QStringLiteral("Hz  /  A  /  V  /  %"), 9, QColor(190, 196, 204));

    // The keys over their hot areas.
    Key(p, 75, 218, 123, 253, QColor(80, 86, 96), QStringLiteral("FWD\nREV"));
    Key(p, 124, 218, 175, 253, QColor(80, 86, 96), QString());
    Arrow(p, 124, 218, 175, 253, true);
    Key(p, 176, 218, 224, 253, QColor(80, 86, 96), QStringLiteral("RESET"));
    Key(p, 75, 273, 123, 310, QColor(80, 86, 96), QStringLiteral("DSP\nFUN"));
    Key(p, 124, 273, 175, 310, QColor(80, 86, 96), QString());
    Arrow(p, 124, 273, 175, 310, false);
    Key(p, 176, 273, 224, 310, QColor(80, 86, 96), QStringLiteral("ENTER"));
    Key(p, 78, 331, 131, 365, QColor(30, 150, 60), QStringLiteral("RUN"));
    Key(p, 168, 331, 219, 365, QColor(200, 40, 36), QStringLiteral("STOP"));
    Text(p, QRect(40, 380, 220, 16), QStringLiteral("Orca series"), 9, QColor(170, 176, 186));
    return image;
}

// ------------------------------------------------------------ status pages

void Box(QPainter& p, const QRect& rect, const QString& title)
{
    p.setPen(QPen(kBoxLine, 1));
    p.setBrush(QColor(248, 248, 246));
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    if (title.isEmpty())
        return;
    const QFont font = Sans(12, true);
    const int width = QFontMetrics(font).horizontalAdvance(title) + 12;
    p.fillRect(QRect(rect.left() + 10, rect.top() - 8, width, 16), kPageBack);
    Text(p, QRect(rect.left() + 10, rect.top() - 8, width, 16), title, 12, kLabel, Qt::AlignCenter, true);
}

// An unlit lamp place the panel draws its lamps on.
void LampPlace(QPainter& p, int x, int y)
{
    DrawLamp(p, QRectF(x, y, 22, 22), kDarkLamp);
}

QImage StatusPage()
{
    QImage image = NewImage(711, 435, kPageBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Status word: lamps at x = 143 and 338, labels to their left.
    Box(p, QRect(8, 56, 364, 226), QStringLiteral("Status"));
    const char* const bits[16] = {"Operation State", "Direction State", "Ready",         "Fault",
                                  "Warning",         "Zero Speed",      "Is 440V",       "Freq. Agree",
                                  "Set Freq. Agree", "Freq. Det1",      "Freq. Det2",    "Low Voltage",
                                  "Inv no Output",   "Freq. not from Comm", "Seq not from Comm", "Over Torque"};
    for (int bit = 0; bit < 16; ++bit) {
        const int x = bit < 8 ? 143 : 338;
        const int y = 80 + 24 * (bit % 8);
        const int left = bit < 8 ? 14 : 172;
        Text(p, QRect(left, y, x - 6 - left, 22), QString::fromLatin1(bits[bit]), 12, kLabel,
             Qt::AlignRight | Qt::AlignVCenter);
        LampPlace(p, x, y);
    }

    // Signals: the value's box at x = 566; the page draws each label with
    // its unit before it.
    Box(p, QRect(380, 56, 323, 226), QStringLiteral("Signal"));
    for (const int y : {80, 105, 131, 154, 179, 203, 226, 249}) {
        p.setPen(QPen(QColor(170, 176, 186), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(562.5, y - 3.5, 130, 20)); // the value's line starts at y
    }

    // The fault text goes at (74, 373).
    Box(p, QRect(8, 318, 695, 92), QStringLiteral("Error Content"));
    p.setPen(QPen(QColor(170, 176, 186), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(66.5, 366.5, 560, 26));
    return image;
}

QImage TerminalPage()
{
    QImage image = NewImage(711, 435, kPageBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int lampX[8] = {243, 275, 305, 335, 365, 395, 425, 453};

    Box(p, QRect(150, 70, 420, 210), QStringLiteral("Input Terminals"));
    // The terminal strip: a screw and a label above each lamp.
    p.setPen(QPen(QColor(60, 64, 70), 1.5));
    p.setBrush(QColor(40, 120, 70));
    p.drawRoundedRect(QRectF(200, 110, 335, 120), 6, 6);
    for (int i = 0; i <= 8; ++i) {
        const double x = i < 8 ? lampX[i] + 11 : 503;
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(210, 212, 214));
        p.drawRect(QRectF(x - 11, 150, 22, 50));
        p.setBrush(QColor(160, 164, 168));
        p.drawEllipse(QPointF(x, 175), 7, 7);
        p.drawLine(QPointF(x - 5, 175), QPointF(x + 5, 175));
        Text(p, QRect(int(x) - 16, 126, 32, 18), i < 8 ? QStringLiteral("S%1").arg(i + 1) : QStringLiteral("COM"),
             i < 8 ? 12 : 10, Qt::white, Qt::AlignCenter, true);
    }
    Text(p, QRect(200, 204, 335, 20), QStringLiteral("multi-function inputs S1 - S8"), 11, Qt::white);

    // The lamps at y = 320 with their terminal under each.
    Box(p, QRect(150, 296, 420, 90), QStringLiteral("Terminal State"));
    for (int i = 0; i < 8; ++i) {
        LampPlace(p, lampX[i], 320);
        Text(p, QRect(lampX[i] - 5, 352, 32, 16), QStringLiteral("S%1").arg(i + 1), 12, kLabel);
    }
    return image;
}

// ------------------------------------------------------- keypads with a knob

// The case of a keypad picture, with its title.
void KeypadCase(QPainter& p, const QRectF& rect, const QColor& top, const QColor& bottom, const QString& title,
                const QColor& ink)
{
    QLinearGradient body(0, 0, 0, rect.bottom());
    body.setColorAt(0, top);
    body.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(200), 2));
    p.setBrush(body);
    p.drawRoundedRect(rect, 14, 14);
    Text(p, QRect(int(rect.left()), int(rect.top()) + 10, int(rect.width()), 18), title, 11, ink, Qt::AlignCenter,
         true);
}

// The display window with its five unlit cells, and below it the LEDs for
// a frequency on the display, forward and reverse.
void DisplayAndLeds(QPainter& p, const QRectF& window, const std::array<int, 5>& cellX, int cellY, QSize cell,
                    const std::array<int, 3>& ledX, int ledY, QSize led, int labelGap, const QColor& ink)
{
    p.setPen(QPen(QColor(10, 10, 12), 2));
    p.setBrush(kDisplayBack);
    p.drawRoundedRect(window, 4, 4);
    for (int x : cellX)
        DrawCell(p, QRectF(QPointF(x, cellY), QSizeF(cell)), nullptr);
    const char* const labels[3] = {"Hz", "FWD", "REV"};
    for (size_t i = 0; i < 3; ++i) {
        p.drawImage(ledX[i], ledY, Led(led, QColor(70, 30, 28)));
        Text(p, QRect(ledX[i] + led.width() / 2 - 17, ledY + labelGap, 35, 12), QString::fromLatin1(labels[i]), 9, ink);
    }
}

// The frequency knob whose pointer the panel draws: its scale runs
// clockwise from the lower-left stop, 45 degrees below the horizontal
// (lowest frequency), over the top to the lower-right stop at lastAngle
// (highest).
struct KnobLook {
    QPointF centre;
    QRectF face;
    QColor faceEdge;
    double tickFrom;
    double tickShort;
    double tickLong;
    double lastAngle;
    QPen tickPen;
};

void Knob(QPainter& p, const KnobLook& k)
{
    QRadialGradient face(k.centre - QPointF(k.face.width() / 8, k.face.width() / 8), k.face.width() * 0.6);
    face.setColorAt(0, QColor(236, 238, 240));
    face.setColorAt(1, k.faceEdge);
    p.setPen(QPen(QColor(30, 30, 34), 1.5));
    p.setBrush(face);
    p.drawEllipse(k.face);
    p.setPen(k.tickPen);
    for (int tick = 0; tick <= 10; ++tick) {
        const double angle = (225.0 + (k.lastAngle - 225.0) * tick / 10.0) * M_PI / 180.0;
        const QPointF direction(std::cos(angle), -std::sin(angle));
        p.drawLine(k.centre + direction * k.tickFrom, k.centre + direction * (tick % 5 ? k.tickShort : k.tickLong));
    }
}

// ------------------------------------------------------------ Wren panels

QFont Chinese(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void ChineseText(QPainter& p, const QRect& rect, const QString& text, int pixels, const QColor& color,
                 int align = Qt::AlignCenter)
{
    p.setFont(Chinese(pixels));
    p.setPen(color);
    p.drawText(rect, align, text);
}

// A box with a Chinese title on its top edge.
void ChineseBox(QPainter& p, const QRect& rect, const QString& title)
{
    Box(p, rect, QString());
    const int width = QFontMetrics(Chinese(13)).horizontalAdvance(title) + 12;
    const QRect place(rect.left() + 10, rect.top() - 9, width, 18);
    p.fillRect(place, kPageBack);
    ChineseText(p, place, title, 13, kLabel);
}

// The Wren keypad: display cells of 25 x 39 at y = 60 (x = 65 to 230), the
// three lamps at y = 101, UP and DOWN, RUN and STOP over their hot areas,
// and the frequency knob about (232, 193).
QImage WrenKeypad()
{
    QImage image = NewImage(300, 400, QColor(212, 214, 216));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(220, 226, 234);
    KeypadCase(p, QRectF(22, 12, 268, 378), QColor(58, 74, 92), QColor(34, 44, 58), QStringLiteral("WREN  KEYPAD"),
               QColor(224, 230, 238));
    DisplayAndLeds(p, QRectF(54, 50, 188, 50), {65, 100, 135, 170, 205}, 60, QSize(25, 39), {77, 120, 165}, 101,
                   QSize(15, 9), 10, ink);

    Key(p, 43, 137, 110, 179, QColor(80, 90, 104), QString());
    Arrow(p, 43, 137, 110, 179, true);
    Key(p, 43, 195, 110, 237, QColor(80, 90, 104), QString());
    Arrow(p, 43, 195, 110, 237, false);
    Key(p, 43, 253, 110, 295, QColor(30, 150, 60), QStringLiteral("RUN"));
    Key(p, 112, 253, 179, 295, QColor(200, 40, 36), QStringLiteral("STOP\nRESET"));

    Text(p, QRect(196, 136, 72, 14), QStringLiteral("FREQ."), 10, ink, Qt::AlignCenter, true);
    Knob(p, {QPointF(232, 193), QRectF(207, 169, 48, 44), QColor(150, 156, 164), 28, 31, 34, -45.0,
             QPen(QColor(210, 216, 224), 1.5)});
    Text(p, QRect(186, 222, 32, 12), QStringLiteral("MIN"), 9, ink);
    Text(p, QRect(250, 218, 34, 12), QStringLiteral("MAX"), 9, ink);
    Text(p, QRect(22, 368, 268, 16), QStringLiteral("Wren series"), 9, QColor(170, 180, 192));
    return image;
}

// The words of the Lynx and Wren status page, each tool in its own
// language.
struct StatusPageWords {
    bool chinese;
    const char* statusTitle;
    const char* states[6]; // ready, fault, stop, run, forward, reverse
    const char* signalsTitle;
    const char* faultCodeTitle;
    const char* faultCodeLabel;
    const char* faultContentTitle;
};

const StatusPageWords kLynxWords {
    true,
    "运行状态",
    {"就绪", "故障", "停止", "运行", "正转", "反转"},
    "信号",
    "当前故障代码",
    "故障代码:",
    "故障内容",
};

const StatusPageWords kWrenWords {
    false,
    "Status",
    {"Ready", "Fault", "Stop", "Run", "Forward", "Reverse"},
    "Signals",
    "Current fault code",
    "Fault code:",
    "Fault content",
};

void PageText(QPainter& p, const StatusPageWords& words, const QRect& rect, const char* text, int align)
{
    if (words.chinese)
        ChineseText(p, rect, QString::fromUtf8(text), 13, kLabel, align);
    else
        Text(p, rect, QString::fromUtf8(text), 12, kLabel, align);
}

void PageBox(QPainter& p, const StatusPageWords& words, const QRect& rect, const char* title)
{
    if (words.chinese)
        ChineseBox(p, rect, QString::fromUtf8(title));
    else
        Box(p, rect, QString::fromUtf8(title));
}

// The Lynx and Wren status page: lamp places at x = 143 (ready, fault,
// stop, run, forward, reverse) and at (497, 117) for the fault code, the
// boxes of the five values from (372, 119) on (their labels drawn by the
// page), the fault code's text at (608, 142) and
// (Wren) its description at (42, 325).
QImage StatusPageWithLamps(const StatusPageWords& words, bool withDescription)
{
    QImage image = NewImage(711, 435, kPageBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    PageBox(p, words, QRect(10, 90, 190, 180), words.statusTitle);
    for (int i = 0; i < 6; ++i) {
        const int y = 117 + 24 * i;
        PageText(p, words, QRect(20, y, 116, 22), words.states[i], Qt::AlignRight | Qt::AlignVCenter);
        LampPlace(p, 143, y);
    }

    PageBox(p, words, QRect(212, 90, 262, 180), words.signalsTitle);
    const int valueY[5] = {119, 142, 167, 191, 215};
    for (int i = 0; i < 5; ++i) { // the page draws the labels
        p.setPen(QPen(QColor(170, 176, 186), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(368.5, valueY[i] - 3.5, 96, 20));
    }

    PageBox(p, words, QRect(486, 90, 215, 90), words.faultCodeTitle);
    LampPlace(p, 497, 117);
    PageText(p, words, QRect(492, 139, 110, 20), words.faultCodeLabel, Qt::AlignRight | Qt::AlignVCenter);

    if (withDescription) {
        PageBox(p, words, QRect(10, 300, 691, 110), words.faultContentTitle);
        PageText(p, words, QRect(26, 323, 12, 20), "-", Qt::AlignLeft | Qt::AlignVCenter);
    }
    return image;
}

// The Wren terminal page: the relay contacts and inputs of the drive's top
// row, and the lamps at y = 320: R1 at x = 251, S1 to S5 from x = 305.
QImage WrenTerminalPage()
{
    QImage image = NewImage(711, 436, kPageBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Text(p, QRect(150, 60, 420, 22), QStringLiteral("User terminals, top row"), 15, kLabel);

    // The strip: RB, RA, then S1 to S5 and their common.
    const char* const names[8] = {"RB", "RA", "S1", "S2", "S3", "S4", "S5", "COM"};
    const int screwX[8] = {200, 240, 316, 346, 376, 406, 436, 476};
    p.setPen(QPen(QColor(60, 64, 70), 1.5));
    p.setBrush(QColor(40, 90, 140));
    p.drawRoundedRect(QRectF(178, 100, 320, 120), 6, 6);
    for (int i = 0; i < 8; ++i) {
        const double x = screwX[i];
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(210, 212, 214));
        p.drawRect(QRectF(x - 13, 140, 26, 50));
        p.setBrush(QColor(160, 164, 168));
        p.drawEllipse(QPointF(x, 165), 8, 8);
        p.drawLine(QPointF(x - 5, 165), QPointF(x + 5, 165));
        Text(p, QRect(int(x) - 18, 116, 36, 18), QString::fromLatin1(names[i]), 12, Qt::white, Qt::AlignCenter,
             true);
    }
    Text(p, QRect(180, 194, 88, 22), QStringLiteral("250VAC/30VDC 1A"), 9, Qt::white);
    Text(p, QRect(296, 194, 200, 22), QStringLiteral("COM: +12V"), 10, Qt::white);

    Box(p, QRect(236, 296, 52, 78), QString());
    LampPlace(p, 251, 320);
    Text(p, QRect(236, 350, 52, 18), QStringLiteral("R1"), 12, kLabel);
    Box(p, QRect(294, 296, 162, 78), QString());
    for (int i = 0; i < 5; ++i) {
        LampPlace(p, 305 + 30 * i, 320);
        Text(p, QRect(300 + 30 * i, 344, 32, 14), QStringLiteral("S%1").arg(i + 1), 11, kLabel);
    }
    Text(p, QRect(294, 358, 162, 14), QStringLiteral("Status"), 11, kLabel);
    return image;
}


// ------------------------------------------------------------ Lynx panels

// The Lynx keypad: display cells of 20 x 30 at y = 111 (x = 85 to 211), the
// three LEDs at y = 142, FWD/REV, UP and DOWN, RUN and STOP over their hot
// areas, and the frequency knob about (233, 261).
QImage LynxKeypad()
{
    QImage image = NewImage(300, 421, QColor(212, 214, 216));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(220, 230, 226);
    KeypadCase(p, QRectF(14, 14, 276, 398), QColor(64, 84, 78), QColor(36, 50, 46), QStringLiteral("LYNX  KEYPAD"),
               QColor(222, 232, 228));
    DisplayAndLeds(p, QRectF(72, 98, 154, 56), {85, 112, 138, 164, 191}, 111, QSize(20, 30), {96, 129, 162}, 142,
                   QSize(11, 7), 16, ink);

    Key(p, 25, 218, 71, 253, QColor(80, 96, 92), QStringLiteral("FWD\nREV"));
    Key(p, 72, 218, 123, 253, QColor(80, 96, 92), QString());
    Arrow(p, 72, 218, 123, 253, true);
    Key(p, 72, 273, 123, 310, QColor(80, 96, 92), QString());
    Arrow(p, 72, 273, 123, 310, false);
    Key(p, 44, 330, 96, 366, QColor(30, 150, 60), QStringLiteral("RUN"));
    Key(p, 98, 330, 152, 366, QColor(200, 40, 36), QStringLiteral("STOP"));

    // The lower-right stop lies 35.3 degrees below the horizontal.
    Text(p, QRect(197, 196, 72, 14), QStringLiteral("FREQ."), 10, ink, Qt::AlignCenter, true);
    Knob(p, {QPointF(233, 261), QRectF(190, 219, 87, 85), QColor(140, 148, 152), 34, 38, 41, -35.26,
             QPen(QColor(60, 66, 70), 1.2)});
    Text(p, QRect(170, 306, 40, 12), QStringLiteral("MIN"), 9, ink);
    Text(p, QRect(258, 300, 34, 12), QStringLiteral("MAX"), 9, ink);
    Text(p, QRect(14, 388, 276, 16), QStringLiteral("Lynx series"), 9, QColor(170, 186, 180));
    return image;
}

// The Lynx terminal page: the input strip and the lamps at y = 320: S1 to
// S6 from x = 305, the relays R1 at 251 and R2 at 222.
QImage LynxTerminalPage()
{
    QImage image = NewImage(711, 436, kPageBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ChineseText(p, QRect(150, 60, 420, 22), QStringLiteral("用户端子"), 15, kLabel);

    const char* const names[9] = {"R2", "R1", "S1", "S2", "S3", "S4", "S5", "S6", "COM"};
    const int screwX[9] = {233, 262, 316, 346, 376, 406, 436, 464, 496};
    p.setPen(QPen(QColor(60, 64, 70), 1.5));
    p.setBrush(QColor(40, 110, 90));
    p.drawRoundedRect(QRectF(206, 100, 316, 120), 6, 6);
    for (int i = 0; i < 9; ++i) {
        const double x = screwX[i];
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(210, 212, 214));
        p.drawRect(QRectF(x - 12, 140, 24, 50));
        p.setBrush(QColor(160, 164, 168));
        p.drawEllipse(QPointF(x, 165), 7, 7);
        p.drawLine(QPointF(x - 5, 165), QPointF(x + 5, 165));
        Text(p, QRect(int(x) - 18, 116, 36, 18), QString::fromLatin1(names[i]), 11, Qt::white, Qt::AlignCenter,
             true);
    }
    ChineseText(p, QRect(206, 196, 316, 20), QStringLiteral("继电器 R1 R2 / 输入端子 S1 - S6"), 11, Qt::white);

    Box(p, QRect(212, 296, 72, 78), QString());
    LampPlace(p, 222, 320);
    LampPlace(p, 251, 320);
    Text(p, QRect(217, 350, 32, 16), QStringLiteral("R2"), 12, kLabel);
    Text(p, QRect(246, 350, 32, 16), QStringLiteral("R1"), 12, kLabel);
    Box(p, QRect(294, 296, 192, 78), QString());
    for (int i = 0; i < 6; ++i) {
        const int x = i < 5 ? 305 + 30 * i : 453;
        LampPlace(p, x, 320);
        Text(p, QRect(x - 5, 350, 32, 16), QStringLiteral("S%1").arg(i + 1), 12, kLabel);
    }
    return image;
}

void DrawOrca()
{
    // Keypad: picture 290, digits 306 and 308-316, point 292, LED 291,
    // source lamps 288 (dark) and 289 (lit).
    Save(Keypad(), 290);
    Save(Digit(0, QSize(20, 30)), 306);
    for (int d = 1; d <= 9; ++d)
        Save(Digit(d, QSize(20, 30)), 307 + d);
    Save(Point(QSize(8, 8)), 292);
    Save(Led(QSize(11, 7), QColor(255, 40, 30)), 291);
    Save(Lamp(14, kDarkLamp), 288);
    Save(Lamp(14, QColor(40, 200, 60)), 289);

    // Status panel: pages 296 and 297, lamps 194 (red), 195 (green) and
    // 298 (orange).
    Save(StatusPage(), 296);
    Save(TerminalPage(), 297);
    Save(Lamp(22, QColor(220, 30, 30)), 194);
    Save(Lamp(22, QColor(40, 200, 60)), 195);
    Save(Lamp(22, QColor(250, 150, 20)), 298);
}

void DrawWren()
{
    // Keypad: picture 155, digits 156 and 158-166, point 168, lamp 170,
    // source lamps 190 (off) and 191 (on).
    Save(WrenKeypad(), 155);
    Save(Digit(0, QSize(25, 39)), 156);
    for (int d = 1; d <= 9; ++d)
        Save(Digit(d, QSize(25, 39)), 157 + d);
    Save(Point(QSize(10, 10)), 168);
    Save(Led(QSize(15, 9), QColor(255, 40, 30)), 170);
    Save(Lamp(14, kDarkLamp), 190);
    Save(Lamp(14, QColor(40, 200, 60)), 191);

    // Status panel: pages 186 and 188, lamps 183 (green), 184 (orange) and
    // 185 (red).
    Save(StatusPageWithLamps(kWrenWords, true), 186);
    Save(WrenTerminalPage(), 188);
    Save(Lamp(22, QColor(40, 200, 60)), 183);
    Save(Lamp(22, QColor(250, 150, 20)), 184);
    Save(Lamp(22, QColor(220, 30, 30)), 185);
}

// The Lynx digits, LEDs and lamps are the Orca ones (the bundle takes
// those from orca/res); only the pictures are its own.
void DrawLynx()
{
    Save(LynxKeypad(), 317);
    Save(StatusPageWithLamps(kLynxWords, false), 325);
    Save(LynxTerminalPage(), 326);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QString tool = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (tool != u"orca" && tool != u"lynx" && tool != u"wren") {
        std::fprintf(stderr, "usage: draw-panel-pictures orca|lynx|wren <the tool's res folder>\n");
        return 2;
    }
    g_dir = QString::fromLocal8Bit(argv[2]);
    if (tool == u"orca")
        DrawOrca();
    else if (tool == u"lynx")
        DrawLynx();
    else
        DrawWren();
    return 0;
}
