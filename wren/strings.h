#pragma once
// String ids of the Wren tool's table (wren/res/strings.txt).

namespace wren {

enum StringId : unsigned {
    IDS_MAINFRAME = 128,
    IDS_FACTORY_SETTING = 61447,
    IDS_CURRENT_VALUE = 61448,
    IDS_DOCK_WINDOWS = 61449,
    IDS_PROJECT = 61450,
    IDS_PANE_FILE_NAME = 61451,
    IDS_PANE_VERSION = 61452,
    IDS_PANE_STATION = 61453,
    IDS_PANE_MODEL = 61454,
    IDS_UNLINK = 61455,
    IDS_MODEL_TYPE_TAG = 61456,
    IDS_NEW_PROJECT = 61458,
    IDS_TREE_PARAMETER = 61459,
    IDS_BEYOND_RANGE = 61460,
    IDS_WREN_PARAMETER = 61461,
    IDS_PROJECT_FILTER = 61462,
    IDS_STATION_EMPTY = 61464,
    IDS_STATION_OVER_32 = 61465,
    IDS_STATION_RANGE_ORDER = 61466,
    IDS_STATION_REPEATED = 61467,
    IDS_STATION_LIST_FORM = 62160,
    IDS_CANT_OPEN_PORT = 61468,
    IDS_CONNECT_FAILURE = 61469,
    IDS_LINK_SUCCESSFUL = 61470,
    IDS_CRC_ERROR = 61477,
    IDS_TIMEOUT = 61478,
    IDS_COMM_ERROR = 61479,
    IDS_WRITE_STATION = 61480,
    IDS_WRITE_GROUP = 61482,
    IDS_READ_ONLY = 61483,
    IDS_READ_MODEL_FAILURE = 61484,
    IDS_WRITE_PARAMETERS = 61486,
    IDS_READ_PARAMETERS = 61487,
    IDS_GRAPH_NO_DISPLAY = 61491,
    IDS_PASSWORD_READ_ERROR = 61520,
    IDS_PASSWORD_DISABLE_ERROR = 61521,
    IDS_PASSWORD_SET_FAILURE = 61522,
    IDS_PASSWORD_REMOVED = 61510,       // "%d": a change stopped between the clear and the new password
    IDS_PASSWORD_MAYBE_REMOVED = 61511, // "%d": the same where the clear or the new one is not confirmed
    IDS_PASSWORD_CLEAR_UNCONFIRMED = 61512, // "%d": Disable's password echoed, the lock not read back
    IDS_PASSWORD_CLEAR_UNANSWERED = 61513,  // "%d": Disable's clear sent, its answer lost
    IDS_PASSWORD_MAYBE_SET = 62418,         // "%d": a new password's second write sent, its answer lost
    IDS_PASSWORD_NOT_SET = 62457,           // "%d": a set that left the drive read without a password
    IDS_PASSWORD_SET_UNCONFIRMED = 62458,   // "%d": a set stopped after its first write, not read back
    IDS_PASSWORD_SET_UNREAD = 62459,        // "%d": the new password answered, the lock not read back
    IDS_PASSWORD_KEPT = 62460,              // "%d": a clear the drive refused
    IDS_PRINT_TITLE = 61523,
    IDS_PRINT_TITLE_TOO_LONG = 61524,
    IDS_PRINT_DEPARTMENT = 61525,
    IDS_PRINT_NAME = 61526,
    IDS_PRINT_DATE = 61527,
    IDS_PRINT_TIME = 61528,
    IDS_NO_PRINTER = 61529,
    IDS_PRINT_PAGE = 61530,
    IDS_PRINT_COMPANY = 61531,
    IDS_SAME_00_05_00_06 = 61532,
    IDS_SAME_10_00_10_01 = 61533,
    IDS_STATION_HAS_PASSWORD = 61534,
    IDS_WRITTEN_WHOLE = 62196,
    IDS_NONE_WRITTEN_WHOLE = 62197,
    IDS_WRITE_INCOMPLETE = 62172,
    IDS_WHOLE_BUT_LEFT_OUT = 62208,
    IDS_ALL_INVERTER = 62209,
    IDS_RUN_SOURCE_UNREAD = 62220,
    IDS_BROADCAST_DIFFERS = 62230,
    IDS_BROADCAST_CONFIRM = 62250,    // "%s": the linked stations a broadcast was judged by
    IDS_HELD_BACK_EVERYWHERE = 62251, // "%s": broadcast, parameters, setting, stations
    IDS_BROADCAST_SHORT_GROUP07 = 62254, // "%s" the stations without 07-09, "%s" the version that has it
    IDS_HELD_BACK_BY = 62417,         // "%s": the station, the parameter, the setting that held it back
    IDS_JUDGED_CHANGED = 62410,       // "%s": the stations and settings changed under the last dialog
    IDS_JUDGED_KEPT_CHANGING = 62411, // "%s": the same after the last round
    IDS_JUDGED_RUN_STATE = 62412,
    IDS_FILE_MODIFIED = 61536,
    IDS_STATION_NOT_LINKED = 61538,
    IDS_NOT_CONNECTED = 61539,
    IDS_ONLINE = 61540,
    IDS_WRITE_SUCCESSFUL = 61541,
    IDS_PARAM_DESCRIPTION = 61542,
    IDS_PASSWORD_COMMANDS = 61549,
    IDS_PASSWORD_REPEAT_DIFFERS = 61550,
    IDS_PASSWORD_NOT_DECIMAL = 61552,
    IDS_NO_PASSWORD = 61553,
    IDS_HELP_MISSING = 61554,
    IDS_SERIES_MISMATCH = 61555,
    IDS_COMPARE_CODE = 61556,
    IDS_COMPARE_EDIT_VALUE = 61557,
    IDS_COMPARE_READ_VALUE = 61558,
    IDS_IMPORT_DATABASE_ERROR = 61559,
    IDS_IMPORT_SUCCESS = 61560,
    IDS_EXPORT_SUCCESS = 61561,
    IDS_FILE_OPEN_FAILED = 61563,
    IDS_EXPORT_FILTER = 61565,
    IDS_IMPORT_BAD_LINE = 61569,
    IDS_DRIVE_RUNNING = 61571,
    // From 62000 on: texts of damaged files, missing data and errors found on
    // Linux.
    IDS_FILE_DAMAGED = 62100,
    IDS_CANT_OPEN_FILE = 62101,
    IDS_CANT_SAVE_FILE = 62102,
    IDS_VALUE_NOT_STORABLE = 62103,
    IDS_MODEL_NOT_STORABLE = 62104,
    IDS_FILE_TOO_LARGE = 62105,
    IDS_BAD_VALUE = 62106,
    IDS_WORKBOOK_NO_COLUMNS = 62145,
    IDS_IMPORT_OTHER_MODEL = 62146,
    IDS_IMPORT_NO_PARAMETERS = 62147,
};

} // namespace wren
