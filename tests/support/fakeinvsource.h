#pragma once
// The ladder view's drive state as the INV Status panel reads it, set by
// the test.
#include "monitor/invstatusdlg.h"

class FakeInvSource : public InvStatusSource {
public:
    const InvDriveState* InvState() const override { return &state; }
    int FreqResolution() const override { return resolution; }

    InvDriveState state;
    int resolution = 0;
};
