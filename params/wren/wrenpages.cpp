/*
 * Holds one table of the Wren pages and serves two callers from it: one makes the page for a tab,
 * the other gets the rule that parameter values are checked by. Both read the same entries, so a
 * page added to the table reaches the editor and the value check together. The rule also needs the
 * group's parameter list, which turns an entry index into a register.
 */
#include "params/wren/wrenpages.h"
#include "params/pageregistry.h"
#include "params/valuecheck.h"
#include "wren/valueformat.h"
#include "params/wren/group00.h"
#include "params/wren/group01.h"
#include "params/wren/group02.h"
#include "params/wren/group03.h"
#include "params/wren/group04.h"
#include "params/wren/group05.h"
#include "params/wren/group06.h"
#include "params/wren/group07.h"
#include "params/wren/group08.h"
#include "params/wren/group09.h"
#include "params/wren/group10.h"
#include "params/wren/group11.h"
#include "params/wren/group12.h"
#include "params/wren/group13.h"
#include "params/wren/wrenpolicy.h"

namespace wren {

namespace {
using Pages = PageRegistry<WrenPolicy>;
constexpr Pages::Entry Plain(const PageDef& def) { return Pages::Plain(def); }
template <class Page>
constexpr Pages::Entry Hooked() { return Pages::Hooked<Page>(); }

// Every page of the 14 groups.
const Pages::Entry kPages[] = {
    Hooked<CWrenPage00a>(), Plain(CWrenPage00b),                       // group 00
    Plain(CWrenPage01a), Plain(CWrenPage01b),                         // group 01
    Plain(CWrenPage02a),                                              // group 02
    Plain(CWrenPage03a), Plain(CWrenPage03b),                         // group 03
    Plain(CWrenPage04a), Plain(CWrenPage04b),                         // group 04
    Plain(CWrenPage05a), Plain(CWrenPage05b), Plain(CWrenPage05c),    // group 05
    Plain(CWrenPage06a), Plain(CWrenPage06b), Plain(CWrenPage06c),    // group 06
    Plain(CWrenPage07a),                                              // group 07
    Plain(CWrenPage08a),                                              // group 08
    Plain(CWrenPage09a),                                              // group 09
    Plain(CWrenPage10a), Plain(CWrenPage10b), Plain(CWrenPage10c),    // group 10
    Plain(CWrenPage11a), Plain(CWrenPage11b),                         // group 11
    Plain(CWrenPage12a),                                              // group 12
    Plain(CWrenPage13a),                                              // group 13
};
} // namespace

CParamPage* CreateWrenPage(WrenPolicy& policy, int group, const GroupTab& tab)
{
    return Pages::Create(kPages, policy, group, tab);
}

const ParamValueRule& WrenValueRule()
{
    // Built on the first call and kept from then on, so the returned reference stays valid. With
    // group 7 and a parameter numbered 9 the lambda gives 7 * 256 + 9 = 1801, which is register
    // 0x0709.
    static const ParamValueRule rule(Pages::Defs(kPages), [](int group, int entry) {
        const auto parameters = GroupParameters(group);
        // The sign is tested before the cast, which would turn a negative index into a huge one;
        // an index outside the group gives -1.
        return entry >= 0 && size_t(entry) < parameters.size() ? group * 256 + parameters[size_t(entry)].number : -1;
    });
    return rule;
}

} // namespace wren
