#pragma once
#include "common/editbehavior.h"

// Mask rules: in a mask '#' stands for one digit and every other character
// is a literal that must stand at its place ("#####", "###.##").
class CMaskedBehavior : public CEditBehavior {
public:
    explicit CMaskedBehavior(CValidEdit* edit, const QString& mask = QString());

    const QString& GetMask() const { return m_mask; }
    // A new mask re-validates the edit's text at once.
    void SetMask(const QString& mask);

    // Digits fill the '#' places in order, literals are supplied where
    // digits follow them, and the text is cut at the first character that
    // fits nowhere. An empty mask accepts any text.
    QString ValidText(const QString& text) const override;
    void OnChar(QChar c) override;
    // Delete only where it takes nothing but the end of the text, so that
    // no literal moves.
    void OnKeyDown(int key) override;

protected:
    // The rules before the mask place counts: an empty mask, the caret at or
    // past the mask's end, control characters. True when c was handled.
    bool TypeBeyondMask(QChar c);
    // c typed where the mask has a literal.
    void TypeAtLiteral(QChar c, int start);
    // The digit replaces start..end, or overwrites the character at start
    // where replacing would push the mask's literals out of place.
    void PutDigit(int start, int end, QChar digit);

private:
    QString m_mask;
};
