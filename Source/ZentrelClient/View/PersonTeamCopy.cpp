#include "ZentrelClient/View/PersonTeamCopy.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <vector>

namespace kvx {

namespace {

/// One person of the team and the people below that person's box.
struct TeamMember
{
    XPtr<XChPerson> person;
    std::vector<TeamMember> team;
    bool assistant = false; ///< the person's box is an assistant of the box above it
};

XChPerson *teamCopyPersonOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

/// The people shown in the boxes below `box` into `team`: a box without a person passes its
/// own people up; clones (a second box of a record shown elsewhere) are left out, as are boxes
/// that are no record boxes (a sub-chart's top, a group). False for a branch deeper than the
/// copy follows: nothing is copied rather than part of the team.
bool teamCopyGather(CPosition *box, std::vector<TeamMember> &team, int depth)
{
    if (!box)
        return true;
    if (depth > 4096)
        return false;
    for (const XPtr<CPosition> &child : box->Children()) {
        CPosition *below = child.Get();
        if (!below || !below->IsRecordBox() || below->IsClone())
            continue;
        if (XChPerson *person = teamCopyPersonOf(below)) {
            TeamMember member;
            member.person = XPtr<XChPerson>(person);
            member.assistant = below->GetKind() == CPosition::pkAssistantBox;
            if (!teamCopyGather(below, member.team, depth + 1))
                return false;
            team.push_back(std::move(member));
        } else if (!teamCopyGather(below, team, depth + 1)) {
            return false;
        }
    }
    return true;
}

/// Each field of the project paired with itself: a copy inside one chart keeps every field.
bool teamCopyPairFields(CFieldAssigner &assigner)
{
    XProject *project = assigner.DstProject();
    if (!project)
        return false;
    for (XChFieldDef *src : assigner.SrcFields()) {
        XChFieldDef *dst = nullptr;
        XPtr<XChFieldDef> held;
        if (project->GetFieldDef(src->GetId(), &dst))
            held.Attach(dst);
        if (dst)
            assigner.SetAssign(dst, src);
    }
    return assigner.GetAssignedCount() > 0;
}

/// A new box below `target` (an assistant where the member's box was one) holding a copy of
/// `member`'s person and, below it, of the member's team. False when the model refused a box
/// or a value.
bool teamCopyMake(CZTModel &model, const TeamMember &member, XChPosition *target,
                  const CFieldAssigner &assigner, XPtr<XChPosition> *made)
{
    XPtr<XChPosition> added;
    const auto kind = member.assistant ? CZTModel::ikAssistant : CZTModel::ikSubordinate;
    if (!model.InsertPosition(kind, target, &added, 0, false) || !added)
        return false;
    CPosition *box = CPosition::Of(added.Get());
    XPtr<XChPerson> copy;
    if (box && box->Record())
        box->Record()->GetPerson(&copy);
    if (!copy) {
        // A box made without a person of its own gets a new one for the copy.
        XPtr<XChScenario> scenario;
        if (!box || !box->Record() || !box->Record()->GetScenario(&scenario) || !scenario ||
            !model.NewPerson(&copy, scenario.Get(), nullptr) || !copy ||
            !model.SetPositionPerson(copy.Get(), added.Get()))
            return false;
    }
    if (!model.CopyRecordFieldValues(copy.Get(), member.person.Get(), assigner))
        return false;
    for (const TeamMember &below : member.team)
        if (!teamCopyMake(model, below, added.Get(), assigner, nullptr))
            return false;
    if (made)
        *made = added;
    return true;
}

} // namespace

bool CPersonTeamCopy::Copy(XChPerson *person, XChPosition *personsBox, XChPosition *target,
                           const QString &stepName, XPtr<XChPosition> *made)
{
    if (made)
        made->Release();
    XProject *project = m_pModel ? m_pModel->GetProject() : nullptr;
    if (!project || !person || !target)
        return false;
    TeamMember copied;
    copied.person = XPtr<XChPerson>(person);
    if (!teamCopyGather(CPosition::Of(personsBox), copied.team, 0))
        return false;
    CFieldAssigner assigner(project, project, CFieldAssigner::amPersons);
    if (!teamCopyPairFields(assigner))
        return false;
    XPtr<XChPosition> keep(target);
    CZTTransaction step(m_pModel, stepName, &m_view);
    XPtr<XChPosition> added;
    if (!teamCopyMake(*m_pModel, copied, target, assigner, &added)) {
        step.Cancel();
        return false;
    }
    if (IsFailureCode(step.End()))
        return false;
    if (made)
        *made = added;
    return true;
}

} // namespace kvx
