#pragma once

// What the tests of field values and field formats share: a holder that keeps whatever is made
// under it (standing in for a scenario, or for a holder of values that is neither a box nor a
// person), and new field definitions of a schema. Header only: the field records harness uses
// it too.

#include "ChildList.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProjectStyle.h"

#include <cstdint>

namespace kvx::test::field_test_support {

/// The class id of a holder that is neither a box, a person, an office nor a scenario.
inline constexpr int plainHolderClassId = -1810;

template <int ClassId> class KeepingHolder final : public CDataHolded
{
public:
    KeepingHolder(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ClassId; }
    bool AcceptChild(CDataUnknown *child) override
    {
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override { children.Take(child); }
    bool FindChild(int classId, int id, XPtr<XObj> *out) override
    {
        return children.Find(classId, id, out);
    }
    void Finalize() override
    {
        children.clear();
        CDataHolded::Finalize();
    }

    /// A new holder under `project`, attached when `attach` is set (a scenario joins the
    /// project; a plain holder of values need not).
    static XPtr<KeepingHolder> Make(CDataUnknown *project, int id, bool attach)
    {
        XPtr<KeepingHolder> made;
        made.Assign(new KeepingHolder(project, id));
        if (attach)
            made->Attach();
        return made;
    }

    ChildList children;
};

using ScenarioHolder = KeepingHolder<ciScenario>;
using PlainHolder = KeepingHolder<plainHolderClassId>;

/// A new field definition of `project` with `schema`, set as one step; null when none is made.
inline CFieldDef *NewFieldDef(CProject &project, std::int32_t schema)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (field) {
        CDoingScope step(&project);
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    return field;
}

/// Holds the recalculation of formula fields at the end of each step, which would compute the
/// values of a formula field without a function empty; false when the project cannot take it.
inline bool HoldFormulaRecalculation(CProject &project)
{
    XPtr<XObj> found;
    auto *map = project.FindChild(ciDesignMap, ciProject, &found) && found
                    ? dynamic_cast<CDesignMap *>(found->AsDataUnknown())
                    : nullptr;
    XPtr<CDesignList> list = map ? map->EnsureList(CDesignList::defaultListId) : nullptr;
    if (!list || !list->EnsureItem(xpProjectStyle))
        return false;
    {
        CDoingScope step(&project);
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mAutoRecalc);
        style.m_autoRecalc = 1;
        project.SetProp(&style);
    }
    XPropAuto<CProjectStyleProp> read(CProjectStyle::mAutoRecalc);
    return project.GetProp(&read, false) && (read.m_members & CProjectStyle::mAutoRecalc) &&
           read.m_autoRecalc == 1;
}

} // namespace kvx::test::field_test_support
