#pragma once
// A family's page registry: each page by its entry, a plain engine page or
// an instance of the class that holds its hooks, found by its tab's
// template. A tab whose page is not built yet gets a page without rows.
//
//   using Pages = PageRegistry<OrcaPolicy>;
//   const Pages::Entry kPages[] = {Pages::Hooked<COrcaPage00a>(), Pages::Plain(COrcaPage00b)};
//   return Pages::Create(kPages, policy, group, tab.templateId);
#include "params/parampage.h"

#include <span>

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

    static CParamPage* Create(std::span<const Entry> pages, Policy& policy, int group, int templateId)
    {
        for (const Entry& page : pages) {
            if (page.def->templateId != templateId)
                continue;
            return page.create ? page.create(*page.def, policy) : new CParamPage(*page.def, policy);
        }
        PageDef empty;
        empty.templateId = templateId;
        empty.group = group;
        return new CParamPage(empty, policy);
    }
};
