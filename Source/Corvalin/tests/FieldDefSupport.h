#pragma once

// Field-definition tests' helpers: a new field made the way the project makes one, and a
// member set inside a step as a setter's edit is.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"

namespace kvx::test::FieldDefSupport {

inline CFieldDef *NewField(CProject &project)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    return dynamic_cast<CFieldDef *>(made.Get());
}

template <class T> void SetInStep(CProject &project, CFieldDef &field, int tag, T value)
{
    CDoingScope step(&project);
    field.SetFieldValue(tag, &value, 0);
}

} // namespace kvx::test::FieldDefSupport
