/*
 * Gathers the page definitions of all 16 groups in one table and serves two users from it. The
 * group editor asks CreateLynxPage for the page behind a tab, and the editor's launch takes
 * LynxValueRule to judge values. Since both read the same table, a row changed in a group's file
 * changes the page and the rule together.
 */
#include "params/lynx/lynxpages.h"
#include "params/lynx/lynxpolicy.h"
#include "lynx/valueformat.h"
#include "params/pageregistry.h"
#include "params/valuecheck.h"

// Groups 00 to 05.
#include "params/lynx/group00.h"
#include "params/lynx/group01.h"
#include "params/lynx/group02.h"
#include "params/lynx/group03.h"
#include "params/lynx/group04.h"
#include "params/lynx/group05.h"

// Groups 06 to 15.
#include "params/lynx/group06.h"
#include "params/lynx/group07.h"
#include "params/lynx/group08.h"
#include "params/lynx/group09.h"
#include "params/lynx/group10.h"
#include "params/lynx/group11.h"
#include "params/lynx/group12.h"
#include "params/lynx/group13.h"
#include "params/lynx/group14.h"
#include "params/lynx/group15.h"

namespace lynx {

namespace {
using Pages = PageRegistry<LynxPolicy>;

// Plain entries need just a PageDef, while Hooked entries name a page class of their own.
// CLynxPage13a is such a class: it overrides StoreText to format 13-08, which a bare PageDef could
// not do. The entries run parallel to the tabs in lynxgrouptable.cpp, five for group 14 for
// example, so a page added to one belongs in the other too.
const Pages::Entry kPages[] = {
    // Groups 00 to 05.
    Pages::Plain(CLynxPage00a),
    Pages::Plain(CLynxPage00b),
    Pages::Plain(CLynxPage00c),
    Pages::Plain(CLynxPage01a),
    Pages::Plain(CLynxPage01b),
    Pages::Hooked<CLynxPage02a>(),
    Pages::Plain(CLynxPage02b),
    Pages::Plain(CLynxPage03a),
    Pages::Plain(CLynxPage03b),
    Pages::Plain(CLynxPage03c),
    Pages::Plain(CLynxPage04a),
    Pages::Plain(CLynxPage04b),
    Pages::Plain(CLynxPage05a),
    Pages::Plain(CLynxPage05b),
    Pages::Plain(CLynxPage05c),
    Pages::Plain(CLynxPage05d),
    Pages::Plain(CLynxPage05e),

    // Groups 06 to 15.
    Pages::Plain(CLynxPage06a), Pages::Plain(CLynxPage06b), Pages::Plain(CLynxPage06c), Pages::Plain(CLynxPage06d),
    Pages::Plain(CLynxPage06e),
    Pages::Plain(CLynxPage07a), Pages::Plain(CLynxPage07b),
    Pages::Plain(CLynxPage08a), Pages::Plain(CLynxPage08b),
    Pages::Plain(CLynxPage09a),
    Pages::Plain(CLynxPage10a), Pages::Plain(CLynxPage10b), Pages::Plain(CLynxPage10c),
    Pages::Plain(CLynxPage11a), Pages::Plain(CLynxPage11b),
    Pages::Plain(CLynxPage12a), Pages::Plain(CLynxPage12b),
    Pages::Hooked<CLynxPage13a>(),
    Pages::Plain(CLynxPage14a), Pages::Plain(CLynxPage14b), Pages::Plain(CLynxPage14c), Pages::Plain(CLynxPage14d),
    Pages::Plain(CLynxPage14e),
    Pages::Plain(CLynxPage15a), Pages::Plain(CLynxPage15b), Pages::Plain(CLynxPage15c), Pages::Plain(CLynxPage15d),
};
} // namespace

CParamPage* CreateLynxPage(LynxPolicy& policy, int group, const GroupTab& tab)
{
    return Pages::Create(kPages, policy, group, tab);
}

const ParamValueRule& LynxValueRule()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls share one rule. EntryRegister is handed over as a function pointer,
    // for the rule to call.
    static const ParamValueRule rule(Pages::Defs(kPages), &EntryRegister);
    return rule;
}

} // namespace lynx
