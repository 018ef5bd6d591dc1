#pragma once
// A real project holding one generated organisation (see COrgGenerator), for the benchmarks
// that measure engine work on a realistic chart. The build is timed; the project is taken
// apart (history first) when the holder goes.

#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XIterator.h"

#include <chrono>
#include <memory>

namespace kvx::bench {

struct GeneratedOrganisation
{
    XPtr<CProject> project;
    std::unique_ptr<test::COrgGenerator> generator;
    test::COrgGenerator::EBuild result = test::COrgGenerator::EBuild::NoScenario;
    double buildSeconds = 0;

    /// `host`: the holder the project is made with (null: none).
    explicit GeneratedOrganisation(
        int boxes, bool withPersons = true,
        test::COrgGenerator::EShape shape = test::COrgGenerator::EShape::Organisation,
        XIFHolder *host = nullptr)
        : project(CProject::MakeProject(host))
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, boxes);
        generator->SetWithPersons(withPersons);
        generator->SetShape(shape);
        const auto start = std::chrono::steady_clock::now();
        result = generator->Build();
        buildSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ~GeneratedOrganisation()
    {
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    GeneratedOrganisation(const GeneratedOrganisation &) = delete;
    GeneratedOrganisation &operator=(const GeneratedOrganisation &) = delete;

    bool Built() const { return result == test::COrgGenerator::EBuild::Built; }
    long Scenarios()
    {
        XPtr<XIterator> scenarios;
        project->GetScenarios(&scenarios);
        return scenarios ? scenarios->Count() : 0;
    }
};

} // namespace kvx::bench
