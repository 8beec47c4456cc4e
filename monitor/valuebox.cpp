#include "monitor/valuebox.h"

#include "common/droppedkey.h"
#include "platform/atoi.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// More integer digits than this are beyond every register, whatever the unit.
constexpr qsizetype kMaxIntegerDigits = 9;
constexpr long kBeyondWord = 1000000000L;

long PowerOfTen(int n)
{
    long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString WordText(long word, int decimals)
{
    return decimals > 0 ? QString::number(double(word) / double(PowerOfTen(decimals)), 'f', decimals)
                        : QString::number(word);
}
} // namespace

bool ValueRange::Contains(long word) const { return word >= lower && word <= upper && word >= 0 && word <= 0xFFFF; }

QString ValueRange::Text() const
{
    return WordText(std::clamp(lower, 0L, 0xFFFFL), decimals) + u'~' + WordText(std::clamp(upper, 0L, 0xFFFFL), decimals);
}

std::optional<long> WordOfText(const QString& text, int decimals)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9]*)(?:\\.([0-9]*))?\\s*$"));
    // Leading zeros change no value, but no box keeps a longer text than
    // any number box does.
    if (text.trimmed().size() > kMaxNumberChars)
        return std::nullopt;
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(1);
    QString fraction = match.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Zeros at either end change no value; a digit beyond the unit would.
    while (fraction.size() > decimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > decimals)
        return std::nullopt;
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.size() > kMaxIntegerDigits)
        return kBeyondWord;
    const long scale = PowerOfTen(decimals);
    const long wholePart = whole.isEmpty() ? 0 : whole.toLong();
    const long fractionPart = fraction.isEmpty() ? 0 : fraction.toLong() * PowerOfTen(decimals - int(fraction.size()));
    return std::min(wholePart * scale + fractionPart, kBeyondWord);
}

bool IsFinerThanUnit(const QString& text, int decimals)
{
    static const QRegularExpression decimal(QStringLiteral("^\\s*[0-9]*\\.[0-9]+\\s*$"));
    return text.trimmed().size() <= kMaxNumberChars && decimal.match(text).hasMatch() && !WordOfText(text, decimals);
}

QString UnitStepText(int decimals) { return WordText(1, decimals); }

bool RefuseFrequencyFinerThanSteps(unsigned textId, int station, const QString& box, const QString& text,
                                   int decimals)
{
    if (!textId || !IsFinerThanUnit(text, decimals))
        return false;
    const QString steps = UnitStepText(decimals) + QStringLiteral(" Hz");
    AfxMessageBox(FormatString(textId, station, steps.toUtf8().constData(), box.toUtf8().constData(),
                               text.trimmed().toUtf8().constData()),
                  MB_OK);
    return true;
}

std::optional<long> ValueToSend(QWidget* box, const QString& text, const ValueRange& range, unsigned beyondRange)
{
    // Either refusal names the range the same way: the beep and the range
    // beside the box; a number beyond it has the tool's message as well,
    // with the range under it.
    const std::optional<long> word = WordOfText(text, range.decimals);
    if (!word || !range.Contains(*word))
        NoteDroppedKey(box, range.Text());
    if (!word)
        return std::nullopt;
    if (!range.Contains(*word)) {
        AfxMessageBox(LoadString(beyondRange) + u'\n' + range.Text(), MB_OK);
        return std::nullopt;
    }
    return word;
}
