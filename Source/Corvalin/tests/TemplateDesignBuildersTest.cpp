// The box-design and design template builders over generated organisations: a box-design
// template needs a box, keeps no formula and copies the fields its layout shows; a design
// template has no persons and reads back as type 0.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ItemProperty.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/BoxDsnTemplateBuilder.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "TemplateBuildersFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::TemplateDesignBuildersTest {

using namespace chart_file;
using namespace TemplateBuildersFixture;

TEST_F(TemplateBuilders, ABoxDesignTemplateNeedsABoxAndKeepsNoFormula)
{
    // A sub-chart without boxes gives -5 and no project.
    XPtr<CProject> empty = emptyProject(host);
    XPtr<XChScenario> scenario;
    ASSERT_NE(empty->Creation().NewScenarioWithChart(&scenario), -1);
    XPtr<XChart> chart = firstChartOf(scenario.Get());
    ASSERT_TRUE(chart);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(chart->GetChartSubChart(&subChart));
    XPtr<XChPosition> emptyRoot = templates::RootOf(subChart.Get());
    ASSERT_TRUE(emptyRoot);
    XPtr<XProject> made;
    EXPECT_EQ(CBoxDsnTemplateBuilder(&host.app).Build(&made, emptyRoot.Get(), true), -5);
    EXPECT_FALSE(made);

    XPropAuto<CBoxStyleProp> given(0);
    boxes[0]->GetProp(&given, false);
    given.m_members = CBoxStyle::AllMembers;
    given.m_shape = bsRoundRect;
    given.m_background.m_type = bkSimple;
    given.m_background.m_color = 0x123456;
    ASSERT_EQ(setOn(boxes[0], &given), 0);
    CBoxDsnTemplateBuilder builder(&host.app);
    EXPECT_FALSE(builder.hasPropId(xpFormulaStyle));
    EXPECT_FALSE(builder.hasPropId(xpFormula6));
    EXPECT_TRUE(builder.hasPropId(xpBoxStyle));
    EXPECT_EQ(builder.GetAssoc(77), 77);
    EXPECT_EQ(builder.AddRef(), static_cast<unsigned long>(-1));
    ASSERT_EQ(builder.Build(&made, static_cast<XChPosition *>(root), true), 0);
    CProject *design = own(made);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->VersionInfo().TemplateType(), 1);
    XPtr<XIterator> designs;
    design->GetBoxDesigns(&designs);
    XPtr<XObj> one;
    ASSERT_TRUE(designs && designs->Next(one) && one) << "one box design";
    // The box's entry of the design carries the look of the top box.
    auto *boxDesign = dynamic_cast<CBoxDesign *>(one->AsDataUnknown());
    ASSERT_NE(boxDesign, nullptr);
    XPtr<CDesignList> list = boxDesign->EnsureList(-1);
    XPtr<CDesignItem> item = list ? list->EnsureItem(xpBoxStyle) : XPtr<CDesignItem>();
    XPtr<XProperty> look;
    ASSERT_TRUE(item && MakeItemProperty(static_cast<XObject *>(item.Get()), &look));
    auto *kept = dynamic_cast<CBoxStyle *>(look.Get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_shape, bsRoundRect);
    EXPECT_EQ(kept->m_background.m_color, 0x123456u);
    design->ClearHistory(true, true);
    EXPECT_EQ(CBoxDsnTemplateBuilder(XPtr<XProject>()).Build(&made, box(0), true), -3);
    EXPECT_FALSE(made);
    empty->ClearHistory(true, true);
}

TEST_F(TemplateBuilders, ABoxDesignTemplateCopiesTheFieldsItsLayoutShows)
{
    ASSERT_FALSE(fields.empty());
    giveLayoutShowing(boxes[1], fields.front());
    {
        XPropAuto<CL6PosStyleProp> own(CL6PosStyle::mBoxLayout);
        boxes[1]->GetProp(&own, false);
        ASSERT_TRUE(own.m_boxLayout);
        XIterator *listed = nullptr;
        ASSERT_TRUE(own.m_boxLayout->GetFieldDefs(&listed) && listed) << "the box shows it";
        XPtr<XIterator> shown;
        shown.Attach(listed);
        shown->Reset();
        XPtr<XObj> one;
        ASSERT_TRUE(shown->Next(one));
    }
    XPtr<XProject> made;
    ASSERT_EQ(CBoxDsnTemplateBuilder(&host.app).Build(&made, box(1), true), 0);
    CProject *design = own(made);
    ASSERT_NE(design, nullptr);
    XPtr<XIterator> fields;
    design->GetFieldDefs(&fields);
    int count = 0;
    XPtr<XObj> item;
    while (fields && fields->Next(item)) {
        auto *field = dynamic_cast<XChFieldDef *>(item.Get());
        ASSERT_NE(field, nullptr);
        XChFieldDef *source = nullptr;
        ASSERT_TRUE(project->GetFieldDef(field->GetId(), &source)) << "same ids as the source";
        source->Release();
        XPropAuto<CFieldDefStyleProp> style(0);
        field->AsDataUnknown()->GetProp(&style, false);
        EXPECT_EQ(style.m_schema & 0x10000, 0);
        EXPECT_EQ(style.m_owner, 1);
        ++count;
    }
    EXPECT_GT(count, 0) << "the fields the box's layout lists";
    // Without field definitions the same build adds none.
    XPtr<XProject> bare;
    ASSERT_EQ(CBoxDsnTemplateBuilder(&host.app).Build(&bare, box(1), false), 0);
    XPtr<XIterator> none;
    own(bare)->GetFieldDefs(&none);
    XPtr<XObj> first;
    EXPECT_FALSE(none && none->Next(first)) << "no field definitions without asking for them";
    own(bare)->ClearHistory(true, true);
    design->ClearHistory(true, true);
}

TEST_F(TemplateBuilders, ADesignTemplateHasNoPersonsAndReadsBackAsType0)
{
    XProject *out = nullptr;
    ASSERT_EQ(
        XSaveProjectAsTemplate(static_cast<XObj *>(static_cast<XChPosition *>(root)), L"", &out),
        0);
    XPtr<XProject> made;
    made.Attach(out);
    CProject *design = own(made);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->VersionInfo().FileType(), 30);
    EXPECT_EQ(design->VersionInfo().TemplateType(), 0);
    XPtr<XChScenario> first = firstScenarioOf(*design);
    ASSERT_TRUE(first);
    XPtr<XIterator> persons;
    first->GetPersons(&persons);
    XPtr<XObj> person;
    EXPECT_FALSE(persons && persons->Next(person)) << "no persons in a design template";
    // Every box of the sub-chart came along.
    XPtr<XChart> chart = firstChartOf(first.Get());
    ASSERT_TRUE(chart);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(chart->GetChartSubChart(&subChart));
    std::vector<XChPosition *> walk{templates::RootOf(subChart.Get()).Get()};
    int copied = 0;
    while (!walk.empty()) {
        XChPosition *next = walk.back();
        walk.pop_back();
        copied += templates::IsChartBox(next) ? 1 : 0;
        for (XChPosition *child : childrenOf(next))
            walk.push_back(child);
    }
    EXPECT_EQ(copied, int(boxes.size()));
    design->ClearHistory(true, true);
}

} // namespace kvx::test::TemplateDesignBuildersTest
