/*
 * Builds the number list and the four output type buttons of a plain coil, and keeps the chosen
 * type in m_nOutputType. That index follows the order of kOutputKinds, through which OutputKindOf
 * and OutputTypeOf convert to and from the coil's kind byte. Set m_nOutputType before calling
 * SetCoilNumber, which displays it.
 */
#include "ladder/coilpages.h"
#include "platform/dataexchange.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr const char* kNumberKeys = "123456789ABCDEF";
constexpr BYTE kOutputKinds[] = {kCoilNormal, kCoilSet, kCoilReset, kCoilPulse};
} // namespace

CCoilPage::CCoilPage(int templateId, LadderViewContext* view, const char* letter, int count, int twoKeyLimit)
    : CElementPage(templateId, view, letter, count, {kNumberKeys, twoKeyLimit})
{
    auto* output = AddControl(IDC_OUTPUT_GROUP, new QGroupBox(QStringLiteral("Output Type"), this));
    auto* radios = new QHBoxLayout(output);
    const std::pair<int, const char*> buttons[] = {
        {IDC_NORMAL, "-["}, {IDC_SET, "Set"}, {IDC_RESET, "Reset"}, {IDC_PULSE, "P"}};
    for (int type = 0; type < 4; ++type) {
        QRadioButton* radio = AddRadio(buttons[type].first, QString::fromLatin1(buttons[type].second));
        connect(radio, &QRadioButton::clicked, this, [this, type] { m_nOutputType = type; });
        radios->addWidget(radio);
    }
    // The order here gives the index, not the ids: IDC_SET is 1017 but stands second, as kCoilSet
    // does in kOutputKinds.
    SetRadioGroup({IDC_NORMAL, IDC_SET, IDC_RESET, IDC_PULSE});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NumberGroup());
    layout->addWidget(output);
    layout->addStretch();
}

void CCoilPage::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, IDC_NORMAL, m_nOutputType); }

void CCoilPage::SetCoilNumber(int index)
{
    m_nIndex = index;
    SelectQuietly(IDC_NUMBER, index);
    if (IsReadOnly())
        DisableControls({IDC_NUMBER, IDC_NORMAL, IDC_RESET, IDC_SET, IDC_PULSE});
    // Shows m_nOutputType on the buttons; the TRUE call in OnSelchangeNumber reads them back.
    UpdateData(FALSE);
    FocusNumber();
}

void CCoilPage::OnSelchangeNumber()
{
    UpdateData(TRUE);
    m_nIndex = Selection(IDC_NUMBER);
}

BYTE CCoilPage::OutputKindOf(int outputType)
{
    // An index out of range, such as the -1 from OutputTypeOf, becomes a normal coil.
    return outputType >= 0 && outputType < 4 ? kOutputKinds[outputType] : BYTE(kCoilNormal);
}

int CCoilPage::OutputTypeOf(int outputKind)
{
    for (int type = 0; type < 4; ++type)
        if (kOutputKinds[type] == outputKind)
            return type;
    return -1;
}

CQCoilPage::CQCoilPage(LadderViewContext* view)
    : CCoilPage(5764, view, "Q", 2, 9)
{
    // No number is chosen at first.
    m_nIndex = -1;
}

CMCoilPage::CMCoilPage(LadderViewContext* view)
    : CCoilPage(5766, view, "M", 15, 64)
{
}
