// Drawings made by the chart's own edits, saved down-level and read back through the reader of
// older chart bodies: the same kinds, order, rectangles, texts and looks, a drawing anchored to
// a box still anchored to that box, a picture over one record whole, and a plain text's font
// through the font table.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DownLevelDrawingsFixture.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace kvx::test::DownLevelDrawingsReadBackTest {

using namespace chart_file;
using namespace DownLevelDrawingsFixture;

/// The path of `box` from the sub-chart's top position: the child index at every level.
std::vector<int> pathOf(XChPosition *box)
{
    std::vector<int> path;
    auto *own = dynamic_cast<CPosition *>(box);
    XPtr<XChPosition> up;
    while (own && own->GetParent(&up) && up) {
        auto *parent = dynamic_cast<CPosition *>(up.Get());
        if (!parent)
            break;
        const auto &children = parent->Children();
        int index = -1;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i].Get() == own)
                index = int(i);
        path.insert(path.begin(), index);
        own = parent;
    }
    return path;
}

TEST_F(DownLevelDrawings, DrawingsReadBackWithTheirKindsOrderRectanglesTextsAndLooks)
{
    const Made drawings[] = {
        made("a box", CDrawing::typeBox, {1.0, 2.0, 2.0, 2.5}, 0, QString(), 2, 3,
             sm::rgb(255, 0, 0)),
        made("an oval box", CDrawing::typeBox, {2.5, 2.0, 3.0, 3.0}, 0, QString(), 3, 1),
        made("a line down to the right", CDrawing::typeLine, {1.0, 1.0, 2.0, 1.5}, 1),
        made("a line up to the right", CDrawing::typeLine, {1.0, 1.0, 2.0, 1.5}, 2),
        made("a horizontal line to the left", CDrawing::typeLine, {1.0, 1.25, 3.0, 1.25}, 4),
        made("a vertical line upwards", CDrawing::typeLine, {4.0, 1.0, 4.0, 2.0}, 6),
        made("a line up to the left", CDrawing::typeLine, {1.0, 1.0, 2.0, 1.5}, 7),
        made("a line down to the left", CDrawing::typeLine, {1.0, 1.0, 2.0, 1.5}, 8),
        made("a label", CDrawing::typeLabel, {4.0, 1.0, 5.0, 1.5}, 0, "Rich text", 2, 2),
    };
    for (const Made &one : drawings)
        ASSERT_NE(add(one), nullptr) << one.what;
    const std::vector<CDrawing *> read = readDrawings(saved(*project, 1));
    ASSERT_EQ(read.size(), std::size(drawings));

    // The reader puts boxes before lines before texts, each kind in the order saved; the page
    // loses its margin and the header room: one shift for every drawing.
    double shiftX = 0, shiftY = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Made &one = drawings[i];
        SCOPED_TRACE(one.what);
        ASSERT_NE(read[i], nullptr);
        EXPECT_EQ(read[i]->Type(), one.type);
        const CDRect &rect = read[i]->Rect();
        if (i == 0) {
            shiftX = rect.left - one.rect.left;
            shiftY = rect.top - one.rect.top;
        }
        EXPECT_NEAR(rect.left - shiftX, one.rect.left, 1.0 / 144);
        EXPECT_NEAR(rect.top - shiftY, one.rect.top, 1.0 / 144);
        EXPECT_NEAR(rect.right - shiftX, one.rect.right, 1.0 / 144);
        EXPECT_NEAR(rect.bottom - shiftY, one.rect.bottom, 1.0 / 144);
        if (one.type == CDrawing::typeLine) {
            XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
            ASSERT_TRUE(read[i]->GetProp(&line, false));
            EXPECT_EQ(line.m_direction, one.direction);
            EXPECT_EQ(line.m_pattern, lsDashed);
            EXPECT_EQ(line.m_color, sm::rgb(255, 0, 0));
            EXPECT_DOUBLE_EQ(line.m_width, 2.0 / 144.0);
            EXPECT_EQ(line.m_startArrow.m_kind, CArrowSpec::akArrow);
            EXPECT_DOUBLE_EQ(line.m_startArrow.m_length, 0.25);
            EXPECT_EQ(line.m_endArrow.m_kind, CArrowSpec::akNone);
            XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
            read[i]->GetProp(&shadow, false);
            EXPECT_EQ(shadow.m_style, ssDrop);
            EXPECT_DOUBLE_EQ(shadow.m_offsetX, 0.125);
            continue;
        }
        XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
        ASSERT_TRUE(read[i]->GetProp(&box, false));
        EXPECT_EQ(box.m_shape, one.shape);
        EXPECT_EQ(box.m_borderStyle, one.border);
        EXPECT_EQ(box.m_borderColor, sm::rgb(0, 0, 255));
        EXPECT_EQ(box.m_background.m_type, bkSimple);
        EXPECT_EQ(box.m_background.m_color, one.fill);
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        read[i]->GetProp(&shadow, false);
        EXPECT_EQ(shadow.m_style, ssDrop);
        EXPECT_DOUBLE_EQ(shadow.m_offsetY, 0.0625);
        if (!one.text.isEmpty()) {
            XVariant text;
            read[i]->GetValue(text);
            EXPECT_EQ(text.GetText(), one.text);
        }
    }
    // The page's margin comes off; a drawing below the header room gets it back.
    CSubChartStyle page(CSubChartStyle::mMargins);
    subChart->GetSubChartStyle(page);
    EXPECT_NEAR(shiftX, -page.m_margins[0], 1.0 / 144);
    EXPECT_NEAR(shiftY, -page.m_margins[1] + 14.0 / 72.0, 1.0 / 144);
}

TEST_F(DownLevelDrawings, ADrawingAnchoredToABoxReadsBackAnchoredToThatBox)
{
    // The drawings go to the sub-chart of a generated organisation, the one a save writes.
    project->ClearHistory(true, true);
    project = emptyProject(host);
    ASSERT_TRUE(project);
    COrgGenerator generator(*project, 12);
    generator.SetWithPersons(false);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    CPosition *root = COrgGenerator::RootOf(generator.Charts().front());
    ASSERT_TRUE(root && !root->Children().empty()) << "the organisation has boxes";
    XPtr<XObj> holder;
    ASSERT_TRUE(root->GetSubChart(&holder) && holder);
    subChart = dynamic_cast<CSubChart *>(holder.Get());
    ASSERT_NE(subChart, nullptr);
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    // A box below the top box: its number is more than 1.
    CPosition *box = root->Children().front().Get();
    if (!box->Children().empty())
        box = box->Children().back().Get();
    const std::vector<int> path = pathOf(box);
    const CDRect rect{1.0, 0.5, 2.5, 1.25};
    CDrawing *anchored =
        add(made("a box beside a box", CDrawing::typeBox, rect, 0, QString(), 0, 1),
            static_cast<XObj *>(static_cast<XChPosition *>(box)));
    ASSERT_NE(anchored, nullptr);
    ASSERT_EQ(anchored->Anchor(), static_cast<CDataUnknown *>(box));
    add(made("a box on the page", CDrawing::typeBox, {4.0, 4.0, 5.0, 5.0}));

    const QByteArray file = saved(*project, 1);
    const std::vector<Record> records = drawingRecords(file);
    std::vector<std::size_t> anchors;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].tag == 0x0097)
            anchors.push_back(i);
    ASSERT_EQ(anchors.size(), 1u) << "only the anchored drawing names a box";
    ASSERT_GT(anchors[0], 0u);
    EXPECT_EQ(records[anchors[0] - 1].tag, 0x0083) << "the anchor follows its drawing's frame";
    const QByteArray &data = records[anchors[0]].data;
    ASSERT_EQ(data.size(), 14);
    EXPECT_EQ(wordAt(data, 0), 14);
    EXPECT_GT(wordAt(data, 4), 0) << "a box number, never the root";
    EXPECT_EQ(signedLongAt(data, 6), ZTX::ToDownLevelUnits(1.75));
    EXPECT_EQ(signedLongAt(data, 10), ZTX::ToDownLevelUnits(0.875));

    std::vector<CDrawing *> read = readDrawings(file);
    ASSERT_EQ(read.size(), 2u);
    CDrawing *again = nullptr;
    for (CDrawing *drawing : read)
        if (drawing && drawing->Anchor())
            again = drawing;
    ASSERT_NE(again, nullptr) << "the anchored drawing is anchored again";
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::AllMembers);
    ASSERT_TRUE(again->GetProp(&style, false));
    EXPECT_EQ(style.m_anchorMode, drawingAnchoredToPosition);
    auto *readBox = dynamic_cast<XChPosition *>(style.m_anchor.Get());
    ASSERT_NE(readBox, nullptr);
    EXPECT_EQ(pathOf(readBox), path) << "to the box in the same place of the tree";
    EXPECT_NEAR(style.m_rect.left, rect.left, 1.0 / 144);
    EXPECT_NEAR(style.m_rect.top, rect.top, 1.0 / 144);
    EXPECT_NEAR(style.m_rect.right, rect.right, 1.0 / 144);
    EXPECT_NEAR(style.m_rect.bottom, rect.bottom, 1.0 / 144);
}

TEST_F(DownLevelDrawings, APictureOverOneRecordReadsBackWhole)
{
    QByteArray bytes;
    ASSERT_NE(addPicture(130000, bytes), nullptr);
    ASSERT_NE(add(made("a box", CDrawing::typeBox, {1.0, 2.0, 2.0, 2.5})), nullptr);
    const QByteArray file = saved(*project, 1);
    std::vector<std::uint16_t> tags;
    for (const Record &record : drawingRecords(file))
        tags.push_back(record.tag);
    const std::vector<std::uint16_t> expected = {0x83, 0x53, 0x92, 0x84, 0x85, 0x85,
                                                 0x80, 0x83, 0x53, 0x92, 0x84};
    EXPECT_EQ(tags, expected);

    const std::vector<CDrawing *> read = readDrawings(file);
    ASSERT_EQ(read.size(), 2u);
    ASSERT_EQ(read[0]->Type(), CDrawing::typePicture);
    XPtr<kvxpu::IPUPicture> image;
    ASSERT_TRUE(read[0]->GetPicture(image));
    ASSERT_TRUE(image);
    zt::platform::MemoryStream back;
    std::int32_t format = 0;
    ASSERT_TRUE(image->SaveToStream(&back, format));
    EXPECT_EQ(back.bytes().size(), bytes.size());
    EXPECT_TRUE(back.bytes() == bytes) << "both chunks reach the drawing";
    EXPECT_EQ(read[1]->Type(), CDrawing::typeBox);
}

TEST_F(DownLevelDrawings, APlainTextKeepsItsTextAndFontThroughTheFontTable)
{
    CDrawing *text =
        add(made("a text", CDrawing::typeFreeText, {3.0, 2.0, 4.5, 2.5}, 0, "Plain words"));
    ASSERT_NE(text, nullptr);
    XPropAuto<CTextStyleProp> look(CTextStyle::mFaceName | CTextStyle::mWeight);
    look.SetFaceName(QStringLiteral("Verdana"));
    look.m_font.lfWeight = 700;
    set(*text, look);

    const QByteArray file = saved(*project, 1);
    // The font table (group 0x400B) names the text's face before the drawings use it.
    bool named = false;
    for (const Record &record : ChartFile(file).records)
        named = named || (record.tag == 0x25 && record.data.contains("Verdana"));
    EXPECT_TRUE(named);

    const std::vector<CDrawing *> read = readDrawings(file);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Type(), CDrawing::typeLabel) << "every text reads back as a label";
    XVariant value;
    read[0]->GetValue(value);
    EXPECT_EQ(value.GetText(), QStringLiteral("Plain words"));
    XPropAuto<CTextStyleProp> back(CTextStyle::mFaceName | CTextStyle::mWeight);
    ASSERT_TRUE(read[0]->GetProp(&back, false));
    EXPECT_EQ(back.FaceName(), QStringLiteral("Verdana"));
    EXPECT_EQ(back.m_font.lfWeight, 700);
}

} // namespace kvx::test::DownLevelDrawingsReadBackTest
