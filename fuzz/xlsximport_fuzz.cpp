// .xlsx workbooks through the parameter import.
#include "fuzz/workbookimport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ImportWorkbook(data, size);
    return 0;
}
