#pragma once
// The main window's progress window: operation, group and station, and a
// bar. It paints each change at once, since the user-interface thread is
// blocked in the transfer that it shows; its labels grow to their texts.
#include "platform/dialog.h"

class QLabel;
class QProgressBar;

class CProgressDlg : public CDialog {
    Q_OBJECT
public:
    explicit CProgressDlg(QWidget* parent = nullptr);

    QLabel* m_stGroup = nullptr;            // 1382
    QProgressBar* m_ctlProgress = nullptr;  // 1381
    QString m_strOperation;                 // 1076, shown by UpdateData(FALSE)

    // Shows it painted at once, before the transfer blocks the thread.
    void ShowWindow(bool show) override;
    void SetGroupText(const QString& text);
    void SetRange(int upper);
    void SetPos(int position);
    // Read, Write and Compare place it over the lower part of the main
    // window's client area; when visible it only gets the focus.
    void Place(const QWidget* mainWindow);
    // The parameter write places it by the main window's outer rectangle:
    // a third from the left, a fifth above the bottom.
    void PlaceByWindow(const QWidget* mainWindow);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void RepaintIfShown(QWidget* widget);
    // Places the labels and the bar for the texts; true when anything moved.
    bool FitLabels();

    QSize m_templateSize;
};
