#pragma once
// A real project holding one generated organisation (see COrgGenerator), for the benchmarks
// that measure engine work on a realistic chart. The build is timed; the project is taken
// apart (history first) when the holder goes. The designed form (EDesign::Default) gives every
// box the new chart's design, its fields shown as text; its project is made with the
// generator's design host unless another is given.

#include "Corvalin/Project/Project.h"
#include "OrgDesign.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XIFHolder.h"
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
        XIFHolder *host = nullptr,
        test::COrgGenerator::EDesign design = test::COrgGenerator::EDesign::Bare)
        : project(CProject::MakeProject(host || design == test::COrgGenerator::EDesign::Bare
                                            ? host
                                            : static_cast<XIFHolder *>(&test::COrgDesign::Host())))
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, boxes);
        generator->SetWithPersons(withPersons);
        generator->SetShape(shape);
        generator->SetDesign(design);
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
