/*
 * Pairs the project's parameter table with the drive's by group and index and turns each mismatch
 * into a row for the shared compare dialog, whose base gets the rows through a callback.
 */
#include "wren/comparedlg.h"

#include "wren/mainframe.h"
#include "wren/strings.h"
#include "wren/wrendoc.h"

#include <algorithm>

namespace wren {

namespace {
constexpr int kCodeLength = 5;
constexpr int kDescriptionStart = 6; // after the code and its blank

const CompareDialogSettings kSettings {
    CCompareDlg::kTemplateId,
    CCompareDlg::IDC_LIST,
    {{IDS_COMPARE_CODE, 50}, {IDS_PARAM_DESCRIPTION, -194}, {IDS_COMPARE_EDIT_VALUE, 70}, {IDS_COMPARE_READ_VALUE, 70}},
};
} // namespace

std::vector<CompareRow> CompareParameters(const ParamTable& project, const ParamTable& drive)
{
    std::vector<CompareRow> rows;
    // Both loops stop at the shorter side, so tables of unequal size are not indexed past their
    // end.
    for (size_t g = 0; g < std::min(project.size(), drive.size()); ++g) {
        const auto& entries = project[g].entries;
        const auto& read = drive[g].entries;
        for (size_t j = 0; j < std::min(entries.size(), read.size()); ++j) {
            const ParamEntry& entry = entries[j];
            if (entry.value != read[j].compare)
                rows.push_back({entry.description.left(kCodeLength), entry.description.mid(kDescriptionStart),
                                entry.value, read[j].compare});
        }
    }
    return rows;
}

// The callback keeps bare pointers and reads both tables when it runs, so doc and frame must still
// be alive then.
CCompareDlg::CCompareDlg(const CWrenDoc* doc, const CMainFrame* frame, QWidget* parent)
    : CCompareDlgBase(
          kSettings, [doc, frame] { return CompareParameters(doc->m_Groups, frame->m_DriveParams); }, parent)
{
}

} // namespace wren
