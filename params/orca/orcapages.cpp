#include "params/orca/orcapages.h"
#include "params/orca/group00.h"
#include "params/orca/orcapolicy.h"
#include "params/paramgroupdlg.h"

namespace orca {

namespace {
using Factory = CParamPage* (*)(OrcaPolicy&);

struct BuiltPage {
    int templateId;
    Factory create;
};

// Every page built so far, by its template.
const BuiltPage kBuiltPages[] = {
    {COrcaPage00a::IDD, [](OrcaPolicy& policy) -> CParamPage* { return new COrcaPage00a(policy); }},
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
