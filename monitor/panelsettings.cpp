#include "monitor/panelsettings.h"

#include "platform/atoi.h"

#include <QRegularExpression>

#include <cmath>

namespace {
constexpr int kUpperLimitRegister = 0x000C;  // 00-12; 00-13 follows
constexpr int kMaximumFrequencyRegister = 0x0102; // 01-02
// Beyond any limit, so a huge text is refused rather than wrapped.
constexpr double kBeyondWord = 1e9;
} // namespace

QString FormatValue(std::uint16_t word, const ValueText& text)
{
    return text.scale == 0 ? QString::asprintf(text.format, int(word)) : QString::asprintf(text.format, word * text.scale);
}

bool ReadFrequencyLimits(PanelExchange& exchange, FrequencyLimitSource kind, const ExchangeTexts& texts, long& lower,
                         long& upper)
{
    const auto fail = [&] {
        SayFailure(exchange, exchange.FailureText(texts));
        return false;
    };
    if (!exchange.Read(kUpperLimitRegister, 2))
        return fail();
    const long upperWord = exchange.Word(0);
    const long lowerWord = exchange.Word(1);
    if (kind == FrequencyLimitSource::Hundredths) {
        upper = upperWord;
        lower = lowerWord;
        return true;
    }
    if (!exchange.Read(kMaximumFrequencyRegister, 1))
        return fail();
    const long maximum = exchange.Word(0);
    upper = upperWord * maximum / 100;
    lower = lowerWord * maximum / 100;
    return true;
}

long FrequencyWord(const QString& text)
{
    const double value = std::trunc((Atof(text) + 0.00001) * 100.0);
    if (!(value < kBeyondWord))
        return long(kBeyondWord);
    if (!(value > -kBeyondWord))
        return long(-kBeyondWord);
    return long(value);
}

std::optional<long> FrequencyOfText(const QString& text)
{
    static const QRegularExpression frequency(QStringLiteral("^\\s*([0-9]+(\\.[0-9]{0,2})?|\\.[0-9]{1,2})\\s*$"));
    if (!frequency.match(text).hasMatch())
        return std::nullopt;
    return FrequencyWord(text);
}

QString FrequencyRangeText(long lower, long upper)
{
    return QString::asprintf("%.2f~%.2f", lower * 0.01, upper * 0.01);
}

bool FrequencyInRange(long value, long lower, long upper)
{
    return value >= lower && value <= upper && value >= 0 && value <= 0xFFFF;
}

const KeypadHotArea* HotAreaAt(const KeypadSettings& tool, const QPoint& point)
{
    for (const KeypadHotArea& hot : tool.hotAreas)
        if (hot.area.Contains(point))
            return &hot;
    return nullptr;
}
