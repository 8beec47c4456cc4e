#pragma once
// The Edit Comments dialog: the four lines of a comment row. A line holds
// what fits its stored field (51 bytes in the file's code page); typing
// beyond that is undone.
#include "ladder/ladderprogram.h"
#include "platform/dialog.h"

#include <array>

class CEditCommentsDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 243;
    static constexpr std::array<int, kCommentLines> kLineIds = {1042, 1044, 1010, 1011};
    // Bytes a line holds beside its terminator.
    static constexpr int kMaxLineBytes = kCommentChars - 1;

    explicit CEditCommentsDlg(QWidget* parent = nullptr);

    std::array<QString, kCommentLines> m_strPrev;
    std::array<QString, kCommentLines> m_strLine;

    // The comment's four fields into the lines, and back.
    void SetComment(const LadderComment& comment);
    LadderComment Comment() const;

    void OnChangeLine(int line);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
