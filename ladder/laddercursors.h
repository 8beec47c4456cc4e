#pragma once
// The mouse cursors of the ladder editor, by their resource numbers: where
// a tool can act the cursor carries the tool's button picture; where it
// cannot, the refused cursor shows.
#include <QCursor>

struct LadderSettings;

namespace LadderCursors {

enum : int {
    Select = 272,
    Refused = 253,
    ContactI = 263,
    ContactD = 255,
    Line = 250,
    LineElsewhere = 251,
    ContactQ = 277,
    ContactM = 280,
    ContactT = 274,
    ContactC = 252,
    ContactG = 261,
    ContactF = 259,
    Coil = 275,
    CoilElsewhere = 270,
    Link = 273,
    LinkElsewhere = 271,
    Delete = 256,
    DeleteElsewhere = 257,
    Insert = 265,
    InsertElsewhere = 267,
    Comment = 281,
    CommentElsewhere = 278,
};

// The cursor of that number for the tool (coil cursors show the tool's coil).
QCursor Cursor(const LadderSettings& settings, int id, int tool);

} // namespace LadderCursors
