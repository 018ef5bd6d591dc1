#include "Corvalin/Copy/ProjectCopy.h"

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XProject.h"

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
        {}
        void Mark(XObj *object) override { m_marker.MarkUnlessMarked(object); }
        bool BeginObject(int, int, bool) override { return true; }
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
    copy.CopyIfMarked(source);
}

} // namespace kvx
