#pragma once
// The pages of the Wren group editor, by their tab's template. A page is an
// entry (PageDef) of its group's file: a plain engine page, or an instance
// of the page's class where it has hooks. A tab whose page is not built yet
// gets a page without rows.
struct GroupTab;
class CParamPage;
class ParamValueRule;

namespace wren {

class WrenPolicy;

CParamPage* CreateWrenPage(WrenPolicy& policy, int group, const GroupTab& tab);

// The pages as the rule of every parameter's value (params/valuecheck.h).
const ParamValueRule& WrenValueRule();

} // namespace wren
