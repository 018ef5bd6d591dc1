#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"

namespace kvx {

namespace {

// The project's class id is registered like every other class, so that no other class can
// take it; but a project is never made by class id, nor as the child of another object: only
// CProject::MakeProject makes one. Asking the registry for it answers false and null, and the
// factory's CreateObject then records "creation failed" (-6).
class ProjectCreator final : public CDataHolder::Creator
{
public:
    ProjectCreator()
        : Creator(ciProject, 0, "CProject")
    {}

    bool Create(CDataUnknown *, int, XPtr<CDataUnknown> *out) override
    {
        return Deliver(nullptr, out);
    }
};

ProjectCreator g_projectCreator;

} // namespace

} // namespace kvx
