#include "params/wren/wrenpages.h"
#include "params/paramgroupdlg.h"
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
// A page of the family: its entry, and the class that holds its hooks where
// it has any.
struct WrenPageEntry {
    const PageDef* def;
    CParamPage* (*create)(const PageDef& def, WrenPolicy& policy);
};

constexpr WrenPageEntry Plain(const PageDef& def) { return {&def, nullptr}; }

template <class Page>
constexpr WrenPageEntry Hooked()
{
    return {&Page::kPage, [](const PageDef&, WrenPolicy& policy) -> CParamPage* { return new Page(policy); }};
}

// Every page built so far.
const WrenPageEntry kPages[] = {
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
    for (const WrenPageEntry& page : kPages) {
        if (page.def->templateId != tab.templateId)
            continue;
        return page.create ? page.create(*page.def, policy) : new CParamPage(*page.def, policy);
    }
    PageDef empty;
    empty.templateId = tab.templateId;
    empty.group = group;
    return new CParamPage(empty, policy);
}

} // namespace wren
