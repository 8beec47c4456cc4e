#include "params/lynx/lynxpages.h"
#include "params/lynx/lynxpolicy.h"
#include "params/pageregistry.h"

// Groups 00 to 05.
#include "params/lynx/group00.h"
#include "params/lynx/group01.h"
#include "params/lynx/group02.h"
#include "params/lynx/group03.h"
#include "params/lynx/group04.h"
#include "params/lynx/group05.h"

// Groups 06 to 15.

namespace lynx {

namespace {
using Pages = PageRegistry<LynxPolicy>;

const Pages::Entry kPages[] = {
    // Groups 00 to 05.
    Pages::Hooked<CLynxPage00a>(),
    Pages::Plain(CLynxPage00b),
    Pages::Plain(CLynxPage00c),
    Pages::Plain(CLynxPage01a),
    Pages::Plain(CLynxPage01b),
    Pages::Hooked<CLynxPage02a>(),
    Pages::Plain(CLynxPage02b),
    Pages::Plain(CLynxPage03a),
    Pages::Hooked<CLynxPage03b>(),
    Pages::Plain(CLynxPage03c),
    Pages::Plain(CLynxPage04a),
    Pages::Plain(CLynxPage04b),
    Pages::Plain(CLynxPage05a),
    Pages::Plain(CLynxPage05b),
    Pages::Plain(CLynxPage05c),
    Pages::Plain(CLynxPage05d),
    Pages::Plain(CLynxPage05e),

    // Groups 06 to 15.
};
} // namespace

CParamPage* CreateLynxPage(LynxPolicy& policy, int group, const GroupTab& tab)
{
    return Pages::Create(kPages, policy, group, tab);
}

} // namespace lynx
