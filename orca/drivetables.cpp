/*
 * Holds two fixed tables, model names by model index and fault texts by code, and searches them
 * from the top. The first matching row wins, and a number without a row gives an empty string.
 * VoltageClassOfModel has no data of its own: it takes the class from the name that
 * ModelNameFromIndex returns, which ties it to the spelling of the names.
 */
#include "orca/drivetables.h"

namespace orca {

// Indices 33 to 54 carry class digit 4 and come first, then 1 to 17 with digit 2; 18 to 32 have no
// row. A new name must keep the five characters "Orca-" before the digit, and the size has to grow
// here and in the header.
const ModelEntry ModelTable[39] = {
    {33, "Orca-4001-H3"},
    {34, "Orca-4002-H3"},
    {35, "Orca-4003-H3"},
    {36, "Orca-4005-H3"},
    {37, "Orca-4008-H3"},
    {38, "Orca-4010-H3"},
    {39, "Orca-4015-H3"},
    {40, "Orca-4020-H3"},
    {41, "Orca-4025-H3"},
    {42, "Orca-4030-H3"},
    {43, "Orca-4040-H3"},
    {44, "Orca-4050-H3"},
    {45, "Orca-4060-H3"},
    {46, "Orca-4075-H3"},
    {47, "Orca-4100-H3"},
    {48, "Orca-4125-H3"},
    {49, "Orca-4150-H3"},
    {50, "Orca-4175-H3"},
    {51, "Orca-4215-H3"},
    {52, "Orca-4250-H3"},
    {53, "Orca-4300-H3"},
    {54, "Orca-4375-H3"},
    {1, "Orca-2001-H"},
    {2, "Orca-2002-H"},
    {3, "Orca-2003-H"},
    {4, "Orca-2005-H3"},
    {5, "Orca-2008-H3"},
    {6, "Orca-2010-H3"},
    {7, "Orca-2015-H3"},
    {8, "Orca-2020-H3"},
    {9, "Orca-2025-H3"},
    {10, "Orca-2030-H3"},
    {11, "Orca-2040-H3"},
    {12, "Orca-2050-H3"},
    {13, "Orca-2060-H3"},
    {14, "Orca-2075-H3"},
    {15, "Orca-2100-H3"},
    {16, "Orca-2125-H3"},
    {17, "Orca-2150-H3"},
};

// The literals must reach the program as UTF-8 bytes, because FaultTextFromCode decodes them so.
// Codes run from 0 to 56 without a gap, but the search compares codes and does not index, so the
// order of rows carries no meaning.
const FaultEntry FaultTable[57] = {
    {0, "-", ""},
    {1, "UV:主电路电压过低", ""},
    {2, "OC:过电流", ""},
    {3, "OV:主电路过电压", ""},
    {4, "OH1:散热座过热警告", ""},
    {5, "OL1:马达过载", ""},
    {6, "OL2:变频器过载", ""},
    {7, "OH4", ""},
    {8, "OH5", ""},
    {9, "SC:短路", ""},
    {10, "Ground OC", ""},
    {11, "保险丝断掉", ""},
    {12, "输入相丧失", ""},
    {13, "输出相丧失", ""},
    {14, "PG口过速度", ""},
    {15, "PG口开路侦测", ""},
    {16, "PG口速度偏差", ""},
    {17, "外部异常01", ""},
    {18, "外部异常02", ""},
    {19, "外部异常03", ""},
    {20, "外部异常04", ""},
    {21, "外部异常05", ""},
    {22, "外部异常06", ""},
    {23, "外部异常07", ""},
    {24, "外部异常08", ""},
    {25, "外部异常09", ""},
    {26, "外部异常10", ""},
    {27, "外部异常11", ""},
    {28, "外部异常12", ""},
    {29, "过转矩1", ""},
    {30, "过转矩2", ""},
    {31, "低转矩1", ""},
    {32, "低转矩2", ""},
    {33, "CF02:开机时控制电路故障", ""},
    {34, "CF03:NVRAM (SRAM)故障", ""},
    {35, "CF04:NVRAM BCC Code错误", ""},
    {36, "CF05:CPU类比至数位转换器故障", ""},
    {37, "CF06:看门狗计时器故障", ""},
    {38, "CF07:马达控制故障", ""},
    {39, "CF08", ""},
    {40, "CF09", ""},
    {41, "CF10", ""},
    {42, "CF11:RS-485通讯传输错误或故障", ""},
    {43, "CF12:RS-485通讯协定错误", ""},
    {44, "CF13", ""},
    {45, "CF14", ""},
    {46, "CF15", ""},
    {47, "CF16", ""},
    {48, "CF17", ""},
    {49, "反馈异常", ""},
    {50, "Keypad 移除", ""},
    {51, "OH", ""},
    {52, "OH3", ""},
    {53, "Modbus外部异常", ""},
    {54, "刹车晶体管异常", ""},
    {55, "刹车电阻过热", ""},
    {56, "CE:通讯错误", ""},
};

QString ModelNameFromIndex(int index)
{
    for (const ModelEntry& row : ModelTable)
        if (row.index == index)
            return QString::fromLatin1(row.name);
    return {};
}

std::optional<int> VoltageClassOfModel(int index)
{
    constexpr int kClassDigit = 5; // "Orca-4015-H3" is of the 400 V class
    const QString name = ModelNameFromIndex(index);
    // Index 7 gives "Orca-2015-H3", whose character 5 is 2. An index without a row gives an empty
    // name, and the size test returns no class before the digit is touched.
    return name.size() > kClassDigit ? std::optional<int>(name[kClassDigit].digitValue()) : std::nullopt;
}

QString FaultTextFromCode(int code)
{
    for (const FaultEntry& row : FaultTable)
        if (row.code == code)
            return QString::fromUtf8(row.text);
    return {};
}

} // namespace orca
