/*
 * Moves values between dialog controls and variables, in the direction m_bSaveAndValidate gives:
 * from control to variable when set, the other way when not. Each DDX function prepares its
 * control, and the exchange object remembers that id. A DDV function names no control and relies
 * on the remembered one, so it must come right after the DDX call for its value. A failed parse or
 * check shows a message, then Fail focuses the control and throws, which skips the rest of the
 * exchange.
 */
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QtDebug>
#include <memory>

namespace {
// The framework's own wording of the exchange failures, in the running
// tool's language.
QString ParseIntText() { return ToolText(IDS_DDX_PARSE_INT, "Please enter an integer."); }
QString ParseUIntText() { return ToolText(IDS_DDX_PARSE_UINT, "Please enter a positive integer."); }
QString ParseRealText() { return ToolText(IDS_DDX_PARSE_REAL, "Please enter a number."); }
// The wide parameters hold every int and every UINT, so the signed and the unsigned check can
// share this text.
QString IntRangeText(qlonglong minValue, qlonglong maxValue)
{
    return ToolText(IDS_DDX_INT_RANGE, "Please enter an integer between %1 and %2.").arg(minValue).arg(maxValue);
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not
// 0.30000000000000004.
QString NumberText(double value) { return QString::number(value, 'g', 15); }

// Does not return, as Fail throws. The parsers below count on that: the assignment after a failed
// parse is not reached, so the variable keeps its old value.
void FailWith(CDataExchange* pDX, const QString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Reads a control's text or writes it with its notifications blocked.
template <typename Read, typename Write>
void ExchangeText(CDataExchange* pDX, int id, Read read, Write write)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        read(ControlText(control).trimmed());
    } else {
        const QSignalBlocker blocker(control);
        SetControlText(control, write());
    }
}
} // namespace

CDataExchange::CDataExchange(CDialog* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate)
    , m_pDlgWnd(dialog)
{
}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    QWidget* control = m_pDlgWnd->GetDlgItem(id);
    if (!control)
        qWarning("data exchange: dialog %d has no control %d", m_pDlgWnd->TemplateId(), id);
    // The id is remembered even if no control was found; LastControl then looks up that id and not
    // the control before it.
    m_idLastControl = id;
    m_bEditLastControl = false;
    return control;
}

QWidget* CDataExchange::PrepareEditCtrl(int id)
{
    QWidget* control = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears the flag. Fail selects the text only when it is set.
    m_bEditLastControl = true;
    return control;
}

QWidget* CDataExchange::LastControl() const { return m_pDlgWnd->GetDlgItem(m_idLastControl); }

void CDataExchange::Fail()
{
    if (QWidget* control = LastControl()) {
        control->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && m_bEditLastControl)
            edit->selectAll();
    }
    throw Failure {};
}

// Takes the text as it stands, spaces included, whereas the number overloads trim it before
// parsing.
void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(control);
    } else {
        const QSignalBlocker blocker(control);
        SetControlText(control, value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    ExchangeText(
        pDX, id,
        [&](const QString& text) {
            bool ok = false;
            // Empty text fails, and so does a number outside the range of int, such as 3000000000.
            const int parsed = text.toInt(&ok, 10);
            if (!ok)
                FailWith(pDX, ParseIntText());
            value = parsed;
        },
        [&] { return QString::number(value); });
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    ExchangeText(
        pDX, id,
        [&](const QString& text) {
            bool ok = false;
            // With a leading minus toUInt is not called and ok stays false, so "-5" is refused
            // with the message for positive integers.
            const UINT parsed = text.startsWith(u'-') ? 0 : text.toUInt(&ok, 10);
            if (!ok)
                FailWith(pDX, ParseUIntText());
            value = parsed;
        },
        [&] { return QString::number(value); });
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    ExchangeText(
        pDX, id,
        [&](const QString& text) {
            bool ok = false;
            const double parsed = text.toDouble(&ok);
            if (!ok)
                FailWith(pDX, ParseRealText());
            value = parsed;
        },
        [&] { return NumberText(value); });
}

void DDX_Radio(CDataExchange* pDX, int id, int& value)
{
    // Called only to remember the id, so that a range check after it can focus the group's first
    // button.
    pDX->PrepareCtrl(id);
    const std::vector<int> group = pDX->m_pDlgWnd->RadioGroup(id);
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when no button is checked. When filling, -1 matches no index, so every button
        // of the group is cleared.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (pDX->m_pDlgWnd->IsDlgButtonChecked(group[i])) {
                value = int(i);
                break;
            }
        }
        return;
    }
    // Checking one button clears the others: block them all.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (const int button : group)
        blockers.push_back(std::make_unique<QSignalBlocker>(pDX->m_pDlgWnd->GetDlgItem(button)));
    for (size_t i = 0; i < group.size(); ++i)
        pDX->m_pDlgWnd->CheckDlgButton(group[i], int(i) == value ? 1 : 0);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    QWidget* control = pDX->PrepareCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = pDX->m_pDlgWnd->IsDlgButtonChecked(id);
    } else {
        const QSignalBlocker blocker(control);
        pDX->m_pDlgWnd->CheckDlgButton(id, value);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    // The cast gives null both for a missing control and for one that is not a combo box; index is
    // then left alone.
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        index = combo->currentIndex();
    } else {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    // Both limits are allowed values: with 10 to 20, 20 passes and 21 fails. Nothing is checked
    // while controls are being filled.
    if (pDX->m_bSaveAndValidate && (value < minValue || value > maxValue))
        FailWith(pDX, IntRangeText(minValue, maxValue));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue)
{
    if (pDX->m_bSaveAndValidate && (value < minValue || value > maxValue))
        FailWith(pDX, IntRangeText(minValue, maxValue));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue)
{
    if (pDX->m_bSaveAndValidate && (value < minValue || value > maxValue))
        FailWith(pDX, ToolText(IDS_DDX_REAL_RANGE, "Please enter a number between %1 and %2.")
                          .arg(NumberText(minValue), NumberText(maxValue)));
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.size() > maxChars)
            FailWith(pDX, ToolText(IDS_DDX_MAX_CHARS, "Please enter no more than %1 characters.").arg(maxChars));
    } else if (auto* edit = qobject_cast<QLineEdit*>(pDX->LastControl())) {
        // Relies on the edit being the last control prepared. Its text is already set by then, and
        // setMaxLength cuts it if it is longer than the limit.
        edit->setMaxLength(maxChars);
    }
}
