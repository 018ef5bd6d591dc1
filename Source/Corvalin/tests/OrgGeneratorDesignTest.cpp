// The generated organisation in its designed form: it grows in the chart File New makes, every
// box of every chart is drawn with the new chart's layout (the shipped starter design's, its
// name and title) and the department below them, a few with a picture beside them; one level
// has a look of its own, a few boxes keep a fixed size, and the whole build is one step that
// leaves the new chart when it is undone. The bare form draws its boxes with no layout at all.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "OrgCensus.h"
#include "OrgDesign.h"
#include "OrgGenerator.h"
#include "Platform/Paths/AppPaths.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::OrgGeneratorDesignTest {

constexpr int boxCount = 60;

/// The names of the fields `box` is drawn with, cell by cell, joined by commas.
std::string drawnFields(CPosition &box, CProject &project);

/// The same as a list.
QStringList drawnFieldNames(CPosition &box, CProject &project)
{
    QStringList names;
    XPtr<kvxl6::ILSBoxLayout> layout;
    auto *root = box.GetBoxLayout(&layout, true) ? CL6Root::Of(layout.Get()) : nullptr;
    if (!root)
        return names;
    for (const auto &[key, cell] : root->Cells()) {
        for (int at = 0; at < cell->GetItemCount(); ++at) {
            XPtr<kvxl6::ILSItem> item;
            XChFieldDef *def = nullptr;
            if (!cell->GetItem(at, &item) || !item ||
                !project.GetFieldDef(item->GetFieldDef(nullptr), &def) || !def)
                continue;
            XPtr<XChFieldDef> held;
            held.Attach(def);
            XVariant name;
            CFieldDef::Of(static_cast<XObj *>(def))->GetDisplayName(name);
            names.append(name.GetText());
        }
    }
    return names;
}

std::string drawnFields(CPosition &box, CProject &project)
{
    return drawnFieldNames(box, project).join(QStringLiteral(", ")).toStdString();
}

class OrgGeneratorDesign : public ProjectTeardownFixture
{
protected:
    XIFHolder *Host() override { return &COrgDesign::Host(); }
};

TEST_F(OrgGeneratorDesign, EveryBoxOfTheDesignedFormShowsNameTitleAndDepartmentAndTheBareFormNone)
{
    const struct
    {
        COrgGenerator::EDesign design;
        bool drawn;
    } forms[] = {{COrgGenerator::EDesign::Bare, false}, {COrgGenerator::EDesign::Default, true}};
    for (const auto &form : forms) {
        SCOPED_TRACE(form.drawn ? "designed" : "bare");
        XPtr<CProject> project = AttachedProject(&COrgDesign::Host());
        {
            COrgGenerator generator(*project, boxCount);
            generator.SetDesign(form.design);
            ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
            const std::vector<CPosition *> &made = generator.Boxes();
            ASSERT_EQ(made.size(), std::size_t(boxCount));
            int pictures = 0;
            for (CDataUnknown *chart : generator.Charts()) {
                for (std::size_t at = 0; at < made.size(); ++at) {
                    CPosition *box = made[at]->FindTwin(chart);
                    ASSERT_NE(box, nullptr);
                    const QStringList shown = drawnFieldNames(*box, *project);
                    if (!form.drawn) {
                        EXPECT_TRUE(shown.isEmpty()) << at;
                        continue;
                    }
                    const int number = int(at) + 1;
                    const bool picture = number % COrgGenerator::pictureEvery == 0;
                    pictures += picture ? 1 : 0;
                    EXPECT_EQ(drawnFields(*box, *project), picture
                                                               ? "Photo, Name, Title, Department"
                                                               : "Name, Title, Department")
                        << "box " << number << " of chart " << chart->GetId();
                }
            }
            EXPECT_EQ(pictures, form.drawn ? 2 * (boxCount / COrgGenerator::pictureEvery) : 0)
                << "both charts";
        }
        project->ClearHistory(true, true);
        project->Detach();
    }
}

TEST_F(OrgGeneratorDesign, ItsLayoutIsTheShippedStarterDesignsWithTheDepartmentBelow)
{
    const QString file = zt::platform::dataFolder() + QStringLiteral("templates/") +
                         templates::StarterFolderName(0) + u'/' + templates::StarterFileName(0);
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    const std::wstring path = file.toStdWString();
    XProject *read = nullptr;
    ASSERT_EQ(XOpenProjectFile(&read, &COrgDesign::Host(), path.c_str(), 0, 0), 0);
    XPtr<XProject> opened;
    opened.Attach(read);
    auto *shipped = dynamic_cast<CProject *>(opened->AsDataUnknown());
    ASSERT_NE(shipped, nullptr);
    std::vector<CPosition *> starterBoxes;
    shipped->Walks().ForEachOwnPosition(
        [](CPosition &box, void *data) {
            if (box.IsRecordBox())
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
        },
        &starterBoxes);
    ASSERT_FALSE(starterBoxes.empty());
    const std::string starter = drawnFields(*starterBoxes.front(), *shipped);
    EXPECT_EQ(starter, "Name, Title");

    COrgGenerator generator(Project(), 12);
    generator.SetDesign(COrgGenerator::EDesign::Default);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    EXPECT_EQ(drawnFields(*generator.Boxes().front(), Project()), starter + ", Department");
    // The persons' names and titles are in the new chart's own two fields.
    const std::vector<CFieldDef *> &fields = generator.Fields().Fields();
    ASSERT_EQ(fields.size(), std::size_t(COrgFields::fieldCount));
    EXPECT_EQ(fields[COrgFields::designedNameField]->CDataTNamed::GetId(), 0);
    EXPECT_EQ(fields[COrgFields::designedTitleField]->CDataTNamed::GetId(), 1);
    shipped->ClearHistory(true, true);
}

TEST_F(OrgGeneratorDesign, OneLevelHasALookOfItsOwnAndAFewBoxesKeepAFixedSize)
{
    COrgGenerator generator(Project(), boxCount);
    generator.SetDesign(COrgGenerator::EDesign::Default);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    int distinct = 0, plain = 0, fixed = 0;
    for (std::size_t at = 0; at < generator.Boxes().size(); ++at) {
        CPosition &box = *generator.Boxes()[at];
        const int number = int(at) + 1;
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground | CBoxStyle::mBorderColor);
        ASSERT_TRUE(box.AsDataUnknown()->GetProp(&look, false));
        const bool ofLevel = CBoxDesignDefaults::DesignIdOf(box) == COrgDesign::distinctLevel;
        const bool filled = look.m_background.m_type == bkSimple &&
                            look.m_background.m_color == COrgDesign::distinctFill &&
                            look.m_borderColor == COrgDesign::distinctBorder;
        EXPECT_EQ(filled, ofLevel) << "box " << number;
        (ofLevel ? distinct : plain) += 1;
        XPropAuto<CPosLayoutProp> size(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                       CPosLayout::mBoxSize);
        ASSERT_TRUE(box.AsDataUnknown()->GetProp(&size, false));
        const bool keepsSize = number % COrgGenerator::fixedSizeEvery == 0 &&
                               number % COrgGenerator::pictureEvery != 0;
        EXPECT_EQ(!size.HasOption(poAutoWidth) && !size.HasOption(poAutoHeight), keepsSize)
            << "box " << number;
        if (keepsSize) {
            ++fixed;
            EXPECT_DOUBLE_EQ(size.m_boxSize.cx, COrgDesign::fixedWidth);
        }
    }
    EXPECT_GT(distinct, 2);
    EXPECT_GT(plain, distinct);
    EXPECT_EQ(fixed, boxCount / COrgGenerator::fixedSizeEvery);
}

TEST_F(OrgGeneratorDesign, TheBuildIsOneStepAfterTheNewChartWhichUndoLeaves)
{
    const long steps = UndoSteps(Project());
    COrgGenerator generator(Project(), boxCount);
    generator.SetDesign(COrgGenerator::EDesign::Default);
    generator.SetChartCount(3);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    EXPECT_EQ(UndoSteps(Project()), steps + 1) << "the new chart's content has no history";
    const COrgCensus built = COrgCensus::Take(Project());
    EXPECT_EQ(built.scenarios, 1) << "grown in the new chart's scenario";
    EXPECT_EQ(built.boxesPerChart, (std::vector<int>{boxCount, boxCount, boxCount}));
    EXPECT_EQ(built.fieldDefs, COrgFields::fieldCount) << "the new chart's two and the others";

    ASSERT_EQ(Project().UndoRedo(-1), 0);
    const COrgCensus undone = COrgCensus::Take(Project());
    EXPECT_EQ(undone.scenarios, 1);
    EXPECT_EQ(undone.records, 0);
    EXPECT_EQ(undone.fieldDefs, 2) << "the new chart's name and title";
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(COrgCensus::Take(Project()), built);
}

TEST(OrgGeneratorDesignHost, AProjectOfNoHostGetsNoDesignAndNothingIsMade)
{
    XPtr<CProject> project = AttachedProject(nullptr);
    {
        COrgGenerator generator(*project, 12);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        EXPECT_EQ(generator.Build(), COrgGenerator::EBuild::NoDesign);
        EXPECT_TRUE(generator.Boxes().empty());
        EXPECT_EQ(COrgCensus::Take(*project).scenarios, 0);
    }
    project->ClearHistory(true, true);
    project->Detach();
}

} // namespace kvx::test::OrgGeneratorDesignTest
