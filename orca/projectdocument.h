#pragma once
// What the main frame needs of the open project before the project document
// joins it: whether the project changed, and how it is saved and opened.
// The project document takes this place.
#include "platform/wintypes.h"

#include <QString>

namespace orca {

class ProjectDocument {
public:
    virtual ~ProjectDocument() = default;
    virtual BOOL IsModified() const = 0;
    virtual void SetModifiedFlag(BOOL modified = TRUE) = 0;
    // The frame's SaveProject and OpenProject do their work here.
    virtual BOOL SaveProject() = 0;
    virtual BOOL OpenProject(const QString& path) = 0;
};

} // namespace orca
