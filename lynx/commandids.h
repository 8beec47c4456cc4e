#pragma once
// Command ids of the Lynx tool's menus and toolbars (lynx/res/menus.txt).

namespace lynx {

enum CommandId : unsigned {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_PRINT = 57607,
    ID_FILE_MRU_PROJECT1 = 57616, // to 57623, the recent projects
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_FIND = 57636,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,

    ID_VIEW_PLC = 32772,
    ID_OPERATION_MONITOR = 32775,
    ID_OPERATION_SIMULATOR = 32777,
    ID_OPERATION_RUN = 32779,
    ID_OPERATION_STOP = 32780,
    ID_OPERATION_QUIT = 32781,
    ID_OPERATION_READ = 32785,
    ID_OPERATION_WRITE = 32787,
    ID_OPERATION_CONNECT = 32801,
    ID_VIEW_IO = 32802,
    ID_VIEW_FUNCTION = 32803,
    ID_VIEW_CAPACITY = 32804,
    ID_EDIT_SYMBOL = 32805,
    ID_VIEW_ANALOG_TOOL = 32807,
    ID_VIEW_INPUT_TOOL = 32808,
    ID_VIEW_LADDER_TOOLBAR = 32810,
    ID_HELP_CONTEXT = 32811,
    ID_PASSWORD_SET = 32816,
    ID_CONNECT_NO_PROJECT = 32856,
    ID_HELP_TOPICS = 32857,
    ID_VIEW_INV_STATUS_TOOL = 32868,
    ID_FILE_SAVE = 32869,
    ID_FILE_SAVE_AS = 32870,
    ID_OPERATION_GRAPH = 32871,
    ID_OPERATION_KEYPAD = 32872,
    ID_OPERATION_CONTROL = 32873,
    ID_OPERATION_STATUS = 32875,
    ID_VIEW_INV = 32886,
    ID_PASSWORD_CLEAR = 32887,
    ID_FILE_PRINT_PREVIEW = 32888,
    ID_OPERATION_COMPARE = 32906,
    ID_VIEW_WORKSPACE = 32907,

    // The ladder toolbars' tools and the ladder editor's block commands
    ID_TOOL_I = 32840,
    ID_TOOL_Q = 32841,
    ID_TOOL_M = 32842,
    ID_TOOL_T = 32843,
    ID_TOOL_C = 32844,
    ID_TOOL_G = 32845,
    ID_TOOL_F = 32846,
    ID_TOOL_D = 32847,
    ID_TOOL_LINE = 32848,
    ID_TOOL_LINK = 32849,
    ID_TOOL_DELETE = 32850,
    ID_TOOL_INSERT = 32851,
    ID_TOOL_COMMENT = 32852,
    ID_TOOL_AS = 32864,
    ID_TOOL_MD = 32865,
    ID_BLOCK_START = 32853,
    ID_BLOCK_END = 32854,
    ID_EDIT_CLEAR_COMMENTS = 32855,
    // The ladder view's usage-pane buttons: inputs ("MORE..."), M, T, C, G,
    // F. The view handles them itself; they are no menu commands.
    ID_SYMBOLS_I = 32883,
    ID_SYMBOLS_M = 32873,
    ID_SYMBOLS_T = 32875,
    ID_SYMBOLS_C = 32876,
    ID_SYMBOLS_G = 32878,
    ID_SYMBOLS_F = 32885,
};

// The ladder view's right-button menu: Start, End, Cut, Copy, Paste.
constexpr int kLadderPopupMenu = 216;

} // namespace lynx
