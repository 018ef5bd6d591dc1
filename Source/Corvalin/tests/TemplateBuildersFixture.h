#pragma once

// A generated organisation of 40 boxes for the template-builder tests, with helpers that give a
// box a layout showing a field and set a property on a box, each as one command.

#include "ChartFileFixture.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kvx::test::TemplateBuildersFixture {

using namespace chart_file;

inline CProject *own(const XPtr<XProject> &project)
{
    return project ? dynamic_cast<CProject *>(project->AsDataUnknown()) : nullptr;
}

inline std::vector<XChPosition *> childrenOf(XChPosition *position)
{
    std::vector<XChPosition *> children;
    XPtr<XIterator> list;
    if (!position || !position->GetChildren(&list) || !list)
        return children;
    XPtr<XObj> child;
    while (list->Next(child)) {
        if (auto *box = dynamic_cast<XChPosition *>(child.Get()))
            children.push_back(box);
    }
    return children;
}

/// The first scenario of `project`; null when it has none.
inline XPtr<XChScenario> firstScenarioOf(CProject &project)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XPtr<XObj> first;
    if (!scenarios || !scenarios->Next(first))
        return {};
    return XPtr<XChScenario>(dynamic_cast<XChScenario *>(first.Get()));
}

/// The first chart of `scenario`; null when it has none.
inline XPtr<XChart> firstChartOf(XChScenario *scenario)
{
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> first;
    if (!charts || !charts->Next(first))
        return {};
    return XPtr<XChart>(dynamic_cast<XChart *>(first.Get()));
}

class TemplateBuilders : public ChartFileWriter
{
protected:
    /// Gives `target` a layout of its own showing `field`, as one property command.
    void giveLayoutShowing(CPosition *target, CFieldDef *field)
    {
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        auto *layout = dynamic_cast<CL6Root *>(made.Get());
        ASSERT_NE(layout, nullptr);
        XPropAuto<CL6BoxLayoutStyleProp> shape(CL6BoxLayoutStyle::mRowCount |
                                               CL6BoxLayoutStyle::mColumnCount);
        shape.m_rowCount = 1;
        shape.m_columnCount = 1;
        layout->SetProp(&shape);
        XPtr<kvxl6::ILSItem> entry;
        XPtr<kvxl6::ILSItem> placed;
        layout->GetItemByKey(static_cast<int>(field->CDataTNamed::GetId()), &entry);
        ASSERT_TRUE(entry && layout->CellAt(0, 0)->InsertItem(0, entry.Get(), &placed));
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout);
        ASSERT_EQ(project->ExecuteCommand(
                      XCommand(static_cast<XObj *>(static_cast<XChPosition *>(target)),
                               static_cast<XProperty *>(&style))),
                  0);
    }
    int setOn(CPosition *target, XProperty *property)
    {
        return project->ExecuteCommand(
            XCommand(static_cast<XObj *>(static_cast<XChPosition *>(target)), property));
    }
    XChPosition *box(int index) const
    {
        return static_cast<XChPosition *>(boxes.at(std::size_t(index)));
    }
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(project);
        COrgGenerator generator(*project, 40);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        boxes = generator.Boxes();
        fields = generator.Fields().Fields();
        root = COrgGenerator::RootOf(generator.Charts().front());
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(folder.isValid());
    }
    std::vector<CPosition *> boxes;
    std::vector<CFieldDef *> fields;
    CPosition *root = nullptr;
};

} // namespace kvx::test::TemplateBuildersFixture
