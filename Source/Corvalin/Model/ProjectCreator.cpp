#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"

namespace kvx {

namespace {

// The project's class id is registered like every other class, but a project is never made by
// class id: only the engine's project-creation entry makes one. Asking the registry for it
// answers false and null.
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
