#pragma once

// The setting of the tests of scenarios and staging-area items: a real project holding one
// scenario that the project made, and the few ways those tests fill it.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test {

class ScenarioProjectFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        XPtr<XChScenario> made;
        ASSERT_NE(Project().Creation().NewScenario(&made, nullptr), -1);
        scenario = XPtr<CScenario>(dynamic_cast<CScenario *>(made.Get()));
        ASSERT_TRUE(scenario) << "the project makes the real scenario";
    }
    void TearDown() override
    {
        scenario.Release();
        ProjectTeardownFixture::TearDown();
    }

    /// A hierarchy of the scenario, made in a step of its own.
    CHierarchy *NewHierarchy()
    {
        XPtr<XChHierarchy> made;
        scenario->CreateHierarchy(&made);
        return dynamic_cast<CHierarchy *>(made.Get());
    }
    /// A chart of `hierarchy`, made in a step of its own.
    static CDataUnknown *NewChart(CHierarchy &hierarchy)
    {
        XPtr<XChart> chart;
        hierarchy.CreateChart(&chart);
        return chart ? static_cast<XObj *>(chart.Get())->AsDataUnknown() : nullptr;
    }
    /// A person of the scenario, made in a step of its own.
    CPerson *NewPerson()
    {
        XPtr<XChPerson> made;
        scenario->CreatePerson(&made);
        return dynamic_cast<CPerson *>(made.Get());
    }
    /// What an iterator hands out, from its start.
    static std::vector<CDataUnknown *> ListOf(XIterator *list)
    {
        std::vector<CDataUnknown *> found;
        XPtr<XObj> element;
        list->Reset();
        while (list->Next(element))
            found.push_back(element->AsDataUnknown());
        return found;
    }

    XPtr<CScenario> scenario;
};

} // namespace kvx::test
