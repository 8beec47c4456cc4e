#include "params/lynx/lynxpages.h"
#include "params/lynx/lynxpolicy.h"
#include "params/paramgroupdlg.h"
#include "params/parampage.h"

#include <span>

namespace lynx {

namespace {
// A page of the family: its entry, and the class that holds its hooks where
// it has any.
struct LynxPageEntry {
    const PageDef* def;
    CParamPage* (*create)(const PageDef& def, LynxPolicy& policy);
};

[[maybe_unused]] constexpr LynxPageEntry Plain(const PageDef& def) { return {&def, nullptr}; }

template <class Page>
constexpr LynxPageEntry Hooked()
{
    return {&Page::kPage, [](const PageDef&, LynxPolicy& policy) -> CParamPage* { return new Page(policy); }};
}

// An entry whose hooks a class shares with other entries.
template <class Page>
constexpr LynxPageEntry HookedBy(const PageDef& def)
{
    return {&def, [](const PageDef& entry, LynxPolicy& policy) -> CParamPage* { return new Page(entry, policy); }};
}

// Every page built so far: Plain(CLynxPage00b), Hooked<CLynxPage02a>(), ...
constexpr std::span<const LynxPageEntry> kPages {};
} // namespace

CParamPage* CreateLynxPage(LynxPolicy& policy, int group, const GroupTab& tab)
{
    for (const LynxPageEntry& page : kPages) {
        if (page.def->templateId != tab.templateId)
            continue;
        return page.create ? page.create(*page.def, policy) : new CParamPage(*page.def, policy);
    }
    PageDef empty;
    empty.templateId = tab.templateId;
    empty.group = group;
    empty.entryBase = tab.firstEntry;
    return new CParamPage(empty, policy);
}

} // namespace lynx
