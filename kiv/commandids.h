#pragma once
// Command ids of the launcher's menu and toolbar (kiv/res/menus.txt).

namespace kiv {

enum CommandId : unsigned {
    ID_START_ORCA = 32771,
    ID_START_LYNX = 32772,
    ID_START_WREN = 32773,
    ID_LINK = 32776,
    ID_IDENTIFY = 32777,
    ID_FILE_OPEN = 57601,
    ID_FILE_MRU_FILE1 = 57616, // to 57619, the recent files
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
};

} // namespace kiv
