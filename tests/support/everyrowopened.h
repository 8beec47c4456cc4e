#pragma once
// Double-clicks every parameter row of a tool's list as a user does, with
// the tool's real group editor installed: the editor must open on the row's
// group and entry, with the page that holds the entry in front and the entry
// marked; a sample of rows presses its page's write button (the caller
// answers the station dialog); Cancel closes the editor.
#include "common/paramlistbase.h"
#include "params/paramgroupdlg.h"
#include "params/parampage.h"
#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The codes ("12-15") of rows that no tab shows are listed in untabbed; the
// rows written are every fifth one and those in alsoWritten. Returns the
// number of parameter rows double-clicked.
inline int DoubleClickEveryRow(CParamListBase& list, ModalScript& script, const QStringList& untabbed = {},
                               const QStringList& alsoWritten = {})
{
    struct Opened {
        int group = -1, entry = -1;
        bool marked = false; // the page in front holds the entry, marked
    } opened;
    bool write = false;
    script.AnswerDialog(CParamGroupDlg::IDD, [&](QWidget* widget) {
        auto* editor = static_cast<CParamGroupDlg*>(widget);
        opened = {editor->m_nGroup, editor->m_nEntry, false};
        for (CParamPage* page : editor->Pages()) {
            if (page->isHidden())
                continue;
            opened.marked = page->HoldsEntry(editor->m_nEntry) && page->m_nSelEntry == editor->m_nEntry;
            const int row = editor->m_nEntry - page->EntryBase();
            if (QPushButton* button = opened.marked && write ? page->ButtonOf(row) : nullptr)
                button->click();
        }
        editor->PressButton(IDCANCEL);
        return editor->EndResult();
    });

    // The parameter's column: Lynx's first column holds only the group buttons.
    const int column = list.columnCount() > 1 ? 1 : 0;
    int rows = 0;
    for (int item = 0; item < list.GetItemCount(); ++item) {
        const ParamListRow at = ParamRowAt(*list.Table(), item);
        if (at.entry < 0)
            continue;
        const QString text = list.GetItemText(item, column).trimmed();
        const QString code = text.left(text.indexOf(u' '));
        SCOPED_TRACE(text.toStdString());
        list.scrollTo(list.model()->index(item, column));
        QRect cell;
        EXPECT_TRUE(list.GetSubItemRect(item, column, LVIR_BOUNDS, &cell));
        write = rows++ % 5 == 0 || alsoWritten.contains(code);
        opened = {};
        // A double-click starts with a click, as the window system sends it.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(opened.group, at.group);
        EXPECT_EQ(opened.entry, at.entry);
        EXPECT_EQ(opened.marked, !untabbed.contains(code));
    }
    return rows;
}

// The single-parameter writes (function 06) the drive was sent.
inline int SingleWrites(const VirtualDrive& drive)
{
    int writes = 0;
    for (const auto& entry : drive.Log())
        writes += entry.request[1] == 0x06 ? 1 : 0;
    return writes;
}
