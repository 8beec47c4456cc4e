/*
 * Turns numeric drive codes into text by walking one constant table for models and another for
 * faults from the top. The lookups share no state, and a code without a row falls through to a
 * null QString.
 */
#include "wren/drivetables.h"

namespace wren {

namespace {
// RatingCode cuts characters 6 to 8 out of a text of this shape, so a new name must keep its three
// rating characters right after "Wren-".
struct Model {
    int code;
    const char* name;
};
// Searched in this order; the first equal code wins.
constexpr Model kModels[] = {
    {1102, "Wren-1P2-H"}, {1105, "Wren-1P5-H"}, {101, "Wren-101-H"}, {1202, "Wren-2P2-H"},
    {1205, "Wren-2P5-H"}, {201, "Wren-201-H"},  {202, "Wren-202-H"}, {203, "Wren-203-H"},
};

struct Fault {
    int code;
    const char* display;
    const char* description; // UTF-8
};
// Searched in this order; codes 5, 7, 10, 11, 17, 22, 25 and 31 have no row.
constexpr Fault kFaults[] = {
    {0, "-", ""},
    {1, "oH", "停机中变频器过热"},
    {2, "OC", "停机中过电流"},
    {3, "LV", "停机中电压过低"},
    {4, "oV", "停机中电压过高"},
    {6, "b.b.", "外部遮断"},
    {8, "PdEr", "PID回授信号丧失"},
    {9, "EPr", "EEPROM异常"},
    {12, "oL2", "变频器过负载"},
    {13, "oL1", "马达过负载"},
    {14, "EFO", "通讯外部异常"},
    {15, "E.S", "外部紧急停止"},
    {16, "LoC", "参数锁定"},
    {18, "oC-C", "定速过电流"},
    {19, "oC-A", "加速过电流"},
    {20, "oC-d", "减速过电流"},
    {21, "oC-S", "启动瞬间过电流"},
    {23, "LV-C", "运转中电压过低"},
    {24, "oV-C", "运转/减速过电压"},
    {26, "StP0", "零速停止中"},
    {27, "StP1", "直接启动失效"},
    {28, "StP2", "键盘紧急停止"},
    {29, "Err1", "按键操作错误"},
    {30, "Err2", "参数设定错误"},
    {32, "Err5", "通讯中修改参数"},
    {33, "Err6", "通讯失败"},
    {34, "Err7", "参数冲突"},
};
} // namespace

QString ModelNameFromCode(int code)
{
    for (const Model& model : kModels)
        if (model.code == code)
            return QString::fromLatin1(model.name);
    return QString();
}

// Code 13 puts "oL1" into *display and returns that row's description. A match writes through the
// pointer untested, so it must point to a QString.
QString FaultTextFromCode(int code, QString* display)
{
    for (const Fault& fault : kFaults) {
        if (fault.code == code) {
            *display = QString::fromLatin1(fault.display);
            return QString::fromUtf8(fault.description);
        }
    }
    return QString();
}

} // namespace wren
