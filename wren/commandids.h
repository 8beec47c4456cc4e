#pragma once
// Command ids of the Wren tool's menus and toolbar (wren/res/menus.txt).

namespace wren {

enum CommandId : unsigned {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_PROJECT1 = 57616, // to 57623, the recent projects
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,

    ID_HELP_HOWTO = 32771,
    ID_INV_CONNECT = 32772,
    ID_VIEW_WORKSPACE = 32773,
    ID_EDIT_GROUP00 = 32774, // the Edit menu's group commands
    ID_EDIT_GROUP02 = 32775, // 32776 to 32786: groups 03 to 13
    ID_EDIT_GROUP13 = 32786,
    ID_EDIT_GROUP01 = 32787,
    ID_INV_READ = 32788,
    ID_INV_WRITE = 32789,
    ID_INV_STATUS = 32790,
    ID_INV_CONTROL = 32791,
    ID_INV_GRAPH_WATCH = 32792,
    ID_INV_KEYPAD = 32793,
    ID_PASSWORD_REGISTER = 32794,
    ID_PASSWORD_DISABLE = 32795,
    ID_FILE_PRINT_TITLE = 32796,
    ID_FILE_IMPORT_PARAMETER = 32799,
    ID_FILE_EXPORT_PARAMETER = 32800,
    ID_INV_COMPARE = 32821,
};

// The Edit menu's command of a parameter group (00 to 13).
constexpr unsigned EditGroupCommand(int group)
{
    return group == 0 ? ID_EDIT_GROUP00 : group == 1 ? ID_EDIT_GROUP01 : ID_EDIT_GROUP02 + unsigned(group - 2);
}

} // namespace wren
