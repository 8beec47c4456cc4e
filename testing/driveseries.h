#pragma once
// What the drive series differ in, as the virtual drive stands for them:
// the series word, the model a drive reports, its factory settings and where
// it keeps a register. A series or a register area is added here, not in the
// framing or the answering of requests.
#include "testing/drivedynamics.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

enum class DriveSeries { Orca, Lynx, Wren };

// Register numbers and values.
using RegisterValues = std::vector<std::pair<int, std::uint16_t>>;

struct SeriesProfile {
    std::uint16_t code;  // the series word, register 0x252F
    int defaultModel;    // model index (Lynx, Wren: model code) in 13-00 (register 0x0D00)
    int defaultVersion;  // software version in 13-01 (register 0x0D01) where the
                         // factory settings name none
    // Every parameter a drive of the model holds fresh from the factory.
    std::function<RegisterValues(int modelIndex)> factorySettings;
    // The register a parameter is stored in, when it is another area's
    // value; the register itself otherwise.
    std::function<int(int reg)> storage;
    // The inputs of the drive's programmable logic (plcarea.h, virtualplc.h);
    // 0: the drive carries none.
    int plcInputs;
    CommandResponse command;
    // The value of 00-05 (register 0x0005) that takes the frequency command
    // from the link; 00-02 (register 0x0002) takes runs from it at 2.
    std::uint16_t commFrequencySource;
    // Where the drive keeps its parameter password (-1: it has none). A read
    // gives 2 while a password is set, 0 otherwise; writing the same value
    // twice in a row sets it (any other request between breaks the pair),
    // writing the password clears it.
    int passwordRegister = -1;
    // While the password is set the drive refuses to write its parameters
    // (groups 00 to 15) with exception 4.
    bool passwordLocksParameters = false;
    // Where the drive shows its output torque (0.1 %).
    int torqueRegister = 0x2529;
};

const SeriesProfile& ProfileOf(DriveSeries series);
// The series word (register 0x252F) each series answers.
std::uint16_t SeriesCode(DriveSeries series);
