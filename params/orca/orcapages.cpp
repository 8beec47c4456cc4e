/*
 * Joins the page definitions of groups 00 to 25 in one table and serves two callers from it.
 * CreateOrcaPage makes the page for a tab of the editor, while OrcaValueRule gives the value rule
 * built on the same definitions, together with a function that turns a group's entry into a
 * register. A page added to the table therefore reaches the editor and the value rule alike.
 */
#include "params/orca/orcapages.h"
#include "params/orca/group00.h"
#include "params/orca/group01.h"
#include "params/orca/group02.h"
#include "params/orca/group03.h"
#include "params/orca/group04.h"
#include "params/orca/group05.h"
#include "params/orca/group06.h"
#include "params/orca/group07.h"
#include "params/orca/group08.h"
#include "params/orca/group09.h"
#include "params/orca/group10.h"
#include "params/orca/group11.h"
#include "params/orca/group12.h"
#include "params/orca/group13.h"
#include "params/orca/group14.h"
#include "params/orca/group15.h"
#include "params/orca/group16.h"
#include "params/orca/group17.h"
#include "params/orca/group18.h"
#include "params/orca/group19.h"
#include "params/orca/group20.h"
#include "params/orca/group21.h"
#include "params/orca/group22.h"
#include "params/orca/group23.h"
#include "params/orca/group24.h"
#include "params/orca/group25.h"
#include "params/orca/orcapolicy.h"
#include "orca/valueformat.h"
#include "params/pageregistry.h"
#include "params/valuecheck.h"

namespace orca {

namespace {
using Pages = PageRegistry<OrcaPolicy>;
// For a page that its definition describes completely, with no class of its own.
constexpr Pages::Entry Plain(const PageDef& def) { return Pages::Plain(def); }
// For a page with a class of its own: the type is the only argument, so no definition is passed
// here.
template <class Page>
constexpr Pages::Entry Hooked() { return Pages::Hooked<Page>(); }
// For one class that serves several definitions, as COrcaSelfJudgedPage does for 14b to 14e; the
// definition tells them apart.
template <class Page>
constexpr Pages::Entry HookedBy(const PageDef& def) { return Pages::HookedBy<Page>(def); }

// Every page built so far.
const Pages::Entry kPages[] = {
    Hooked<COrcaPage00a>(), Plain(COrcaPage00b), Hooked<COrcaPage00c>(), // group 00
    Hooked<COrcaPage01a>(), Plain(COrcaPage01b), Plain(COrcaPage01c),  // group 01
    Plain(COrcaPage02a), Hooked<COrcaPage02b>(), Plain(COrcaPage02c),  // group 02
    Plain(COrcaPage03a), Plain(COrcaPage03b), Plain(COrcaPage03c),     // group 03
    Plain(COrcaPage04a), Plain(COrcaPage04b),                         // group 04
    Plain(COrcaPage05a), Plain(COrcaPage05b), Plain(COrcaPage05c), Plain(COrcaPage05d), // group 05
    Plain(COrcaPage06a), Plain(COrcaPage06b), Plain(COrcaPage06c), Plain(COrcaPage06d), Plain(COrcaPage06e), // group 06
    Plain(COrcaPage07a), Plain(COrcaPage07b), Plain(COrcaPage07c),     // group 07
    Plain(COrcaPage08a), Plain(COrcaPage08b), Plain(COrcaPage08c),     // group 08
    Plain(COrcaPage09a),                                                // group 09
    Hooked<COrcaPage10a>(), Plain(COrcaPage10b), Plain(COrcaPage10c),  // group 10
    Plain(COrcaPage11a), Plain(COrcaPage11b), Hooked<COrcaPage11c>(),  // group 11
    Plain(COrcaPage11d), Plain(COrcaPage11e),
    Plain(COrcaPage12a), Plain(COrcaPage12b), Plain(COrcaPage12c),     // group 12
    Plain(COrcaPage12d), Plain(COrcaPage12e), Plain(COrcaPage12f),
    Hooked<COrcaPage13a>(),                                             // group 13
    Plain(COrcaPage14a), HookedBy<COrcaSelfJudgedPage>(COrcaPage14b), HookedBy<COrcaSelfJudgedPage>(COrcaPage14c),
    HookedBy<COrcaSelfJudgedPage>(COrcaPage14d), HookedBy<COrcaSelfJudgedPage>(COrcaPage14e), // group 14
    Plain(COrcaPage15a), Plain(COrcaPage15b), Plain(COrcaPage15c), Plain(COrcaPage15d), // group 15
    Plain(COrcaPage16a),                                               // group 16
    Plain(COrcaPage17a), Plain(COrcaPage17b),                          // group 17
    Hooked<COrcaPage18a>(),                                            // group 18
    Plain(COrcaPage19a),                                               // group 19
    Plain(COrcaPage20a), Plain(COrcaPage20b), Plain(COrcaPage20c), Plain(COrcaPage20d), // group 20
    Hooked<COrcaPage21a>(), Plain(COrcaPage21b), Plain(COrcaPage21c), Plain(COrcaPage21d), Plain(COrcaPage21e), // group 21
    Plain(COrcaPage22a), Plain(COrcaPage22b),                          // group 22
    Plain(COrcaPage23a), Plain(COrcaPage23b), Plain(COrcaPage23c), Plain(COrcaPage23d), // group 23
    Plain(COrcaPage23e), Plain(COrcaPage23f), Plain(COrcaPage23g), Plain(COrcaPage23h),
    Plain(COrcaPage24a),                                                // group 24
    Plain(COrcaPage25a), Plain(COrcaPage25b), Plain(COrcaPage25c), Plain(COrcaPage25d), // group 25
    Plain(COrcaPage25e), Plain(COrcaPage25f), Plain(COrcaPage25g), Plain(COrcaPage25h),
};
} // namespace

// The policy is handed on by reference and is not const: the page works with the editor's own
// policy, the one its dialog holds.
CParamPage* CreateOrcaPage(OrcaPolicy& policy, int group, const GroupTab& tab)
{
    return Pages::Create(kPages, policy, group, tab);
}

// The rule is built on the first call and shared by later ones. C++ fixes no order between the
// start-up code of different source files, and the page definitions come from other files, so a
// call should wait until start-up is over.
const ParamValueRule& OrcaValueRule()
{
    // Groups 23 to 25, which no group writer sends, hold parameter NN as entry NN.
    static const ParamValueRule rule(Pages::Defs(kPages), [](int group, int entry) {
        // The entry is taken as the parameter number without a range check: group 25, entry 10
        // gives 25 * 256 + 10 = 6410, which is 0x190A, the register of 25-10.
        if (group >= kTransferGroupCount)
            return group * 256 + entry;
        // For the other groups the entry is a position in the group's list of parameters, and the
        // numbers may have gaps.
        const std::vector<int> parameters = EntryParameters(group);
        // If group 1 lists parameter 12 at position 10, entry 10 gives 1 * 256 + 12 = 268, or
        // 0x010C. An entry outside the list gives -1, which is no register.
        return entry >= 0 && entry < int(parameters.size()) ? group * 256 + parameters[size_t(entry)] : -1;
    });
    return rule;
}

} // namespace orca
