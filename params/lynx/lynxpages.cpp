#include "params/lynx/lynxpages.h"
#include "params/lynx/lynxpolicy.h"
#include "params/pageregistry.h"

namespace lynx {

namespace {
using Pages = PageRegistry<LynxPolicy>;

// Every page built so far: Pages::Plain(CLynxPage00b), Pages::Hooked<CLynxPage02a>(), ...
constexpr std::span<const Pages::Entry> kPages {};
} // namespace

CParamPage* CreateLynxPage(LynxPolicy& policy, int group, const GroupTab& tab)
{
    return Pages::Create(kPages, policy, group, tab);
}

} // namespace lynx
