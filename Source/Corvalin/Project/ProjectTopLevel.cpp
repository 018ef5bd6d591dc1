// The project's top-level objects class by class: field definitions, criteria, expression
// groups, profiles, reports, summaries, constants, directories, easy designs, box designs and
// scenarios. Every typed operation rests on three forms that take the class id: enumerate the
// class, find one object of it by id, make a new one as an undo step. The typed layer only
// casts what those forms give out to the interface the caller asked for.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChEasyDesign.h"
#include "Smorvale/Model/XChFieldDef.h" // field definitions are cast through XObj's own cast
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XIterator.h"

#include <QString>

namespace kvx {

namespace {

/// The id of a model object's persistent part; -1 for null or an object that has none.
int idOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

/// `object` as a T into `out` (may be null: only the test); answers the object's id, or -1
/// (and `out` emptied) when it is not a T.
template <class T> int castWithId(XObj *object, XPtr<T> *out)
{
    return QueryFrom(object, out) ? idOf(object) : -1;
}

/// The object of the class with that id, as a T.
template <class T> bool findAs(CProject &project, int classId, int id, XPtr<T> *out)
{
    XPtr<XObj> found;
    project.FindTopLevel(classId, id, &found);
    return QueryFrom(found.Get(), out); // nothing found: false and `out` emptied
}

/// A new object of the class as a T; -1 with `out` left as it is when nothing was made, -1
/// with `out` emptied when what was made is not a T.
template <class T> int createAs(CProject &project, int classId, int id, XPtr<T> *out)
{
    XPtr<XObj> made;
    if (project.Creation().CreateTopLevel(classId, id, &made) == -1)
        return -1;
    return castWithId(made.Get(), out);
}

} // namespace

// ---- the three forms ----

void CProject::EnumTopLevel(int classId, XPtr<XIterator> *out)
{
    GetChildrenWatched(classId, out);
    if (out && !*out)
        out->Assign(new CFakeIterator());
}

bool CProject::FindTopLevel(int classId, int id, XPtr<XObj> *out)
{
    // The project's own lookup answers false when it has nowhere to put the object, so it
    // always gets a holder here and a caller that passes none still learns the truth.
    XPtr<XObj> found;
    QueryNotified(classId, id, &found);
    const bool any = found != nullptr;
    if (out)
        *out = std::move(found);
    return any;
}

// ---- constants ----

bool CProject::FindConstant(const QString &name, XVariant &value, XChConstant **constant)
{
    value.Clear();
    if (constant)
        *constant = nullptr;
    if (name.isEmpty())
        return false;
    const auto *byId = m_impl->collections.FindMap(ciConstant);
    if (!byId)
        return false;
    // The map runs in id order; names compare exactly, case included.
    for (auto &[id, object] : *byId) {
        XPtr<XChConstant> candidate(static_cast<XObj *>(static_cast<XObject *>(object.Get())));
        if (!candidate)
            continue;
        CConstantStyle style(CConstantStyle::maskName);
        candidate->GetConstantStyle(style);
        if (style.m_name.GetKind() != xvText || style.m_name.GetText() != name)
            continue;
        if (constant) {
            candidate->AddRef();
            *constant = candidate.Get();
        }
        return object->GetValueWatched(value);
    }
    return false;
}

// ---- the project style ----

bool CProject::GetProjectStyle(CProjectStyle &style)
{
    XPtr<XProperty> property;
    if (XCreateProp(&property, xpProjectStyle) && property) {
        property->SetMembers(style.m_members);
        auto *filled = ExactCast<CProjectStyle>(property.Get());
        if (filled && static_cast<XProped *>(this)->GetProp(false, property.Get())) {
            style = *filled;
            return true;
        }
    }
    style.m_members = 0;
    return false;
}

// ---- class by class ----

void CProject::GetFieldDefs(XPtr<XIterator> *out)
{
    EnumTopLevel(ciFieldDef, out);
}

int CProject::NewFieldDef(XPtr<XChFieldDef> *out, int id)
{
    return createAs(*this, ciFieldDef, id, out);
}

void CProject::GetScenarios(XPtr<XIterator> *out)
{
    EnumTopLevel(ciScenario, out);
}

bool CProject::GetScenario(int id, XPtr<XChScenario> *out)
{
    return findAs(*this, ciScenario, id, out);
}

void CProject::GetEasyDesigns(XPtr<XIterator> *out)
{
    EnumTopLevel(ciEasyDesign, out);
}

bool CProject::GetEasyDesign(int id, XPtr<XChEasyDesign> *out)
{
    return findAs(*this, ciEasyDesign, id, out);
}

void CProject::GetBoxDesigns(XPtr<XIterator> *out)
{
    EnumTopLevel(ciBoxDesign, out);
}

bool CProject::GetBoxDesign(int id, XPtr<XChBoxDesign> *out)
{
    return findAs(*this, ciBoxDesign, id, out);
}

int CProject::NewBoxDesign(XPtr<XChBoxDesign> *out, int id)
{
    return createAs(*this, ciBoxDesign, id, out);
}

void CProject::GetCriterias(XPtr<XIterator> *out)
{
    EnumTopLevel(ciCriteria, out);
}

bool CProject::GetCriteria(int id, XPtr<XChCriteria> *out)
{
    return findAs(*this, ciCriteria, id, out);
}

int CProject::NewCriteria(XPtr<XChCriteria> *out, int id)
{
    return createAs(*this, ciCriteria, id, out);
}

void CProject::GetExpGroups(XPtr<XIterator> *out)
{
    EnumTopLevel(ciRefGroup, out);
}

bool CProject::GetExpGroup(int id, XPtr<XChExpGroup> *out)
{
    return findAs(*this, ciRefGroup, id, out);
}

int CProject::NewExpGroup(XPtr<XChExpGroup> *out)
{
    XPtr<CDataUnknown> made;
    const int id = Creation().NewExpGroup(&made);
    if (id == -1)
        return -1;
    if (out) {
        *out = XPtr<XChExpGroup>(static_cast<XObj *>(static_cast<XDataUnknown *>(made.Get())));
        if (!*out)
            return -1;
    }
    return id;
}

void CProject::GetProfiles(XPtr<XIterator> *out)
{
    EnumTopLevel(ciProfile, out);
}

bool CProject::GetProfile(int id, XPtr<XChProfile> *out)
{
    return findAs(*this, ciProfile, id, out);
}

int CProject::NewProfile(XPtr<XChProfile> *out)
{
    return createAs(*this, ciProfile, -1, out);
}

void CProject::GetReports(XPtr<XIterator> *out)
{
    EnumTopLevel(ciReport, out);
}

bool CProject::GetReport(int id, XPtr<XChReport> *out)
{
    return findAs(*this, ciReport, id, out);
}

int CProject::NewReport(XPtr<XChReport> *out)
{
    return createAs(*this, ciReport, -1, out);
}

void CProject::GetSummaries(XPtr<XIterator> *out)
{
    EnumTopLevel(ciSummary, out);
}

bool CProject::GetSummary(int id, XPtr<XChSummary> *out)
{
    return findAs(*this, ciSummary, id, out);
}

int CProject::NewSummary(XPtr<XChSummary> *out)
{
    return createAs(*this, ciSummary, -1, out);
}

void CProject::GetConstants(XPtr<XIterator> *out)
{
    EnumTopLevel(ciConstant, out);
}

bool CProject::GetConstant(int id, XPtr<XChConstant> *out)
{
    return findAs(*this, ciConstant, id, out);
}

void CProject::GetIndexes(XPtr<XIterator> *out)
{
    XPtr<XIterator> every;
    EnumTopLevel(ciIndex, &every);
    if (!out)
        return;
    // The list does not count its elements: the project holds them.
    XPtr<CStdListIterator> own;
    own.Assign(new CStdListIterator);
    every->Reset();
    XPtr<XObj> index;
    while (every->Next(index)) {
        const int id = idOf(index.Get());
        if (id < -3 || id > -1)
            own->append(index.Get());
    }
    own->xiRestart();
    *out = XPtr<XIterator>(own.Get());
}

bool CProject::GetIndex(int id, XPtr<XChIndex> *out)
{
    return findAs(*this, ciIndex, id, out);
}

int CProject::NewIndex(XPtr<XChIndex> *out)
{
    return createAs(*this, ciIndex, -1, out);
}

} // namespace kvx
