#pragma once
// A family's pages by their tab's template: each an entry (PageDef), plain
// or with the class that holds its hooks. A family lists its pages
//
//   using Pages = PageRegistry<OrcaPolicy>;
//   const Pages::Entry kPages[] = {Pages::Plain(COrcaPage00b), Pages::Hooked<COrcaPage00a>(), ...};
//
// and creates a tab's page with Pages::Create; a tab whose page is not built
// gets a page without rows.
#include "params/paramgroupdlg.h"
#include "params/parampage.h"

#include <span>
#include <vector>

template <class Policy>
struct PageRegistry {
    struct Entry {
        const PageDef* def;
        CParamPage* (*create)(const PageDef& def, Policy& policy); // null: a plain page
    };

    static constexpr Entry Plain(const PageDef& def) { return {&def, nullptr}; }

    template <class Page>
    static constexpr Entry Hooked()
    {
        return {&Page::kPage, [](const PageDef&, Policy& policy) -> CParamPage* { return new Page(policy); }};
    }

    // An entry whose hooks a class shares with other entries.
    template <class Page>
    static constexpr Entry HookedBy(const PageDef& def)
    {
        return {&def, [](const PageDef& entry, Policy& policy) -> CParamPage* { return new Page(entry, policy); }};
    }

    // The entries of the pages, as the family's value rule takes them.
    static std::vector<const PageDef*> Defs(std::span<const Entry> pages)
    {
        std::vector<const PageDef*> defs;
        for (const Entry& page : pages)
            defs.push_back(page.def);
        return defs;
    }

    static CParamPage* Create(std::span<const Entry> pages, Policy& policy, int group, const GroupTab& tab)
    {
        for (const Entry& page : pages) {
            if (page.def->templateId != tab.templateId)
                continue;
            return page.create ? page.create(*page.def, policy) : new CParamPage(*page.def, policy);
        }
        PageDef empty;
        empty.templateId = tab.templateId;
        empty.group = group;
        empty.entryBase = tab.firstEntry < 0 ? 0 : tab.firstEntry;
        return new CParamPage(empty, policy);
    }
};
