#pragma once
#include "common/maskededit.h"

// A masked edit for decimal masks ("###.##", "####"). It types as the
// masked edit does: a point is one more key of the number, standing where
// it was typed, and the whole part is never padded for it; the decimals
// are judged with the value where it is taken.
class CDecimalMaskEdit : public CMaskedEdit {
    Q_OBJECT
public:
    explicit CDecimalMaskEdit(const QString& mask = QString(), QWidget* parent = nullptr);
};
