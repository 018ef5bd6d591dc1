// The drawings of a down-level save: the object codes and frames of every kind of drawing,
// the line, border, shadow and fill records, texts and pictures, and drawings made by the
// chart's own edits saved and read back through the reader of older chart bodies with the
// same kinds, order, rectangles, texts, looks and pictures.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartLegacy/LegacyDrawingFrame.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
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
#include "OrgGenerator.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::DownLevelDrawingsTest {

using namespace chart_file;
using ZTX::CDownLevelDrawings;

std::uint16_t u16(const QByteArray &data, int at)
{
    return std::uint16_t(std::uint8_t(data.at(at)) | std::uint8_t(data.at(at + 1)) << 8);
}

std::int32_t s32(const QByteArray &data, int at)
{
    return std::int32_t(std::uint32_t(u16(data, at)) | std::uint32_t(u16(data, at + 2)) << 16);
}

/// A rich-text service that keeps a text as it is: what it is given is what it builds, one
/// character at a time in the look it was given.
class PlainRichText final : public XRichText
{
public:
    void SetTextW(const QString &text, const CTextStyle &style) override
    {
        m_text = text;
        m_style = style;
    }
    void FormatFrom(int, const CTextStyle &) override {}
    void GetRichTextAndRelease(CTextStyle &style, QString &out) override
    {
        style = m_style;
        out = m_text;
        m_text.clear();
    }
    bool SetRichText(const CTextStyle &style, const QString &text, XObj *) override
    {
        SetTextW(text, style);
        return true;
    }
    bool GetTextAndRelease(QString &out) override
    {
        out = m_text;
        m_text.clear();
        return true;
    }
    bool GetCharOrRelease(int index, CTextStyle &style, QString &character) override
    {
        if (index >= m_text.size())
            return false;
        style = m_style;
        character = m_text.mid(index, 1);
        return true;
    }

private:
    QString m_text;
    CTextStyle m_style{0};
};

/// How one drawing is made: its type, rectangle, line direction (lines), text and look.
struct Made
{
    const char *what;
    std::int16_t type;
    CDRect rect;
    std::int32_t direction = 0;
    QString text;
    std::int32_t shape = 0;
    std::int32_t border = 1;
    std::uint32_t fill = 0x00FFFF; ///< solid; noColor: no fill
};

Made made(const char *what, std::int16_t type, CDRect rect, std::int32_t direction = 0,
          const QString &text = {}, std::int32_t shape = 0, std::int32_t border = 1,
          std::uint32_t fill = 0x00FFFF)
{
    return Made{what, type, rect, direction, text, shape, border, fill};
}

class DownLevelDrawings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.app.richText = &richText;
        project = organisation(host, 12);
        ASSERT_TRUE(project);
        subChart = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
        ASSERT_NE(subChart, nullptr);
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
        if (readBack)
            readBack->ClearHistory(true, true);
    }

    static CChart *chartOf(CSubChart &of)
    {
        XPtr<XChart> chart;
        of.GetChart(&chart);
        return chart ? dynamic_cast<CChart *>(chart.Get()) : nullptr;
    }
    void set(CDrawing &drawing, XProperty &property)
    {
        project->ExecuteCommand(XCommand(static_cast<XDataUnknown *>(&drawing), &property));
    }

    /// A drawing as the drawing tools make it: a new drawing of the chart, then its type and
    /// rectangle, its look and its text, each an edit of its own.
    CDrawing *add(const Made &made, XObj *binding = nullptr)
    {
        CChart *chart = chartOf(*subChart);
        XPtr<CDrawing> drawing;
        if (!chart || chart->AddDrawing({&drawing, binding, CDrawing::childNone}) == -1 ||
            !drawing)
            return nullptr;
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = made.type;
        style.m_rect = made.rect;
        set(*drawing, style);
        if (made.type == CDrawing::typeLine) {
            XPropAuto<CLineStyleProp> line(CLineStyle::mDirection | CLineStyle::mPattern |
                                           CLineStyle::mColor | CLineStyle::mWidth |
                                           CLineStyle::mStartArrow | CLineStyle::mEndArrow);
            line.m_direction = made.direction;
            line.m_pattern = lsDashed;
            line.m_color = sm::rgb(255, 0, 0);
            line.m_width = 2.0 / 144.0;
            line.m_startArrow.m_kind = CArrowSpec::akArrow;
            line.m_startArrow.m_height = 0.125;
            line.m_startArrow.m_length = 0.25;
            line.m_endArrow.m_kind = CArrowSpec::akNone;
            set(*drawing, line);
            XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
            shadow.m_style = ssDrop;
            shadow.m_offsetX = 0.125;
            shadow.m_offsetY = 0.0625;
            shadow.m_direction = sdAsStored;
            shadow.m_color = 0;
            shadow.m_highlight = sm::rgb(255, 255, 255);
            set(*drawing, shadow);
            return drawing.Get();
        }
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mShape | CBoxStyle::mBorderStyle |
                                     CBoxStyle::mBorderPattern | CBoxStyle::mBorderColor |
                                     CBoxStyle::mBackground);
        box.m_shape = made.shape;
        box.m_borderStyle = made.border;
        box.m_borderPattern = lsSolid;
        box.m_borderColor = sm::rgb(0, 0, 255);
        box.m_background.SetType(made.fill == noColor ? bkTransparent : bkSimple);
        box.m_background.m_color = made.fill;
        box.m_background.m_flags = 0;
        set(*drawing, box);
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = 0.0625;
        shadow.m_offsetY = 0.0625;
        shadow.m_direction = sdAsStored;
        shadow.m_color = 0;
        shadow.m_highlight = sm::rgb(255, 255, 255);
        set(*drawing, shadow);
        if (!made.text.isEmpty()) {
            XVariant value;
            value.SetText(made.text);
            project->ExecuteCommand(
                XCommand::ForVariant(static_cast<XDataUnknown *>(drawing.Get()), value));
        }
        return drawing.Get();
    }

    /// A picture of `size` bytes (a raw picture: its first byte 0xFF) given to a new picture
    /// drawing; its bytes into `bytes`.
    CDrawing *addPicture(int size, QByteArray &bytes)
    {
        CDrawing *drawing = add(made("picture", CDrawing::typePicture, {1.0, 3.0, 2.5, 4.0}));
        if (!drawing)
            return nullptr;
        bytes = QByteArray(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 13 + 5);
        bytes[0] = char(0xFF);
        XPtr<kvxpu::IPUPicture> image;
        if (!project->Services().Pictures().GetPictureForData(
                &image, 4, std::uint32_t(bytes.size()), bytes.constData(), QString()) ||
            !image)
            return nullptr;
        XVariant value;
        value.SetObject(static_cast<XObj *>(image.Get()));
        project->ExecuteCommand(XCommand::ForVariant(static_cast<XDataUnknown *>(drawing), value));
        return drawing;
    }

    /// The records of the drawings group of `bytes`.
    static std::vector<Record> drawingRecords(const QByteArray &bytes)
    {
        std::vector<Record> out;
        bool inside = false;
        for (const Record &record : ChartFile(bytes).records) {
            if (record.tag == 0x400E)
                inside = true;
            else if (record.tag == 0x600E)
                inside = false;
            else if (inside)
                out.push_back(record);
        }
        return out;
    }

    /// The drawings read back from `bytes`, in the chart's order.
    std::vector<CDrawing *> readDrawings(const QByteArray &bytes)
    {
        readBack = emptyProject(host);
        readBack->BeginBatch();
        const int result = readInto(host, *readBack, bytes);
        readBack->EndBatch();
        EXPECT_EQ(result, prOk);
        std::vector<CDrawing *> out;
        auto *own = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
        CChart *chart = own ? chartOf(*own) : nullptr;
        if (!chart)
            return out;
        for (const auto *list : {&chart->FreeDrawings(), &chart->BoundDrawings()})
            for (CDataUnknown *drawing : *list)
                out.push_back(dynamic_cast<CDrawing *>(drawing));
        return out;
    }

    Host host;
    PlainRichText richText;
    XPtr<CProject> project;
    XPtr<CProject> readBack;
    CSubChart *subChart = nullptr;
};

TEST(DownLevelDrawingCodes, ObjectCodesFlagsAndPictureStyles)
{
    struct Row
    {
        int type;
        std::int32_t direction;
        bool text;
        std::uint16_t code;
    };
    const Row rows[] = {
        {CDrawing::typeLine, 1, false, 5},  {CDrawing::typeLine, 2, false, 5},
        {CDrawing::typeLine, 3, false, 3},  {CDrawing::typeLine, 4, false, 3},
        {CDrawing::typeLine, 5, false, 4},  {CDrawing::typeLine, 6, false, 4},
        {CDrawing::typeLine, 7, false, 5},  {CDrawing::typeLine, 8, false, 5},
        {CDrawing::typeLine, 9, false, 0},  {CDrawing::typeBox, 0, true, 1},
        {CDrawing::typeFreeText, 0, true, 2}, {CDrawing::typeFreeText, 0, false, 1},
        {CDrawing::typeLabel, 0, true, 2},  {CDrawing::typeDate, 0, true, 2},
        {CDrawing::typeComment, 0, true, 2}, {CDrawing::typeLineLabel, 0, false, 1},
        {CDrawing::typePicture, 0, false, 8}, {CDrawing::typeNone, 0, false, 0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CDownLevelDrawings::ObjectCodeOf(row.type, row.direction, row.text), row.code)
            << "type " << row.type << " direction " << row.direction;
    EXPECT_TRUE(CDownLevelDrawings::ReversedLine(2));
    EXPECT_FALSE(CDownLevelDrawings::ReversedLine(7));
    EXPECT_FALSE(CDownLevelDrawings::ReversedLine(10)) << "no line runs that way";

    // The picture style stands for the image style it came from.
    CPictureStyle picture(CPictureStyle::AllMembers);
    picture.m_picture = CPictureStyle::bitStretched | CPictureStyle::bitScaleMode | 26;
    picture.m_sizeX = 1.5;
    picture.m_sizeY = 0.75;
    CZtImageStyle image(0);
    ImageStyleFromPicture(picture, image);
    const CPictureStyle back = CDownLevelDrawings::PictureStyleOf(image);
    EXPECT_EQ(back.m_members, CPictureStyle::AllMembers);
    EXPECT_EQ(back.m_picture, picture.m_picture);
    EXPECT_DOUBLE_EQ(back.m_sizeX, 1.5);
    EXPECT_DOUBLE_EQ(back.m_sizeY, 0.75);
    EXPECT_EQ(CDownLevelDrawings::PictureStyleOf(CZtImageStyle(0)).m_members, 0);
}

TEST(DownLevelDrawingCodes, TheFrameAroundATextRoomIsWhatTheReaderShrinksBack)
{
    struct Row
    {
        std::int32_t shape, border;
        double grownBy; ///< on every side, for a room 1 inch wide and 0.5 high
    };
    const Row rows[] = {
        {1, 1, 0.0},
        {2, 1, 0.5 * 0.0857864376},
        {2, 3, 0.5 * 0.0857864376 + 2.0 / 72.0},
        {3, 12, 0.5 / 6 + 7.0 / 72.0},
        {1, 7, 5.0 / 72.0},
    };
    for (const Row &row : rows) {
        CBoxStyle box(CBoxStyle::mShape | CBoxStyle::mBorderStyle);
        box.m_shape = row.shape;
        box.m_borderStyle = row.border;
        const CDRect room{2.0, 1.0, 3.0, 1.5};
        const CDRect frame = ZTX::FrameAroundTextInset(box, room);
        EXPECT_NEAR(room.left - frame.left, row.grownBy, 1e-9) << row.shape << "/" << row.border;
        EXPECT_NEAR(frame.bottom - room.bottom, row.grownBy, 1e-9);
        const CDRect again = ZTX::TextInsetFromBorder(box, frame);
        EXPECT_NEAR(again.left, room.left, 1e-12);
        EXPECT_NEAR(again.top, room.top, 1e-12);
        EXPECT_NEAR(again.right, room.right, 1e-12);
        EXPECT_NEAR(again.bottom, room.bottom, 1e-12);
    }
}

TEST_F(DownLevelDrawings, EveryKindWritesItsFrameAndRecords)
{
    const Made drawings[] = {
        made("a line to the left and up", CDrawing::typeLine, {1.0, 1.0, 2.0, 1.5}, 7),
        made("a box", CDrawing::typeBox, {1.0, 2.0, 2.0, 2.5}, 0, QString(), 2, 3),
        made("a text", CDrawing::typeFreeText, {3.0, 2.0, 4.0, 2.5}, 0, "Plain", 1, 1, noColor),
        made("a text without text", CDrawing::typeFreeText, {3.0, 3.0, 4.0, 3.5}),
        made("a label", CDrawing::typeLabel, {4.0, 1.0, 5.0, 1.5}, 0, "Rich"),
    };
    for (const Made &one : drawings)
        ASSERT_NE(add(one), nullptr) << one.what;

    const std::vector<Record> records = drawingRecords(saved(*project, 1));
    std::vector<std::uint16_t> tags;
    for (const Record &record : records)
        tags.push_back(record.tag);
    const std::vector<std::uint16_t> expected = {
        0x83, 0x56, 0x94, 0x93,                                    // the line
        0x83, 0x53, 0x92, 0x84,                                    // the box
        0x83, 0x53, 0x92, 0x84, 0xA1, 0x60, 0x4010, 0x61,          // the text, no fill
    };
    ASSERT_GE(tags.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint16_t>(tags.begin(), tags.begin() + 16), expected);

    const QByteArray &line = records[0].data;
    EXPECT_EQ(u16(line, 2), 5);
    EXPECT_EQ(u16(line, 20), 0) << "odd direction";
    EXPECT_EQ(s32(line, 8), 288) << "left: the line starts at its right end";
    EXPECT_EQ(s32(line, 12), 144);
    EXPECT_EQ(s32(line, 4), 216) << "top: it starts at its bottom";
    EXPECT_EQ(s32(line, 16), 144);
    EXPECT_EQ(u16(records[2].data, 8), 0) << "the start arrow";

    const QByteArray &box = records[4].data;
    EXPECT_EQ(u16(box, 2), 1);
    // A rounded box 1 inch by 0.5 with border kind 3: grown by 0.0428932 + 2/72 inch.
    const double grown = 0.5 * 0.0857864376 + 2.0 / 72.0;
    EXPECT_EQ(s32(box, 8), std::int32_t(std::floor((1.0 - grown) * 144 + 0.5)));
    EXPECT_EQ(s32(box, 4), std::int32_t(std::floor((2.0 - grown) * 144 + 0.5)));
    const QByteArray &fill = records[7].data;
    EXPECT_EQ(fill.mid(4, 3), QByteArray::fromHex("ff00ff")) << "yellow: red, blue, green";
    EXPECT_EQ(u16(fill, 8), 0);
    EXPECT_EQ(u16(records[8].data, 2), 2) << "a text";
    EXPECT_EQ(u16(records[11].data, 8), 0xFF) << "no fill";

    // The text without text is a framed drawing without a text run.
    std::size_t at = 16;
    while (at < records.size() && records[at].tag != 0x83)
        ++at;
    ASSERT_LT(at + 4, records.size());
    EXPECT_EQ(u16(records[at].data, 2), 1);
    EXPECT_EQ(records[at + 4].tag, 0x83) << "border, shadow and fill only";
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
    CDrawing *anchored = add(made("a box beside a box", CDrawing::typeBox, rect, 0, QString(), 0, 1),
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
    EXPECT_EQ(u16(data, 0), 14);
    EXPECT_GT(u16(data, 4), 0) << "a box number, never the root";
    EXPECT_EQ(s32(data, 6), ZTX::ToDownLevelUnits(1.75));
    EXPECT_EQ(s32(data, 10), ZTX::ToDownLevelUnits(0.875));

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
    const std::vector<std::uint16_t> expected = {0x83, 0x53, 0x92, 0x84, 0x85, 0x85, 0x80,
                                                 0x83, 0x53, 0x92, 0x84};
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
    CDrawing *text = add(made("a text", CDrawing::typeFreeText, {3.0, 2.0, 4.5, 2.5}, 0,
                              "Plain words"));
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

} // namespace kvx::test::DownLevelDrawingsTest
