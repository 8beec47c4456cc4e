/*
 * Hands mask and parent to CMaskedEdit and adds no behaviour.
 */
#include "common/decimalmaskedit.h"

CDecimalMaskEdit::CDecimalMaskEdit(const QString& mask, QWidget* parent) : CMaskedEdit(mask, parent) {}
