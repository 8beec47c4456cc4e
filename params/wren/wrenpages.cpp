#include "params/wren/wrenpages.h"
#include "params/pageregistry.h"
#include "params/wren/group00.h"
#include "params/wren/group01.h"
#include "params/wren/group02.h"
#include "params/wren/group03.h"
#include "params/wren/group04.h"
#include "params/wren/group05.h"
#include "params/wren/group06.h"
#include "params/wren/wrenpolicy.h"

namespace wren {

namespace {
using Pages = PageRegistry<WrenPolicy>;
constexpr Pages::Entry Plain(const PageDef& def) { return Pages::Plain(def); }
template <class Page>
constexpr Pages::Entry Hooked() { return Pages::Hooked<Page>(); }

// Every page built so far.
const Pages::Entry kPages[] = {
    Hooked<CWrenPage00a>(), Plain(CWrenPage00b),                       // group 00
    Plain(CWrenPage01a), Plain(CWrenPage01b),                         // group 01
    Plain(CWrenPage02a),                                              // group 02
    Plain(CWrenPage03a), Plain(CWrenPage03b),                         // group 03
    Plain(CWrenPage04a), Plain(CWrenPage04b),                         // group 04
    Plain(CWrenPage05a), Plain(CWrenPage05b), Plain(CWrenPage05c),    // group 05
    Plain(CWrenPage06a), Plain(CWrenPage06b), Plain(CWrenPage06c),    // group 06
};
} // namespace

CParamPage* CreateWrenPage(WrenPolicy& policy, int group, const GroupTab& tab)
{
    return Pages::Create(kPages, policy, group, tab);
}

} // namespace wren
