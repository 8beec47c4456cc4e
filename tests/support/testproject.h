#pragma once
// A project of the shipped data files that a test hands to the main frame as
// its current document.
#include "orca/orcadoc.h"

#if __has_include("orca/projectdocument.h")
// While the frame holds its project through the project seam, the test
// project is both.
#include "orca/projectdocument.h"

class TestProject : public orca::COrcaDoc, public orca::ProjectDocument {
public:
    TestProject()
        : COrcaDoc(4, QStringLiteral(ORCA_APP_DIR))
    {
    }
    BOOL IsModified() const override { return COrcaDoc::IsModified(); }
    void SetModifiedFlag(BOOL modified = TRUE) override { COrcaDoc::SetModifiedFlag(modified); }
    BOOL SaveProject() override { return FALSE; }
    BOOL OpenProject(const QString&) override { return FALSE; }
};
#else
class TestProject : public orca::COrcaDoc {
public:
    TestProject()
        : COrcaDoc(4, QStringLiteral(ORCA_APP_DIR))
    {
    }
};
#endif
