#pragma once
// What the project attribute and field upkeep tests share: one undoable step run and what it
// left (the doing, the flags reported), and a move inside one of the project's ordered lists.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectKeys.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Undo/Doing.h"
#include "ProjectPeers.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvx::test::project_steps {

struct StepOutcome
{
    bool recorded;          ///< the step left a doing in the undo list
    int fieldDefClassFlags; ///< the bits reported for the class of field definitions
    int projectFlags;       ///< the bits reported for the project itself
    int watchedFlags;       ///< the bits reported for the watched object
};

inline long UndoCount(CProject &project)
{
    XPtr<XIterator> steps;
    return project.GetUndoSteps(&steps) ? steps->Count() : 0;
}

// Runs `change` as one undoable step and reports what the step left.
inline StepOutcome RunStep(CProject &project, const std::function<void()> &change,
                           CDataUnknown *watched = nullptr)
{
    const long before = UndoCount(project);
    project.OpenStep(0, 0, true);
    change();
    XUpdator *update = project.FinishStep();
    StepOutcome outcome{UndoCount(project) > before, 0, 0, 0};
    if (update) {
        outcome.watchedFlags =
            watched ? update->GetObjectFlags(static_cast<XObject *>(watched)) : 0;
        outcome.fieldDefClassFlags = update->GetClassFlags(ciFieldDef);
        outcome.projectFlags = update->GetClassFlags(ciProject);
        update->Reset();
    }
    return outcome;
}

inline int Move(CProject &project, int tag, CDataUnknown *object, CDataUnknown *partner,
                int classId)
{
    CDataUnknown *pair[2] = {object, partner};
    return project.ExchAttr(tag, pair, classId);
}

/// A field definition of the project with that id, made by the project's NewFieldDef; null
/// when none was made.
inline XPtr<CFieldDef> NewFieldDef(CProject &project, int id)
{
    XPtr<XChFieldDef> made;
    if (project.NewFieldDef(&made, id) != id)
        return {};
    return XPtr<CFieldDef>(CFieldDef::Of(made.Get()));
}

/// A field definition of that id that the project does not hold: made by the class registry, as
/// a reader makes one, and never filed.
inline XPtr<CFieldDef> LooseFieldDef(CProject &project, int id)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(&project, ciFieldDef, id, &made);
    return XPtr<CFieldDef>(made ? made->AsFieldDefinition() : nullptr);
}

/// Gives a field definition its schema and kind as the field's edits do. A field of records
/// (kind 2) comes only from a chart file: that owner is given as the file's reader gives it.
inline void SetKindAndSchema(CProject &project, CFieldDef &field, std::int16_t kind,
                             std::int32_t schema)
{
    {
        CDoingScope edit(&project);
        field.SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        if (kind != 2)
            field.SetFieldValue(CFieldDef::tagOwner, &kind, 0);
    }
    if (kind == 2) {
        CDataHolder::ReadingScope reading(project);
        field.SetFieldValue(CFieldDef::tagOwner, &kind, 0);
    }
    EXPECT_EQ(field.GetKind(), kind);
    EXPECT_EQ(field.TypeWord() & 0xFFFF, schema);
}

/// The project's field definitions in their order, each by its name in `named` ("?" for one
/// not named there).
inline std::vector<std::string> FieldOrderNames(CProject &project,
                                                const std::map<std::string, XPtr<CFieldDef>> &named)
{
    std::vector<std::string> names;
    for (const XPtr<CDataUnknown> &entry : project.Fields().FieldDefsInOrder()) {
        std::string name = "?";
        for (const auto &[each, field] : named) {
            if (static_cast<CDataUnknown *>(field.Get()) == entry.Get())
                name = each;
        }
        names.push_back(name);
    }
    return names;
}

} // namespace kvx::test::project_steps
