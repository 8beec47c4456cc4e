#pragma once
// The Wren tool's parameter CSV files and workbooks: the shared files in
// the tool's texts, with the value rule of its parameters.
#include "common/paramexport.h"

namespace wren {

const ParamFileTool& WrenParamFiles();

} // namespace wren
