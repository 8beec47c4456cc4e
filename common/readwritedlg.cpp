/*
 * Asks which parts a transfer moves and hands the answer to one target shared by the whole
 * program. RunTransferChoice sets that target, runs the dialog and clears the target again. OnOK
 * therefore works on whatever target is set at that moment.
 */
#include "common/readwritedlg.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
constexpr int kLadderBox = 1298;
constexpr int kParamsBox = 1299;

CReadWriteDlg::ChoiceTarget g_choiceTarget;

} // namespace

CReadWriteDlg::CReadWriteDlg(QWidget* parent)
    : CReadWriteDlg(kOrcaTemplate, parent)
{
}

CReadWriteDlg::CReadWriteDlg(const ReadWriteDialogTemplate& dialog, QWidget* parent)
    : CDialog(dialog.templateId, parent)
{
    setWindowTitle(QString::fromUtf8(dialog.caption));
    SetTemplate(QStringLiteral("Tahoma"), 10, 98, 71);
    AddControl(kLadderBox, new QCheckBox(QString::fromUtf8(dialog.ladderLabel), this))
        ->setGeometry(MapDialogRect(11, 8, 79, 14));
    AddControl(kParamsBox, new QCheckBox(QString::fromUtf8(dialog.paramsLabel), this))
        ->setGeometry(MapDialogRect(11, 25, 79, 14));
    AddButton(IDOK, StandardButtonText("OK"), true)->setGeometry(MapDialogRect(8, 50, 33, 14));
    AddButton(IDCANCEL, StandardButtonText("Cancel"))->setGeometry(MapDialogRect(57, 50, 34, 14));
}

void CReadWriteDlg::SetChoiceTarget(ChoiceTarget target) { g_choiceTarget = std::move(target); }

BOOL CReadWriteDlg::OnInitDialog()
{
    // The members are set before the base class initialises the dialog, so that the boxes start
    // from them.
    if (!m_bOfferLadder) {
        m_bLadder = 0;
        m_bParams = 1;
    }
    CDialog::OnInitDialog();
    EnableDlgItem(kLadderBox, m_bOfferLadder);
    return TRUE;
}

void CReadWriteDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, kLadderBox, m_bLadder);
    DDX_Check(pDX, kParamsBox, m_bParams);
}

void CReadWriteDlg::OnOK()
{
    // A cleared target holds an empty function, and calling one throws, so the function itself is
    // tested before it is asked.
    if (!g_choiceTarget.hasDocument || !g_choiceTarget.hasDocument()) {
        EndDialog(IDOK);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    // The ladder choice is dropped again after the exchange, so a box that is not offered can
    // neither count as a choice nor be stored.
    if (!m_bOfferLadder)
        m_bLadder = 0;
    // OK without a choice would close and transfer nothing.
    if (!m_bLadder && !m_bParams) {
        const QString text = g_choiceTarget.nothingChosen;
        AfxMessageBox(text.isEmpty() ? QStringLiteral("Choose what to transfer.") : text, MB_OK | MB_ICONINFORMATION);
        return;
    }
    g_choiceTarget.store(m_bLadder ? 1 : 0, m_bParams ? 1 : 0);
    EndDialog(IDOK);
}
