#pragma once
// Every message box and modal dialog of every tool asks this hook first. Tests
// install a script that answers them; the running program has no hook.
#include <QString>
#include <optional>

class QWidget;

class ModalHook {
public:
    virtual ~ModalHook() = default;
    // Answers a message box with IDOK, IDCANCEL, IDYES or IDNO; no value
    // lets the box show.
    virtual std::optional<int> MessageBox(const QString& text, const QString& caption, unsigned type) = 0;
    // The message box or message dialog answered last and not yet closed
    // now reads text (a note was added while it showed).
    virtual void MessageChanged(const QString& /*text*/) {}
    // Answers a modal dialog (identified by its template id); no value lets it run.
    virtual std::optional<int> Dialog(QWidget* dialog, int templateId) = 0;
};

void SetModalHook(ModalHook* hook);
ModalHook* CurrentModalHook();
