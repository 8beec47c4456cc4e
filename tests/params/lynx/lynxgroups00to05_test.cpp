// The Lynx pages of groups 00 to 05 against linked virtual Lynx drives.
#include "lynxpagerows.h"

namespace {

TEST_F(LynxPageRows, EveryRowReadsBackAsStored)
{
    ExpectEveryRowReadsBackAsStored({0, 1, 2, 3, 4, 5}, {1205, 425});
}

} // namespace
