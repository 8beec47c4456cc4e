#pragma once
// The Replace tool window of the ladder view: every contact or coil that
// matches the find text becomes the new element, after a confirmation,
// one at a time (Next/OK) or all at once (All). Elements that cannot stand
// in the found place and double coils are refused.
#include "ladder/laddersearch.h"
#include "platform/dialog.h"

#include <optional>
#include <set>

class LadderViewContext;

class CReplaceDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_FIND = 1170,
        IDC_NEW = 1171,
        IDC_UP = 1165,
        IDC_DOWN = 1166,
        IDC_ALL_RANGE = 1174,
        IDC_REPLACE_ALL = 1175,
    };

    explicit CReplaceDlg(LadderViewContext* view, QWidget* parent = nullptr);

    void SetView(LadderViewContext* view) { m_pView = view; }
    // 0 valid, 2 invalid; the text is brought to its stored form.
    int ValidateElement(QByteArray& text) const;
    // The next cell matching the (checked) find text in the direction: it
    // becomes the found cell and gets the cursor. False when none.
    bool FindNext(const QByteArray& text);
    // Moves the cursor n grid cells on in reading order.
    void AdvanceCursor(int n);

    // Next/OK
    void OnOK() override;
    void OnReplaceAll();

    // The found cell; none after a replacement.
    std::optional<LadderCell> m_Found;
    int m_nDirection = LadderSearch::Down;
    QString m_strNew;
    QString m_strFind;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override { ShowWindow(false); }

private:
    enum class Step { Replaced, Refused, Stop };
    // The checked copies of the two texts; false after saying which one is
    // not an element.
    bool PrepareTexts(QByteArray* find, QByteArray* replacement, bool all);
    // FindNext in one direction, passing over the cells in `skip`.
    bool FindNextIn(int direction, const QByteArray& text, const std::set<LadderCell>& skip = {});
    // Replaces the found cell; on a refusal asks whether to go on, and
    // going on moves the cursor past the cell for the search's direction.
    Step ReplaceFound(const QByteArray& find, const QByteArray& replacement, bool all, int direction);
    // After the program changed: marks, undo, modified flag, drawing.
    void FinishChanges();
    void ShowError(const QString& caption, const QString& text);
    bool Ask(const QString& text);
    QString Texts(unsigned format, const QString& find, const QString& replacement) const;

    LadderViewContext* m_pView;
};
