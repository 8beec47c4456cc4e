#pragma once
#include "common/maskededit.h"

// A masked edit for decimal masks ("###.##", "####"): a digit typed inside
// the text replaces what stands at the caret, and the decimal point typed
// early pads the whole part with zeros in front ("5." gives "005.").
class CDecimalMaskEdit : public CMaskedEdit {
    Q_OBJECT
public:
    explicit CDecimalMaskEdit(const QString& mask = QString(), QWidget* parent = nullptr);

protected:
    void HandleChar(QChar c) override;

private:
    void PadWholePart(int start);
};
