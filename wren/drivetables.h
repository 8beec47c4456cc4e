#pragma once
// The Wren drives' model codes (register 0x0D00, parameter 13-00) with the
// model names the tool shows for them, and the fault codes (register
// 0x2521) with what the drive's display shows and what they mean.
#include <QString>

namespace wren {

// The model name of a code; "" for a code the table does not hold.
QString ModelNameFromCode(int code);

// The description of a fault code; its display text into *display. A code
// the table does not hold gives "" and leaves *display as it was.
QString FaultTextFromCode(int code, QString* display);

} // namespace wren
