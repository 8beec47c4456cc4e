#pragma once
// The one rule of every box of the drive panels that sends a register (the
// control panels' frequency and output settings, the keypad's FREQ.SET): its
// text is a value when it is a plain number in the register's unit (digits,
// at most as many decimals as the unit has, no sign) inside the box's range,
// which never leaves the register's 16 bits. Typing into such a box drops
// no key: the whole text is judged when it is to be sent, against the range
// read for that send. A value goes out exactly as typed; any other text is
// refused before a frame is sent.
#include <QString>

#include <optional>

class QWidget;

// The words a box may send, in the register's unit (decimals 2: hundredths).
struct ValueRange {
    long lower = 0;
    long upper = 0xFFFF;
    int decimals = 2;

    // Inside the range and a 16-bit word.
    bool Contains(long word) const;
    // As the range hint shows it, "0.00~655.35".
    QString Text() const;
};

// The word a text stands for, exactly; none when it is no number in the
// unit (empty, letters, a sign, a decimal too many, longer than any number
// box keeps). Zeros in front and zeros beyond the unit change nothing. A
// number too large for any register gives a word beyond 16 bits rather
// than none.
std::optional<long> WordOfText(const QString& text, int decimals);

// A plain number with digits beyond the unit ("25.555" for hundredths): a
// value the register cannot carry as it is, whatever its range.
bool IsFinerThanUnit(const QString& text, int decimals);
// The unit's step, "0.01" for hundredths.
QString UnitStepText(int decimals);
// A frequency box's text finer than the drive's steps, refused with the
// tool's message (textId: "%d" the station, "%s" the steps, the box's name
// and the text) before anything is sent; false for any other text, or
// without a message (0).
bool RefuseFrequencyFinerThanSteps(unsigned textId, int station, const QString& box, const QString& text,
                                   int decimals);

// The word the box sends, or none: a refused text beeps and shows the range
// beside the box; a number outside the range also shows the tool's range
// message (string id beyondRange) with the range under it.
std::optional<long> ValueToSend(QWidget* box, const QString& text, const ValueRange& range, unsigned beyondRange);
