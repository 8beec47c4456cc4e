#pragma once
// The pages of the Orca group editor, by group and tab. A page whose group
// is not built yet is a page without rows under its tab.
struct GroupTab;
class CParamPage;

namespace orca {

class OrcaPolicy;

CParamPage* CreateOrcaPage(OrcaPolicy& policy, int group, const GroupTab& def);

} // namespace orca
