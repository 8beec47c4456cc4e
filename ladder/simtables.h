#pragma once
// The block values that the simulator and the online monitor keep for each
// function block and the ladder view's function-block column shows.

struct SimTimer {
    int value = 0;        // current value
    int value2 = 0;       // stage-2 value
    int preset1 = 0;      // value in force
    int preset2 = 0;      // stage-2 value in force
    int running = 0;
    int stage2 = 0;
    int inputNow = 0;
    int inputBefore = 0;
    float elapsed1 = 0;   // tenths of a second
    float elapsed2 = 0;
    float preset1f = 0;
    float preset2f = 0;
};

struct SimCounter {
    int count = 0;
    int preset = 0;
    int inputNow = 0;
    int inputBefore = 0;
};

struct SimCompare {
    int enable = 0;
    int value = 0; // hundredths
    int upper = 0;
    int lower = 0;
};

struct SimArith {
    int result = 0;
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    int previous = 0;
    int enableNow = 0;
    int enableBefore = 0;
};

struct SimFBlock {
    int enable = 0;
    int set = 0; // 0.01 Hz
    int seg = 0;
};
