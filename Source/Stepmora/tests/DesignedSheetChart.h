#pragma once
// What the format sheet tests stand on: a designed organisation of six boxes (the generator's
// designed form, boxes that show their fields) in a project of the application's services
// without printing. Made in a test's set-up, released in its tear-down.

#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"

#include <memory>

namespace kvx::test {

class CDesignedSheetChart
{
public:
    /// The project made and attached, its organisation built; false when it was not built.
    bool Build()
    {
        project = CProject::MakeProject(&m_host);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 6);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        return generator->Build() == COrgGenerator::EBuild::Built;
    }
    /// The organisation and the project's history gone, the project detached.
    void Release()
    {
        generator.reset();
        if (!project)
            return;
        project->ClearHistory(true, true);
        project->Detach();
    }

    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;

private:
    class CApp final : public CChartAppImpl
    {
    public:
        IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    };
    CApp m_host;
};

} // namespace kvx::test
