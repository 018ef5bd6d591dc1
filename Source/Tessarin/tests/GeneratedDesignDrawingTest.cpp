// What the chart library makes of a generated organisation: in the designed form every box of
// every chart is measured with its layout and a field element for each field it shows (name,
// title and department; a few a picture field beside them), and no box is a bar of no
// content; the bare form's boxes have no layout and no field at all. A branch continued on a
// sub-chart of its own: in the sub-chart's own view the box whose branch it continues stands
// at the top, measured as where its branch starts (its layout, the same field elements, its
// content inside it), above every box of its branch. A title wrapped onto its lines keeps to
// the room of a box of a width of its own (the box cuts a text of one line too wide for it).

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/TextStyle.h"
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

struct SMeasured
{
    CPosition *position = nullptr;
    CDRect rect;
    bool laidOut = false;
    int fields = 0;
    CDSize content; ///< the measured size of its layout
};

/// Every box of `subChart` as the chart library measures it.
std::vector<SMeasured> measured(XChSubChart *subChart)
{
    std::vector<SMeasured> out;
    CTessarin shown(subChart);
    shown.Init();
    CZTBoxList boxes;
    shown.GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes) {
        SMeasured one;
        one.position = dynamic_cast<CPosition *>(box->GetRecord());
        one.rect = box->GetDrawRect();
        if (CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo()) {
            one.laidOut = info->GetXBoxLayout() != nullptr;
            one.content = info->GetSize();
            for (CZTBoxElement *element : info->GetElementList())
                one.fields += element->GetType() == fieldElement ? 1 : 0;
        }
        out.push_back(one);
    }
    return out;
}

const SMeasured *find(const std::vector<SMeasured> &boxes, CPosition *position)
{
    for (const SMeasured &box : boxes)
        if (box.position == position)
            return &box;
    return nullptr;
}

TEST(GeneratedDesignDrawing, TheBoxASubChartContinuesIsMeasuredWithItsFieldsAtTheTop)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    {
        COrgGenerator generator(*project, 40);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetChartCount(1);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main) && main);
        // The branches below the top box that have boxes of their own: the first three.
        std::vector<CPosition *> branches;
        for (CPosition *box : generator.Boxes())
            if (box != generator.Boxes().front() && box->GetKind() == CPosition::pkSubordinate &&
                !box->Children().empty() && branches.size() < 3)
                branches.push_back(box);
        ASSERT_EQ(branches.size(), 3u);
        std::vector<XPtr<XChSubChart>> continued;
        {
            CDoingScope step(project.Get());
            for (CPosition *box : branches) {
                XPtr<XChSubChart> made;
                ASSERT_TRUE(box->MakeLinkedSubChart(&made) && made);
                continued.push_back(made);
            }
        }
        const std::vector<SMeasured> inMain = measured(main.Get());
        for (std::size_t at = 0; at < branches.size(); ++at) {
            SCOPED_TRACE(at);
            const SMeasured *where = find(inMain, branches[at]);
            ASSERT_NE(where, nullptr) << "the branch's box in the main sub-chart";
            ASSERT_TRUE(where->laidOut);
            const std::vector<SMeasured> own = measured(continued[at].Get());
            const SMeasured *top = find(own, branches[at]);
            ASSERT_NE(top, nullptr) << "the branch's box in its sub-chart";
            EXPECT_TRUE(top->laidOut);
            EXPECT_EQ(top->fields, where->fields);
            EXPECT_GE(top->rect.Width() + 1e-6, top->content.cx) << "its content inside it";
            EXPECT_GE(top->rect.Height() + 1e-6, top->content.cy);
            EXPECT_GT(top->content.cx, 0.0);
            EXPECT_GT(top->content.cy, 0.0);
            EXPECT_GT(own.size(), 1u);
            for (const SMeasured &box : own) {
                if (box.position != branches[at]) {
                    EXPECT_LE(top->rect.bottom, box.rect.top + 1e-6) << "a box below it overlaps";
                }
            }
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
}

TEST(GeneratedDesignDrawing, AWrappedTitleKeepsToTheRoomOfABoxOfAWidthOfItsOwn)
{
    constexpr int boxCount = 60;
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    {
        COrgGenerator generator(*project, boxCount);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetChartCount(1);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main) && main);
        CTessarin shown(main.Get());
        shown.Init();
        CZTBoxList boxes;
        shown.GetBoxList(&boxes, 0);
        ASSERT_EQ(boxes.GetCount(), boxCount);
        // The boxes of a width of their own (not grown to their content): every such number
        // that shows no picture.
        int fixed = 0;
        for (int number = 1; number <= boxCount; ++number)
            fixed += number % COrgGenerator::fixedSizeEvery == 0 &&
                     number % COrgGenerator::pictureEvery != 0;
        int fixedSeen = 0, wrappedSeen = 0, wholeSeen = 0;
        double fixedWidth = -1.0; // the outer width of the first of them
        for (CZTBox *box : boxes) {
            if (box->IsAutoWidth())
                continue;
            ++fixedSeen;
            const CDRect outer = box->GetRect(false);
            if (fixedWidth < 0)
                fixedWidth = outer.Width();
            EXPECT_NEAR(outer.Width(), fixedWidth, 1e-6) << "one width for all";
            EXPECT_LT(outer.Width(), 2 * COrgDesign::fixedWidth);
            CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
            ASSERT_NE(info, nullptr);
            // The room the box gave its content, and each text measured in it: a wrapped
            // text keeps to it; a text of one line may be wider (the box then cuts it).
            const double room = info->GetRequestedSize().cx;
            bool oneLineFits = true;
            for (CZTBoxElement *element : info->GetElementList()) {
                auto *field = dynamic_cast<CZTField *>(element);
                if (!field || element->GetType() != fieldElement)
                    continue;
                CTextStyle style(0);
                field->GetTextStyle(style);
                bool wrapped = false;
                const double width = field->GetItemSize(wrapped, room, nullptr).cx;
                if (style.m_wordWrap != 0) {
                    ++wrappedSeen;
                    EXPECT_LE(width, room + 1e-6) << "a wrapped text wider than its box's room";
                } else {
                    oneLineFits = oneLineFits && width <= room + 1e-6;
                }
            }
            if (!oneLineFits)
                continue;
            // Every text fits: the box cuts none, each field lies inside it.
            ++wholeSeen;
            EXPECT_FALSE(box->IsTruncated());
            for (CZTBoxElement *element : info->GetElementList()) {
                const CDRect rect = element->GetDrawRect();
                EXPECT_TRUE(rect.left >= outer.left - 1e-6 && rect.right <= outer.right + 1e-6)
                    << "a field at " << rect.left << ".." << rect.right << " in a box of "
                    << outer.left << ".." << outer.right;
            }
        }
        EXPECT_EQ(fixedSeen, fixed);
        EXPECT_EQ(wrappedSeen, fixed) << "each shows a wrapping title";
        EXPECT_GE(wholeSeen, 1) << "a box whose texts all fit";
    }
    project->ClearHistory(true, true);
    project->Detach();
}

} // namespace kvx::test::GeneratedDesignDrawingTest
