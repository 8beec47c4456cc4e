#include "params/orca/orcapages.h"
#include "params/orca/group00.h"
#include "params/orca/group01.h"
#include "params/orca/group02.h"
#include "params/orca/group03.h"
#include "params/orca/orcapolicy.h"
#include "params/paramgroupdlg.h"

namespace orca {

namespace {
using Factory = CParamPage* (*)(OrcaPolicy&);

struct BuiltPage {
    int templateId;
    Factory create;
};

template <class Page>
constexpr BuiltPage Built()
{
    return {Page::IDD, [](OrcaPolicy& policy) -> CParamPage* { return new Page(policy); }};
}

// Every page built so far, by its template.
const BuiltPage kBuiltPages[] = {
    Built<COrcaPage00a>(), Built<COrcaPage00b>(), Built<COrcaPage00c>(), // group 00
    Built<COrcaPage01a>(), Built<COrcaPage01b>(), Built<COrcaPage01c>(), // group 01
    Built<COrcaPage02a>(), Built<COrcaPage02b>(), Built<COrcaPage02c>(), // group 02
    Built<COrcaPage03a>(), Built<COrcaPage03b>(), Built<COrcaPage03c>(), // group 03
};
} // namespace

CParamPage* CreateOrcaPage(OrcaPolicy& policy, int group, const GroupTab& def)
{
    for (const BuiltPage& page : kBuiltPages)
        if (page.templateId == def.templateId)
            return page.create(policy);
    return new CParamPage(def.templateId, PageDef {group, 0, -1, {}}, policy);
}

} // namespace orca
