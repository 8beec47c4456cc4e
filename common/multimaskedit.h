#pragma once
#include "common/maskedbehavior.h"
#include "common/numericbehavior.h"
#include "common/validedit.h"

// An edit that takes number or mask rules from its mask. A number's mask
// ("###.##", "###": '#' places with at most one '.') makes a field that holds
// what was typed (the masked behaviour's number rules); other masks of
// '#', the locale's decimal point and group separator after the first '#',
// ending in '#' ("#,###.##") take the number rules that reformat; other
// masks with '#' places are mask fields; a mask without '#' accepts any
// text up to its length. Until the first mask it is a number field of 9
// whole digits and 4 decimals.
class CMultiMaskEdit : public CValidEdit {
    Q_OBJECT
public:
    explicit CMultiMaskEdit(QWidget* parent = nullptr);

    void SetMask(const QString& mask);

    QString ValidText(const QString& text) const override;

protected:
    void HandleChar(QChar c) override;
    void HandleKeyDown(int key) override;
    void HandlePaste() override;

private:
    bool IsNumericMask(const QString& mask) const;

    CNumericBehavior m_numeric;
    CMaskedBehavior m_masked;
    // The behaviour in charge; none for a mask without '#' places.
    CEditBehavior* m_active;
};
