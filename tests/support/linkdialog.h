#pragma once
// The tools' Link dialog as a user meets it: what it shows when it opens,
// and a Link that leaves it open (the port did not open).
#include "common/linkdlg.h"
#include "testing/modalscript.h"

#include <QComboBox>

// The dialog's fields as it opened, in the values the port takes.
struct LinkDialogFields {
    QString port;
    QString stations;
    int baud = 0, dataBits = 0, parity = 0, stopBits = 0;
    bool linkEnabled = false;
};

// The next Link dialog is read and closed with Close.
inline void ReadLinkDialog(ModalScript& script, int templateId, LinkDialogFields* fields)
{
    script.AnswerDialog(templateId, [fields](QWidget* widget) {
        auto* dlg = static_cast<CLinkDlgBase*>(ModalScript::AsDialog(widget));
        fields->stations = dlg->GetDlgItemText(CLinkDlgBase::IDC_STATIONS);
        fields->linkEnabled = dlg->GetDlgItem(IDOK)->isEnabled();
        dlg->UpdateData(TRUE);
        dlg->GetSettings(fields->port, fields->baud, fields->dataBits, fields->parity, fields->stopBits);
        dlg->PressButton(IDCANCEL);
        return dlg->EndResult();
    });
}

// What Link left behind when the dialog stayed open.
struct LinkAttempt {
    bool stayedOpen = false;
    QString port; // as the port box shows it afterwards
};

// The next Link dialog gets the port and stations and Link pressed once;
// then, when it is still open, Close.
inline void AttemptLink(ModalScript& script, int templateId, const QString& port, const QString& stations,
                        LinkAttempt* attempt)
{
    script.AnswerDialog(templateId, [=](QWidget* widget) {
        auto* dlg = static_cast<CLinkDlgBase*>(ModalScript::AsDialog(widget));
        ModalScript::Fill(widget, {{CLinkDlgBase::IDC_PORT, port}, {CLinkDlgBase::IDC_STATIONS, stations}});
        dlg->PressButton(IDOK);
        attempt->stayedOpen = !dlg->IsEnded();
        attempt->port = dlg->m_cbPort->currentText();
        if (attempt->stayedOpen)
            dlg->PressButton(IDCANCEL);
        return dlg->EndResult();
    });
}
