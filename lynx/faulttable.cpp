// The Lynx drive's fault codes and the mnemonics the keypad shows for them.
#include "lynx/mainframe.h"

namespace lynx {

namespace {
// Turns a fault code into its keypad text by searching a fixed table from the top. Codes have
// gaps, so rows are matched by their code and not by position: code 6 is the sixth row. Code 0
// gives "-", while a code without a row, such as 5 or 17, gives a null string.
struct FaultRow {
    int code;
    const char* mnemonic;
};

constexpr FaultRow kFaults[] = {
    {0, "-"},      {1, "oH"},     {2, "OC"},     {3, "LV"},    {4, "oV"},    {6, "b.b."},  {7, "CTER"},
    {8, "PdEr"},   {9, "EPr"},    {10, "ATER"},  {11, "OL3"},  {12, "oL2"},  {13, "oL1"},  {14, "EFO"},
    {15, "E.S"},   {16, "LoC"},   {18, "oC-C"},  {19, "oC-A"}, {20, "oC-d"}, {21, "oC-S"}, {23, "LV-C"},
    {24, "oV-C"},  {25, "OH-C"},  {26, "StP0"},  {27, "StP1"}, {28, "StP2"}, {29, "Err1"}, {30, "Err2"},
    {31, "Err4"},  {32, "Err5"},  {33, "Err6"},  {34, "Err7"}, {35, "Err8"}, {38, "EPR1"}, {39, "EPR2"},
    {40, "OVSP"},  {41, "PF"},    {42, "Ud-C"},  {43, "LF"},
};
// Stops the build when a row is added or lost without this count being changed too.
static_assert(std::size(kFaults) == 39);
} // namespace

QString CMainFrame::FaultTextFromCode(int code)
{
    for (const FaultRow& row : kFaults)
        if (row.code == code)
            return QString::fromLatin1(row.mnemonic);
    return QString();
}

} // namespace lynx
