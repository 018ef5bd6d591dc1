#pragma once

// A generated organisation without persons, in a project of its own, as the layout sweeps lay
// it out: made attached, and taken down with its history cleared.

#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"

#include <cstdint>
#include <memory>

namespace kvx::test {

struct SOrganisation
{
    XPtr<CProject> project = CProject::MakeProject();
    std::unique_ptr<COrgGenerator> generator;
    SOrganisation(int boxes, std::uint32_t seed,
                  COrgGenerator::EShape shape = COrgGenerator::EShape::Organisation)
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes, seed);
        generator->SetWithPersons(false);
        generator->SetShape(shape);
    }
    ~SOrganisation()
    {
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    SOrganisation(const SOrganisation &) = delete;
    SOrganisation &operator=(const SOrganisation &) = delete;
};

} // namespace kvx::test
