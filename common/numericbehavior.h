#pragma once
#include "common/editbehavior.h"

// Number rules: at most a given count of whole digits and of decimal places,
// an optional leading negative sign, the locale's decimal point, optional
// digit grouping and a fixed prefix. The sign, point and group separator
// start as the user's locale has them.
class CNumericBehavior : public CEditBehavior {
public:
    // A negative maxWholeDigits means its absolute value, with negative
    // numbers refused.
    CNumericBehavior(CValidEdit* edit, int maxWholeDigits, int maxDecimalPlaces);

    // Counts and characters from a mask such as "###.##" or "#,###.#": '#'
    // places left and right of the point, the point and group separator
    // met in the mask, and whatever stands before as prefix. Re-validates.
    void SetMask(const QString& mask);

    // The characters the rules hold now: the locale's, or a mask's.
    QChar DecimalPoint() const { return m_decimalPoint; }
    QChar GroupSeparator() const { return m_groupSeparator; }

    QString ValidText(const QString& text) const override;
    void OnChar(QChar c) override;
    void OnKeyDown(int key) override;

private:
    // The prefix, the grouped whole part and the point with its decimals of
    // a clean number.
    QString FormatNumber(const QString& number) const;
    // The text cut down to its digits, negative sign and decimal point.
    QString Reduced(const QString& text) const;
    // Puts the valid text in place keeping the caret where the user had it;
    // separatorsBefore is the group separator count before the edit.
    void Reformat(int separatorsBefore);
    // The plain insertion of c, re-formatted when forced or when the point
    // moved in the number.
    void InsertChar(QChar c, bool forceReformat, int numberPoint, int separators);

    int m_maxWholeDigits;
    int m_maxDecimalPlaces;
    bool m_negativeAllowed;
    QChar m_negativeSign = u'-';
    QChar m_decimalPoint = u'.';
    QChar m_groupSeparator = u',';
    int m_digitsInGroup = 0;
    QString m_prefix;
};
