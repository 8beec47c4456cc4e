/*
 * Collects the command ids that the ladder view handles into one list.
 */
#include "ladder/ladderhost.h"

#include <algorithm>

std::vector<UINT> LadderCommandIds::AllIds() const
{
    std::vector<UINT> ids {viewIo, viewCapacity, viewFunction, viewLadderToolbar, clearComments, undo, redo,
                           copy, cut, paste, blockStart, blockEnd, deleteTool, simulator, run, stop, quit,
                           inputStatusTool, invStatusTool, analogTool, symbol, find, replace, print,
                           printPreview, monitor};
    std::erase(ids, 0u);
    // LadderCommandIdsOf puts the delete command both in deleteTool and among the tools, so a
    // tool's id goes in only when the list lacks it.
    for (const auto& tool : tools) {
        if (std::find(ids.begin(), ids.end(), tool.first) == ids.end())
            ids.push_back(tool.first);
    }
    return ids;
}
