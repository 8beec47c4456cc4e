#pragma once
// The dialog base every tool dialog derives from: controls carry the ids the
// tools name them by, data exchange binds them to members, and DoModal asks
// the modal hook first so that tests never wait on a modal loop.
#include "platform/wintypes.h"

#include <QBasicTimer>
#include <QDialog>

class QHBoxLayout;
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class CDataExchange;
class QPushButton;

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);
    ~CDialog() override;

    int TemplateId() const { return m_templateId; }

    // Runs OnInitDialog, then the modal hook or the dialog's own loop;
    // returns the code EndDialog was given (IDOK, IDCANCEL, ...).
    virtual int DoModal();
    // Modeless: OnInitDialog once, the window stays hidden until shown.
    BOOL Create(QWidget* parent = nullptr);
    // Whether Create made the modeless window.
    bool IsCreated() const { return m_created; }
    // Ends a modeless dialog its owner is done with, who forgets it at once.
    // A handler that shows a message or waits for the drive runs a nested
    // event loop, in which a timer or a queued call may close the dialog:
    // while a handler of the dialog (or of a dialog in it) runs, or a loop
    // runs above the one the dialog was made in, the dialog is hidden, its
    // timers stop, and it is deleted once they have returned; otherwise at
    // once.
    void DestroyAndDelete();
    virtual void ShowWindow(bool show);
    void EndDialog(int result);
    // Whether EndDialog ran since the dialog opened, and with which code.
    bool IsEnded() const { return m_ended; }
    int EndResult() const { return m_endResult; }

    // TRUE: controls to members, validating; FALSE: members to controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Controls by id; null when the dialog has no control of that id.
    QWidget* GetDlgItem(int id) const;
    template <typename T>
    T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    void EnableDlgItem(int id, bool enable = true);
    void ShowDlgItem(int id, bool show = true);
    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int check);
    // The radio buttons of the group whose first button is firstId; by
    // default the buttons with consecutive ids from firstId.
    std::vector<int> RadioGroup(int firstId) const;

    // Clicks a button as the user would: OK runs OnOK, Cancel OnCancel.
    void PressButton(int id);

    // Window timers by id; SetTimer with a running id restarts it.
    void SetTimer(int id, int intervalMs);
    void KillTimer(int id);

    // Dialog units of the template font to pixels.
    QRect MapDialogRect(int x, int y, int width, int height) const;

    virtual void OnOK();
    virtual void OnCancel();

    // The message a message dialog shows; "" for other dialogs.
    virtual QString MessageText() const { return QString(); }

protected:
    // Base: UpdateData(FALSE). Returns TRUE to take the default focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnTimer(int id);
    // Buttons other than OK and Cancel that have no handler of their own.
    virtual void OnCommand(int id);

    // Registers a control under its id (also its object name).
    template <typename W>
    W* AddControl(int id, W* widget)
    {
        RegisterControl(id, widget);
        return widget;
    }
    // A push button whose click runs OnOK, OnCancel, the handler given to
    // OnButton, or OnCommand.
    QPushButton* AddButton(int id, const QString& text, bool isDefault = false);
    // "OK" or "Cancel" as the running tool's language says it.
    static QString StandardButtonText(const char* text);
    // The usual row of the dialog's buttons, right-aligned: OK (the default)
    // and, unless told otherwise, Cancel; "OK" and "Cancel" unless the
    // template names them otherwise.
    QHBoxLayout* AddOkCancelRow(bool withCancel = true, const QString& okText = QString(),
                                const QString& cancelText = QString());
    void OnButton(int id, std::function<void()> handler);
    void SetRadioGroup(const std::vector<int>& ids);
    // The template's font and size in dialog units; controls are placed
    // with MapDialogRect. A dialog whose content is laid out may be
    // resizable, the size being where it starts.
    enum class Size { Fixed, Resizable };
    void SetTemplate(const QString& fontFamily, int pointSize, int width, int height, Size size = Size::Fixed);

    void done(int result) override;
    void reject() override;
    void accept() override;
    void timerEvent(QTimerEvent* event) override;
    // Escape in a dialog that is a page of another window belongs to that
    // window: it goes on to the window's dialog instead of cancelling the page.
    void keyPressEvent(QKeyEvent* event) override;
    // A window larger than the screen's free area shrinks to fit it.
    void showEvent(QShowEvent* event) override;
    // A window moved to a screen of another scale keeps the size its
    // content needs there (FitToNewScale).
    bool event(QEvent* event) override;

private:
    void RegisterControl(int id, QWidget* widget);
    void RunButton(int id);

    void StopTimers();
    bool MayDeleteNow() const;
    static void DeletePendingDialogs();

    int m_templateId;
    // The event-loop level the dialog was made in.
    int m_nLoopLevel = 0;
    bool m_ended = false;
    int m_endResult = IDCANCEL;
    bool m_created = false;
    std::map<int, QPointer<QWidget>> m_controls;
    std::map<int, std::function<void()>> m_buttonHandlers;
    std::map<int, std::vector<int>> m_radioGroups;
    std::map<int, QBasicTimer> m_timers;
    // The window's size when its screen changed, until it is fitted anew.
    std::optional<QSize> m_sizeBeforeScreenChange;
};

// Moves a window beside another at its top, keeping its size: to the right,
// else to the left where the right has no room, and always inside the
// screen's free area.
void MoveBeside(QWidget* window, const QWidget* anchor);

// Text of a control of any kind the dialogs use (edit, label, button, combo
// box, text box); setting it notifies as the user's typing would.
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);
