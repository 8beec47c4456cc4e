#pragma once
// What a family's group editor and its pages work on: the tool's main
// frame, the open project, and the parameter view's part (its small-keyboard
// record and its refresh of one group's rows).
#include <functional>

struct SmallKeyboardSlot;

template <class Frame, class Doc>
struct EditorHost {
    Frame& frame;
    Doc& doc;
    SmallKeyboardSlot& keyboard;
    std::function<void(int group)> refreshGroupRows;
};
