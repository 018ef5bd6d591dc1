#include "Corvalin/Copy/ProjectCopy.h"

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

namespace {

/// Whether `object` is a value a person hands out for an empty field without holding it (see
/// CPersonValues): the copy leaves such a field empty, so the mark has nothing to reach there.
bool projectCopyIsPersonStandIn(CDataUnknown *object)
{
    if (!object || object->GetClassId() != ciFieldVal)
        return false;
    CDataUnknown *holder = object->GetHolder();
    if (!holder || holder->GetClassId() != ciPerson)
        return false;
    // Asked without making an object: a value the person keeps in its table is written
    // through an object made for the writer, which is no stand-in.
    if (auto *person = holder ? holder->AsPerson() : nullptr)
        return !person->KeepsValueOf(object->GetId());
    XPtr<XObj> held;
    return !holder->FindChild(ciFieldVal, object->GetId(), &held) ||
           !held || held->AsDataUnknown() != object;
}

} // namespace

} // namespace kvx

namespace kvx {

CProjectCopy::CProjectCopy(XObj *targetProject)
    : CFullCopy(targetProject)
{}

void CProjectCopy::CopyFromProject(XProject *source)
{
    // Marks every object it is given, and what that object reaches, through a marker that
    // walks into this same object as its storage: every object is taken, nothing is kept.
    class CMarkCtrl final : public QY5::IMarkController, public XStorage, public CObj
    {
    public:
        CMarkCtrl()
            : m_marker(this, currentFileVersion)
        {
            m_marker.SetHeldValuesOnly(true);
        }
        void Mark(XObj *object) override { m_marker.MarkUnlessMarked(object); }
        // A person's stand-in for an empty field is made for the walk and let go after it; the
        // marked copy passes it over, and the field definition it names is the project's own.
        bool BeginObject(int classId, int, bool nested) override
        {
            return nested || classId != ciFieldVal ||
                   !projectCopyIsPersonStandIn(m_marker.GetBeginning());
        }
        void WriteField(int, const void *, int) override {}
        void EndObject(int, int, bool) override {}

    private:
        ~CMarkCtrl() override = default;
        CMarker m_marker;
    };

    CDataUnknown *project = source ? source->AsDataUnknown() : nullptr;
    CStdMarkedOverseer overseer(project ? project->GetFactory() : nullptr);
    XPtr<CMarkCtrl> controller;
    controller.Assign(new CMarkCtrl);
    RunMarkPass(controller.Get(), &overseer); // without a project nothing is marked
    CMarkedCopy copy(static_cast<XObject *>(GetTarget()));
    copy.SetHeldValuesOnly(true);
    copy.CopyIfMarked(source);
}

} // namespace kvx
