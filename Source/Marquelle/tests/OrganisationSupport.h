#pragma once
// What the organisation tests share: a generated organisation whose document shows its first
// chart (the second, which a document does not hold, deleted as the user deletes it), a new
// project to read into, and the save errors a check before a save reports.

#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "OrgDesign.h"
#include "OrgGenerator.h"
#include "Corvalin/Boundary/XSaveError.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"

#include <memory>
#include <vector>

namespace ZTML::test {

using kvx::test::COrgGenerator;

/// A generated organisation whose document shows its first chart; the second chart, which a
/// document does not hold, is deleted as the user would delete it.
struct Organisation
{
    kvx::XPtr<kvx::CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    bool built = false;

    Organisation(int boxes, COrgGenerator::EShape shape, bool withPersons = true,
                 COrgGenerator::EDesign design = COrgGenerator::EDesign::Bare)
        : project(kvx::CProject::MakeProject(
              design == COrgGenerator::EDesign::Bare
                  ? nullptr
                  : static_cast<kvx::XIFHolder *>(&kvx::test::COrgDesign::Host())))
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetShape(shape);
        generator->SetWithPersons(withPersons);
        generator->SetDesign(design);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        kvx::CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
        kvx::XPtr<kvx::XObj> holder;
        if (!root || !root->GetSubChart(&holder) || !holder)
            return;
        project->ExchAttr(-68, holder->AsDataUnknown(), kvx::ciSubChart);
        ZTX::DownLevelDelete(*project, {kvx::XPtr<kvx::XObj>(static_cast<kvx::XObj *>(
                                           static_cast<kvx::XDataUnknown *>(generator->Charts().back())))});
        project->ClearHistory(true, true);
        built = true;
    }
    ~Organisation()
    {
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
};

/// The generated organisation's subordinate boxes that head at least `least` boxes and no
/// assistants' group, the root left out: the managers a test regroups, arranges or co-manages.
inline std::vector<kvx::CPosition *> ManagersOf(const Organisation &org, std::size_t least)
{
    std::vector<kvx::CPosition *> managers;
    for (kvx::CPosition *box : org.generator->Boxes())
        if (box != org.generator->Boxes().front() && box->GetKind() == kvx::CPosition::pkSubordinate &&
            box->Children().size() >= least && !box->AssistantGroup())
            managers.push_back(box);
    return managers;
}

/// The boxes of the project's document sub-chart, in the order the document writes them.
inline std::vector<kvx::CPosition *> DocumentBoxesOf(kvx::CProject &project)
{
    std::vector<kvx::CPosition *> out;
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(&project);
    if (!subChart)
        return out;
    for (const kvx::XPtr<kvx::XChPosition> &box : ZTX::DownLevelBoxesOf(*subChart))
        out.push_back(kvx::CPosition::Of(box.Get()));
    return out;
}

/// A new project to read into.
struct ReadBack
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    ReadBack() { project->Attach(); }
    ~ReadBack()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
};

/// The kinds of the errors a check before a save of `project` reports.
inline std::vector<int> SaveErrorKinds(kvx::CProject &project,
                                       std::vector<kvx::XPtr<kvx::XObj>> *errorsOut = nullptr)
{
    kvx::XPtr<KeepingSink> sink;
    sink.Assign(new KeepingSink);
    kvx::XPtr<ZT4::CWriter> writer;
    writer.Assign(new ZT4::CWriter(sink.Get()));
    kvx::XPtr<kvx::XIterator> errors;
    writer->CheckBeforeSave(&project, &errors);
    std::vector<int> kinds;
    if (!errors)
        return kinds;
    errors->xiRestart();
    kvx::XPtr<kvx::XObj> next;
    while (errors->Next(next) && next) {
        auto *error = dynamic_cast<kvx::XSaveError *>(next.Get());
        if (!error)
            break;
        kinds.push_back(error->GetKind());
        if (errorsOut)
            errorsOut->push_back(next);
    }
    return kinds;
}

} // namespace ZTML::test
