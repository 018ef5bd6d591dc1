#pragma once

// A real organisation of a dozen boxes in two charts, with its project's change tracking at
// hand, for the tests of tracked changes.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/Tracking.h"
#include "OrgFields.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kvx::test {

class TrackingFixture : public ProjectTeardownFixture
{
public:
    static constexpr int boxCount = 12;

    /// The record boxes of the first chart in the order they were made (the top box first).
    CPosition *Box(std::size_t index) const { return m_organisation->Boxes().at(index); }
    /// The organisation's field definition at `index` (COrgFields' indices).
    CFieldDef *Field(int index) const
    {
        return m_organisation->Fields().Fields().at(static_cast<std::size_t>(index));
    }

protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        m_organisation = std::make_unique<COrgGenerator>(Project(), boxCount);
        ASSERT_EQ(m_organisation->Build(), COrgGenerator::EBuild::Built);
        tracking = CTracking::Of(&Project());
        ASSERT_NE(tracking, nullptr) << "every project has its change tracking";
    }
    void TearDown() override
    {
        m_organisation.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// The chart whose hierarchy the tracking follows: the organisation's first.
    int TrackedChartId() const { return Charts().front()->GetId(); }
    void SwitchOn() { ASSERT_TRUE(tracking->SetTrackedChart(TrackedChartId())); }
    CHierarchy &Hierarchy() const { return *m_organisation->Hierarchy(); }
    /// The charts in id order.
    const std::vector<CDataUnknown *> &Charts() const { return m_organisation->Charts(); }

    /// Runs `edit` as one step of the project's history.
    void InStep(const std::function<void(CHierarchyEdit &)> &edit)
    {
        CDoingScope step(&Project());
        CHierarchyEdit hierarchy(Hierarchy());
        edit(hierarchy);
    }

    /// A recorded change that touches nothing but the tracking's own settings.
    void ChangeSomething()
    {
        const std::int32_t value = ++m_changes;
        tracking->SetFieldValue(CTracking::tagIdentify1, &value, 0);
    }

    static std::vector<int> KindsOf(const CTrackItem &item)
    {
        std::vector<int> kinds;
        for (const CTrackDoing *doing : item.Doings())
            kinds.push_back(doing->GetKind());
        return kinds;
    }

    CTracking *tracking = nullptr;

private:
    std::unique_ptr<COrgGenerator> m_organisation;
    std::int32_t m_changes = 100;
};

} // namespace kvx::test
