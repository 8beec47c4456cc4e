/*
 * Lists the parameters whose two texts differ and passes them to the shared compare dialog through
 * a callback.
 */
#include "lynx/comparedlg.h"
#include "lynx/lynxdoc.h"
#include "lynx/mainframe.h"
#include "lynx/strings.h"

namespace lynx {

namespace {
// A description starts with a five-character code; the character at position 5 separates it from
// the name and is dropped.
constexpr int kCodeLength = 5;
constexpr int kNameStart = 6;

const CompareDialogSettings kSettings {
    CCompareDlg::kTemplateId,
    CCompareDlg::IDC_LIST,
    {{IDS_COMPARE_CODE, 50}, {IDS_COLUMN_NAME, -194}, {IDS_COMPARE_EDIT_VALUE, 70}, {IDS_COMPARE_READ_VALUE, 70}},
    "比较",
    "关闭",
};
} // namespace

std::vector<CompareRow> CompareParameters(const ParamTable& params)
{
    std::vector<CompareRow> rows;
    for (const ParamGroup& group : params)
        for (const ParamEntry& entry : group.entries)
            if (entry.value != entry.compare)
                rows.push_back({entry.description.left(kCodeLength), entry.description.mid(kNameStart), entry.value,
                                entry.compare});
    return rows;
}

CCompareDlg::CCompareDlg(CMainFrame* frame, QWidget* parent)
    : CCompareDlgBase(
          kSettings,
          [frame] {
              // The document is looked up at each call, so the frame must outlive the callback.
              // Without a document the list is empty.
              const CLynxDoc* doc = frame->m_Context.m_pCurrentDoc;
              return doc ? CompareParameters(doc->m_Params) : std::vector<CompareRow> {};
          },
          parent)
{
}

} // namespace lynx
