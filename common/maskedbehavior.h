#pragma once
#include "common/editbehavior.h"

// Mask rules: in a mask '#' stands for one digit and every other character
// is a literal that must stand at its place ("##-##").
//
// A number's mask ("#####", "###.##": '#' places with at most one point)
// gives the number's places and decimals only. Such a field takes every key
// that can be part of a number where it was typed, and holds exactly what
// was typed; whether the text is a value of the field (its decimals, sign,
// places and range) is judged where the value is taken.
class CMaskedBehavior : public CEditBehavior {
public:
    explicit CMaskedBehavior(CValidEdit* edit, const QString& mask = QString());

    const QString& GetMask() const { return m_mask; }
    // A new mask re-validates the edit's text at once.
    void SetMask(const QString& mask);

    // A number's mask keeps any text as it is. Other masks: digits fill the
    // '#' places in order, literals are supplied where digits follow them,
    // and the text is cut at the first character that fits nowhere. An
    // empty mask accepts any text.
    QString ValidText(const QString& text) const override;
    // Digits in the mask's shape ("01500" in "###.##" is "015.00"), as a
    // field shows a value it holds; cut at the first character that fits
    // nowhere.
    QString MaskText(const QString& text) const;
    void OnChar(QChar c) override;
    // Delete only where it takes nothing but the end of the text, so that
    // no literal moves; in a number's field Delete is the plain one.
    void OnKeyDown(int key) override;
    // A number's field refuses a paste whole when a character of it can be
    // no part of a number.
    void OnPaste() override;

private:
    bool HoldsNumber() const;
    // A key in a number's field: a character no number has is refused; any
    // other goes in where it was typed. A full text is typed over, the key
    // taking the place of the character at the caret; a digit typed on the
    // point steps over it, so that digits typed over a value fill its places.
    void TypeIntoNumber(QChar c);
    // The rules before the mask place counts: an empty mask, the caret at or
    // past the mask's end, control characters. True when c was handled.
    bool TypeBeyondMask(QChar c);
    // c typed where the mask has a literal.
    void TypeAtLiteral(QChar c, int start);
    // The digit replaces start..end, or overwrites the character at start
    // where replacing would push the mask's literals out of place.
    void PutDigit(int start, int end, QChar digit);

    QString m_mask;
};
