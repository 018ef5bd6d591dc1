// Box pictures and sub-boxes on layouts made with the layout's own edits: a picture label
// without an image measures its style's size with its frame and keeps it in a wider cell
// (placed by its alignment); the records of a multi-record box of a generated organisation
// (made multi-record by the hierarchy's own edit) stand below each other in one column, in
// rows of three in three columns, and in one column when the layout stores no column count;
// the sub-box draws its own record, then each record box.

#include "BoxContentLayouts.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "RecordBoxSupport.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTBoxPicture.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::test::BoxPicturesTest {

using boxcontent::CContentLayout;
using zt::gfx::RecordingCanvas;

constexpr double tolerance = 1e-9;
constexpr double gap = 3.0 / 72.0;

TEST(BoxPictures, APictureWithoutImageMeasuresItsStyleAndKeepsItsSizeInAWiderCell)
{
    CGeneratedChart org(8, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CZTBox *box = boxes.GetHead();
    box->SetPosition(1, 1);
    box->SetAdjustedSize(CDSize(3, 2));

    CContentLayout layout(org.project.Get());
    ASSERT_TRUE(layout.root);
    layout.SetGrid(2, 1);
    const struct
    {
        const char *why;
        std::uint8_t alignment;
        double share; ///< of the growth the picture moves right
    } cases[] = {{"left", 0, 0.0}, {"centred", alignCentre, 0.5}, {"right", alignRight, 1.0}};
    kvxl6::ILSItem *picture = layout.Place(0, 0, QStringLiteral("picture"));
    layout.Place(1, 0, QStringLiteral("a caption much wider than the picture is"));
    ASSERT_TRUE(CContentLayout::MakePicture(picture));
    for (const auto &row : cases) {
        CZtImageStyle style(CZtImageStyle::mSize | CZtImageStyle::mFrameStyle |
                            CZtImageStyle::mAlignment);
        style.m_sizeMode = ismAutoFrame;
        style.m_frameStyle = brDouble;
        style.m_alignment = row.alignment;
        ASSERT_TRUE(picture->SetImageStyle(style));

        CLayoutInfo request;
        CZTBoxLayoutInfo info(nullptr);
        CDSize size(0.5, 0.0);
        info.Init6(&request, box, layout.root.Get(), size);
        auto *shown = dynamic_cast<CZTBoxPicture *>(info.Find(picture));
        ASSERT_NE(shown, nullptr) << row.why;
        EXPECT_EQ(shown->GetType(), zteBoxPicture);
        EXPECT_EQ(shown->CreateEditor(nullptr), nullptr);
        EXPECT_TRUE(info.IsPicture(picture));
        EXPECT_EQ(info.GetAlignment(picture), row.alignment) << "by its picture style";

        const double border = 2.0 * CZTBoxStyle::GetBorderWidth(brDouble);
        CDSize frame, outer;
        const CDSize bare = shown->GetPictureFrame(&frame, &outer, false);
        EXPECT_NEAR(bare.cx, 20.0 / 72.0, tolerance);
        EXPECT_NEAR(bare.cy, 25.0 / 72.0, tolerance);
        EXPECT_NEAR(frame.cx, 20.0 / 72.0 + border, tolerance);
        EXPECT_NEAR(frame.cy, 25.0 / 72.0 + border, tolerance);
        EXPECT_EQ(outer, frame) << "no shadow";

        // The cell is as wide as the caption's column: the picture keeps its framed width and
        // moves by its alignment.
        const double growth = shown->GetSize().cx - frame.cx;
        ASSERT_GT(growth, 0.5) << row.why;
        EXPECT_NEAR(shown->GetTextSize().cx, frame.cx, tolerance) << row.why;
        EXPECT_NEAR(shown->GetTextOrigin().x - shown->GetOrigin().x, growth * row.share, tolerance)
            << row.why;

        // Drawn: the picture (the default one without an image) in its framed place.
        RecordingCanvas drawn, expected;
        CViewInfo view;
        shown->Render(&drawn, &view);
        if (kvxpu::IPUPicture *reference = shown->GetPicture()) {
            CShadowStyle shadow(CShadowStyle::AllMembers);
            if (!picture->GetImageShadow(shadow))
                shadow = CShadowStyle(0);
            CZtImageStyle drawnStyle(CZtImageStyle::AllMembers);
            ASSERT_TRUE(picture->GetImageStyle(drawnStyle));
            const CDPoint at(shown->GetTextOrigin().x + shown->GetCellOrigin().x,
                             shown->GetTextOrigin().y + shown->GetCellOrigin().y);
            CZTBoxStyle::DrawPicture(expected, &view,
                                     CDRect(at.x, at.y, at.x + frame.cx, at.y + frame.cy),
                                     reference->GetImage(), drawnStyle, &shadow, box);
        }
        EXPECT_EQ(drawn.log(), expected.log()) << row.why;
    }
}

/// A multi-record box of a flat organisation: `records` members under the root joined into
/// one group, and a content layout whose only cell holds a sub-box with one label per record.
class SubBoxRecords : public ::testing::Test
{
protected:
    void build(int records, int recordColumns)
    {
        ASSERT_TRUE(org.built);
        std::vector<CPosition *> members;
        for (XChPosition *position : org.generator->Boxes())
            if (position->GetKind() == zpkBox && XChPosition::ChildrenOf(position).empty() &&
                int(members.size()) < records)
                members.push_back(dynamic_cast<CPosition *>(position));
        ASSERT_EQ(int(members.size()), records);
        recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members, 5);
        chart = std::make_unique<CTessarin>(org.subChart.Get());
        chart->Init();
        CZTGroupBox *node = chart->Finder().FindBox(members.front(), wfHidden | wfCollapsed);
        head = node ? node->AsBox() : nullptr;
        ASSERT_NE(head, nullptr);
        ASSERT_EQ(head->GetMRBChildList().GetCount(), records - 1);
        head->SetPosition(1, 1);
        head->SetAdjustedSize(CDSize(4, 3));

        layout.SetGrid(1, 1, 0, 0, recordColumns);
        XPtr<CL6Root> nested = layout.PlaceSubBox(0, 0);
        ASSERT_TRUE(nested);
        CContentLayout inner(nested);
        inner.SetGrid(1, 1);
        ASSERT_NE(inner.Place(0, 0, QStringLiteral("record")), nullptr);
        keepInner = std::move(inner.items);

        for (CZTBox *record : head->GetMRBChildList()) {
            recordInfos.push_back(std::make_unique<CZTBoxLayoutInfo>(record));
            record->SetBoxLayoutInfo(recordInfos.back().get());
        }
        CDSize size(0.5, 0.0);
        info.Init6(&request, head, layout.root.Get(), size);
        head->SetBoxLayoutInfo(&info);
        subBox = info.GetSubBox();
        ASSERT_NE(subBox, nullptr);
    }
    void TearDown() override
    {
        if (head) {
            head->SetBoxLayoutInfo(nullptr);
            for (CZTBox *record : head->GetMRBChildList())
                record->SetBoxLayoutInfo(nullptr);
        }
    }

    std::vector<CZTBox *> records()
    {
        std::vector<CZTBox *> out;
        for (CZTBox *record : head->GetMRBChildList())
            out.push_back(record);
        return out;
    }
    CDSize ownSize() { return subBox->GetSubBoxLayoutInfo()->GetSize(); }

    CGeneratedChart org{14, COrgGenerator::EShape::Flat, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    std::unique_ptr<CTessarin> chart;
    CZTBox *head = nullptr;
    CContentLayout layout{org.project.Get()};
    std::vector<XPtr<kvxl6::ILSItem>> keepInner;
    std::vector<std::unique_ptr<CZTBoxLayoutInfo>> recordInfos;
    CLayoutInfo request;
    CZTBoxLayoutInfo info{nullptr};
    CZTSubBox *subBox = nullptr;
};

TEST_F(SubBoxRecords, OneColumnStandsTheRecordsBelowEachOther)
{
    build(3, 1);
    const std::vector<CZTBox *> boxes = records();
    ASSERT_EQ(boxes.size(), 2u);
    const double h0 = ownSize().cy;
    const double h1 = recordInfos[0]->GetSize().cy;
    const double h2 = recordInfos[1]->GetSize().cy;
    ASSERT_GT(h0, 0.0);
    EXPECT_NEAR(static_cast<CZTGroupBox *>(boxes[0])->CZTGroupBox::GetPosition().y, h0 + gap,
                tolerance);
    EXPECT_NEAR(static_cast<CZTGroupBox *>(boxes[1])->CZTGroupBox::GetPosition().y,
                h0 + gap + h1 + gap, tolerance);
    const double widest =
        std::max({ownSize().cx, recordInfos[0]->GetSize().cx, recordInfos[1]->GetSize().cx});
    EXPECT_NEAR(subBox->GetSize().cx, widest, tolerance);
    EXPECT_NEAR(subBox->GetSize().cy, h0 + gap + h1 + gap + h2, tolerance);

    // The labels of the own record and then of each record box, in order.
    CZTElementList labels;
    subBox->GetLabelList(labels);
    EXPECT_EQ(labels.GetCount(), 3);
    CZTElementList fields;
    subBox->GetFieldList(fields);
    subBox->GetMainBoxFieldList(fields);
    EXPECT_EQ(fields.GetCount(), 0);
    // The sub-box's own labels number on after the box's.
    EXPECT_EQ(info.GetElementList().GetCount(), 1);

    // Drawn: the own record, then each record box.
    RecordingCanvas drawn, expected;
    CViewInfo view;
    subBox->Render(&drawn, &view);
    subBox->GetSubBoxLayoutInfo()->Render(&expected, &view);
    for (auto &recordInfo : recordInfos)
        recordInfo->Render(&expected, &view);
    EXPECT_EQ(drawn.log(), expected.log());
    EXPECT_FALSE(drawn.log().isEmpty());
    EXPECT_FALSE(view.m_intermediate);

    CDRect edit, owner;
    ASSERT_TRUE(subBox->GetEditRect(edit));
    ASSERT_TRUE(subBox->GetOwnerRect(owner));
    EXPECT_NEAR(edit.Height(), subBox->GetSize().cy, tolerance);
    EXPECT_NEAR(owner.Height(), h0, tolerance);
    EXPECT_EQ(edit.TopLeft(), owner.TopLeft());
}

TEST_F(SubBoxRecords, ThreeColumnsFillRowsOfThree)
{
    build(8, 3);
    const std::vector<CZTBox *> boxes = records();
    ASSERT_EQ(boxes.size(), 7u);
    // Column widths and row heights: the widest and tallest record of each.
    std::vector<CDSize> sizes = {ownSize()};
    for (auto &recordInfo : recordInfos)
        sizes.push_back(recordInfo->GetSize());
    std::vector<double> widths(3, 0.0), heights(3, 0.0);
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        widths[k % 3] = std::max(widths[k % 3], sizes[k].cx);
        heights[k / 3] = std::max(heights[k / 3], sizes[k].cy);
    }
    for (std::size_t k = 1; k < sizes.size(); ++k) {
        double x = 0.0, y = 0.0;
        for (std::size_t column = 0; column < k % 3; ++column)
            x += widths[column] + gap;
        for (std::size_t row = 0; row < k / 3; ++row)
            y += heights[row] + gap;
        const CDPoint at = static_cast<CZTGroupBox *>(boxes[k - 1])->CZTGroupBox::GetPosition();
        EXPECT_NEAR(at.x, x, tolerance) << k;
        EXPECT_NEAR(at.y, y, tolerance) << k;
    }
    EXPECT_NEAR(subBox->GetSize().cx, 2 * gap + widths[0] + widths[1] + widths[2], tolerance);
    EXPECT_NEAR(subBox->GetSize().cy, 2 * gap + heights[0] + heights[1] + heights[2], tolerance)
        << "three rows, two gaps";
    EXPECT_GT(heights[2], 0.0);
}

TEST_F(SubBoxRecords, SpareWidthIsSharedInProportionToTheColumns)
{
    build(5, 3);
    CZTBoxLayoutInfo *holder = subBox->GetBoxLayoutInfo();
    ASSERT_EQ(holder, &info);
    bool wrapped = true;
    const CDSize natural = subBox->GetItemSize(wrapped, 0.0, &request);
    EXPECT_FALSE(wrapped);
    // Offered three inches more, the sub-box takes them all.
    const CDSize wide = subBox->GetItemSize(wrapped, natural.cx + 3.0, &request);
    EXPECT_NEAR(wide.cx, natural.cx + 3.0, 1e-6);
    // Offered no more than it needs, nothing is shared.
    const CDSize same = subBox->GetItemSize(wrapped, natural.cx + 5e-7, &request);
    EXPECT_NEAR(same.cx, natural.cx, tolerance);
}

TEST_F(SubBoxRecords, AStoredColumnCountOfZeroStandsTheRecordsInOneColumn)
{
    build(4, 0);
    EXPECT_EQ(info.GetMRBColCount(), 0);
    const std::vector<CZTBox *> boxes = records();
    double y = ownSize().cy;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        y += gap;
        const CDPoint at = static_cast<CZTGroupBox *>(boxes[k])->CZTGroupBox::GetPosition();
        EXPECT_NEAR(at.x, 0.0, tolerance) << k;
        EXPECT_NEAR(at.y, y, tolerance) << k;
        y += recordInfos[k]->GetSize().cy;
    }
    EXPECT_NEAR(subBox->GetSize().cy, y, tolerance);
}

TEST_F(SubBoxRecords, MoreStoredColumnsThanRecordsStandThemInOneRow)
{
    build(4, 100000);
    const std::vector<CZTBox *> boxes = records();
    double x = ownSize().cx;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        x += gap;
        const CDPoint at = static_cast<CZTGroupBox *>(boxes[k])->CZTGroupBox::GetPosition();
        EXPECT_NEAR(at.x, x, tolerance) << k;
        EXPECT_NEAR(at.y, 0.0, tolerance) << k;
        x += recordInfos[k]->GetSize().cx;
    }
    EXPECT_NEAR(subBox->GetSize().cx, x, 1e-6) << "three gaps, no empty columns";
}

} // namespace kvx::test::BoxPicturesTest
