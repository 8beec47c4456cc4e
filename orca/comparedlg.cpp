/*
 * Lists the parameters whose project text and drive text stand for different values.
 * CompareParameters walks both tables by position, skips pairs with identical text, and leaves the
 * rest to SameValue, which compares register values where both texts convert and trimmed text
 * otherwise. CCompareDlg hands its base class a callback that runs this comparison on the frame's
 * current document and drive values.
 */
#include "orca/comparedlg.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/programunit.h"
#include "orca/strings.h"
#include "orca/valueformat.h"

#include <algorithm>

namespace orca {

namespace {

constexpr int kModelGroup = 13;
// A description begins with a five-character code such as "01-00"; the character at index 5 is
// skipped and the remaining text starts at index 6.
constexpr int kCodeLength = 5;
constexpr int kDescriptionStart = 6;

// 01-00 read as a decimal number means the hexadecimal digit.
QString AsHexDigit(const QString& text)
{
    // The position in this list is the offset from 'A': "13" is found at 3 and becomes "D". Text
    // not in the list, such as "9", comes back unchanged.
    static const QStringList kDecimal {"10", "11", "12", "13", "14", "15"};
    const qsizetype digit = kDecimal.indexOf(text);
    return digit < 0 ? text : QString(QChar(char16_t(u'A' + digit)));
}

// The entry is a position in the group, not a parameter number; EntryParameters translates it.
// Both texts are converted with the same freqResolution.
bool SameValue(int group, int entry, const QString& project, const QString& drive, int freqResolution)
{
    const std::vector<int> parameters = EntryParameters(group);
    if (entry < int(parameters.size())) {
        const int parameter = parameters[size_t(entry)];
        int a = 0;
        int b = 0;
        // Both conversions must succeed, or the trimmed texts decide. Outside the double-register
        // format only the low 16 bits count, so -1 and 65535 are the same value.
        if (ParameterTextToRegister(group, parameter, project, freqResolution, &a)
            && ParameterTextToRegister(group, parameter, drive, freqResolution, &b))
            return FormatOf(group, parameter) == ValueFormat::DoubleRegister ? a == b : (a & 0xFFFF) == (b & 0xFFFF);
    }
    // Texts of no register value (groups without a format) as text.
    return project.trimmed() == drive.trimmed();
}

} // namespace

std::vector<CompareRow> CompareParameters(const ParamTable& project, const ParamTable& drive, int freqResolution)
{
    std::vector<CompareRow> rows;
    // Groups or entries present in just one table have no partner and are left out.
    const size_t groups = std::min(project.size(), drive.size());
    for (size_t g = 0; g < groups; ++g) {
        const auto& projectEntries = project[g].entries;
        const auto& driveEntries = drive[g].entries;
        const size_t entries = std::min(projectEntries.size(), driveEntries.size());
        for (size_t i = 0; i < entries; ++i) {
            const ParamEntry& entry = projectEntries[i];
            QString driveValue = driveEntries[i].value;
            // Converted before any comparison, so the row also shows the drive's value in the
            // project's notation.
            if (g == 1 && i == 0)
                driveValue = AsHexDigit(driveValue);
            if (entry.value == driveValue || entry.value == QStringLiteral("--"))
                continue;
            if (SameValue(int(g), int(i), entry.value, driveValue, freqResolution))
                continue;
            if (g == kModelGroup && i == 0)
                continue;
            rows.push_back({entry.description.left(kCodeLength), entry.description.mid(kDescriptionStart), entry.value,
                            driveValue});
        }
    }
    return rows;
}

namespace {
const CompareDialogSettings kSettings {
    CCompareDlg::kTemplateId,
    CCompareDlg::IDC_LIST,
    {{IDS_COPY_CODE, 50}, {IDS_PARAM_DESCRIPTION, -205}, {IDS_COPY_EDIT_VALUE, 70}, {IDS_COPY_READ_VALUE, 85}},
};
} // namespace

CCompareDlg::CCompareDlg(CMainFrame* frame, QWidget* parent)
    : CCompareDlgBase(
          kSettings,
          [frame] {
              // The document is looked up on each call instead of being captured, so the callback
              // follows the current one; without a document the list is empty. The captured frame
              // must outlive the callback.
              const COrcaDoc* doc = frame->m_Context.m_pCurrentDoc;
              // The drive's texts are in the unit of its own 00-31.
              return doc ? CompareParameters(doc->m_Params, frame->m_DriveParams,
                                             ProjectFreqResolution(frame->m_DriveParams))
                         : std::vector<CompareRow> {};
          },
          parent)
{
}

} // namespace orca
