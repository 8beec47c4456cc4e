#pragma once
// The "Input Status Tool": the inputs and the M relays as buttons that show
// each element's state; a click switches the element while the simulator
// runs, and forces it in the drive while the online monitor runs.
#include "platform/dialog.h"

#include <QPixmap>

class LadderViewContext;
class QPushButton;

class CInputStatusDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 248;
    static constexpr int kFirstMButton = 1217; // M1; M15 is 1231
    static constexpr int kOnFace = 1265;
    static constexpr int kOffFace = 1266;
    static constexpr int kOnBitmap = 938;
    static constexpr int kOffBitmap = 939;

    explicit CInputStatusDlg(LadderViewContext* view, QWidget* parent = nullptr);

    // Every button shows the face of its element's state.
    void RefreshButtons(LadderViewContext* view);
    // The button of input n (from 1) and of relay M n; null past the last.
    QPushButton* InputButton(int n) const;
    QPushButton* MButton(int n) const;
    // The face a button shows: 1 on, 0 off, -1 none yet.
    static int FaceOf(const QPushButton* button);

    LadderViewContext* m_pView;

protected:
    BOOL OnInitDialog() override;
    void OnCommand(int id) override;
    // Enter and Escape neither close the window nor press a button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetFace(QPushButton* button, int state);

    int m_nFirstInput;
    int m_nInputs;
};
