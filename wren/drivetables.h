#pragma once
// The Wren drives' model codes (register 0x0D00, parameter 13-00) and the
// model names the tool shows for them.
#include <QString>

namespace wren {

// The model name of a code; "" for a code the table does not hold.
QString ModelNameFromCode(int code);

} // namespace wren
