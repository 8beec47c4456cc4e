#pragma once
// The recording the graph benchmarks export: output frequency, current, DC
// voltage and output voltage at the poll's pace, as the channels give them.
#include "monitor/graphdatafile.h"

inline GraphData BenchRecording(int samples)
{
    GraphData data;
    data.item = {"Output Freq.", "Output Current", "DC Voltage", "Output Voltage"};
    data.minText = {"0", "0", "0", "0"};
    data.maxText = {"60", "20", "800", "400"};
    for (int i = 0; i < samples; ++i)
        data.AddRow(36000 + i * 0.1, {QString::asprintf("%.2f", i % 6001 * 0.01), QString::asprintf("%.1f", i % 201 * 0.1),
                                      QString::number(537 + i % 7), QString::asprintf("%.1f", 380 + i % 50 * 0.1)});
    return data;
}
