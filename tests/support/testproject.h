#pragma once
// A project of the shipped data files that a test hands to the main frame as
// its current document.
#include "orca/orcadoc.h"

class TestProject : public orca::COrcaDoc {
public:
    TestProject()
        : COrcaDoc(4, QStringLiteral(ORCA_APP_DIR))
    {
    }
};
