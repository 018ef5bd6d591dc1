// What the chart library makes of a generated organisation: in the designed form every box of
// every chart is measured with its layout and a field element for each field it shows (name,
// title and department; a few a picture field beside them), and no box is a bar of no
// content; the bare form's boxes have no layout and no field at all.

#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::GeneratedDesignDrawingTest {

/// The element type of a field (CZTBoxElement::GetType).
constexpr int fieldElement = 0x40000;

struct SDrawnBox
{
    bool laidOut = false;
    int fields = 0;
    double height = 0;
};

/// Every box of `chart` as the chart library measures it.
std::vector<SDrawnBox> drawnBoxes(CDataUnknown *chart)
{
    std::vector<SDrawnBox> drawn;
    auto *typed = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart));
    XPtr<XChSubChart> subChart;
    if (!typed || !typed->GetChartSubChart(&subChart) || !subChart)
        return drawn;
    CTessarin shown(subChart.Get());
    shown.Init();
    CZTBoxList boxes;
    shown.GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes) {
        SDrawnBox one;
        one.height = box->GetDrawRect().Height();
        if (CZTBoxLayoutInfo *info = box->GetMainLayoutInfo()) {
            one.laidOut = info->GetXBoxLayout() != nullptr;
            for (CZTBoxElement *element : info->GetElementList())
                one.fields += element->GetType() == fieldElement ? 1 : 0;
        }
        drawn.push_back(one);
    }
    return drawn;
}

TEST(GeneratedDesignDrawing, TheDesignedFormsBoxesAreDrawnWithTheirFieldsAndTheBareFormsWithNone)
{
    constexpr int boxCount = 40;
    const struct
    {
        COrgGenerator::EDesign design;
        bool drawn;
    } forms[] = {{COrgGenerator::EDesign::Bare, false}, {COrgGenerator::EDesign::Default, true}};
    for (const auto &form : forms) {
        SCOPED_TRACE(form.drawn ? "designed" : "bare");
        XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
        project->Attach();
        {
            COrgGenerator generator(*project, boxCount);
            generator.SetDesign(form.design);
            ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
            for (CDataUnknown *chart : generator.Charts()) {
                const std::vector<SDrawnBox> drawn = drawnBoxes(chart);
                ASSERT_EQ(drawn.size(), std::size_t(boxCount));
                int withPicture = 0;
                for (std::size_t at = 0; at < drawn.size(); ++at) {
                    EXPECT_EQ(drawn[at].laidOut, form.drawn) << at;
                    if (!form.drawn) {
                        EXPECT_EQ(drawn[at].fields, 0) << at;
                        continue;
                    }
                    EXPECT_TRUE(drawn[at].fields == 3 || drawn[at].fields == 4)
                        << drawn[at].fields << " fields in box " << at;
                    withPicture += drawn[at].fields == 4 ? 1 : 0;
                    EXPECT_GT(drawn[at].height, 0.4) << "three lines of text: " << at;
                }
                EXPECT_EQ(withPicture, form.drawn ? boxCount / COrgGenerator::pictureEvery : 0);
            }
        }
        project->ClearHistory(true, true);
        project->Detach();
    }
}

} // namespace kvx::test::GeneratedDesignDrawingTest
