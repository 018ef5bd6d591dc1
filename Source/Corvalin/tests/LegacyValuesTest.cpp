// The values every reader of the older chart-file layouts shares: record fields, colours
// stored red-blue-green, the code tables, the attribute record and the text look and shadow
// it collects, the default text style, and the paper sizes of the page setup.

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Model/ProjectResult.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::LegacyValuesTest {

using ZTX::CLegacyAccumulators;
using ZTX::CLegacyAttribute;
using ZTX::CReader;

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

/// The code `run` fails the read with; 0 when it does not.
int failure(const std::function<void()> &run)
{
    try {
        run();
    } catch (const CReader::CReadError &error) {
        return error.Code();
    }
    return 0;
}

/// An attribute record's bytes.
QByteArray attributeRecord(std::uint16_t id, std::int32_t value, std::uint16_t run = 0)
{
    const auto v = std::uint32_t(value);
    return bytes({id & 0xFF, id >> 8, int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF),
                  int(v >> 24), run & 0xFF, run >> 8});
}

CLegacyAttribute attribute(std::uint16_t id, std::int32_t value)
{
    const QByteArray record = attributeRecord(id, value);
    return ZTX::ReadLegacyAttribute(std::uint16_t(record.size()), record.constData());
}

class LegacyValues : public ::testing::Test
{
protected:
    XPtr<CReader> reader = [] {
        XPtr<CReader> made;
        made.Assign(new CReader(nullptr, 0));
        return made;
    }();
};

TEST_F(LegacyValues, FieldsAreLittleEndianAndColoursRedBlueGreen)
{
    const QByteArray data = bytes({0x10, 0x20, 0x30, 0xFF, 0xFE, 0xFF, 0xFF});
    EXPECT_EQ(ZTX::LegacyColour(data.constData(), 0), 0x203010u)
        << "red 0x10, blue 0x20, green 0x30";
    EXPECT_EQ(ZTX::LegacyColour(data.constData(), 1), 0x30FF20u) << "green 0xFF in the middle";
    EXPECT_EQ(ZTX::LegacyU16(data.constData(), 0), 0x2010);
    EXPECT_EQ(ZTX::LegacyS16(data.constData(), 3), std::int16_t(0xFEFF));
    EXPECT_EQ(ZTX::LegacyU32(data.constData(), 0), 0xFF302010u);
    EXPECT_EQ(ZTX::LegacyS32(data.constData(), 3), -257);
    EXPECT_DOUBLE_EQ(ZTX::LegacyDistance(*reader, 144), 1.0) << "1/144 inch per unit at first";
    reader->SetDistanceScale(0.5);
    EXPECT_DOUBLE_EQ(ZTX::LegacyDistance(*reader, 3), 1.5);
}

TEST_F(LegacyValues, ShortAndUndersizedRecordsFailTheRead)
{
    const QByteArray sized = bytes({6, 0, 1, 2, 3, 4});
    EXPECT_EQ(failure([&] { ZTX::LegacyNeedSized(6, sized.constData(), 6); }), 0);
    EXPECT_EQ(failure([&] { ZTX::LegacyNeedSized(5, sized.constData(), 4); }), prBrokenRecords)
        << "shorter than it says it is";
    EXPECT_EQ(failure([&] { ZTX::LegacyNeedSized(6, sized.constData(), 8); }), prBrokenRecords)
        << "shorter than the reading needs";
    EXPECT_EQ(failure([&] { ZTX::LegacyNeedSized(1, sized.constData(), 0); }), prBrokenRecords)
        << "no room for its size";
    const QByteArray record = attributeRecord(3, 7);
    EXPECT_EQ(failure([&] { ZTX::ReadLegacyAttribute(7, record.constData()); }), prBrokenRecords);
    const CLegacyAttribute read = ZTX::ReadLegacyAttribute(8, attributeRecord(9, -5, 12).constData());
    EXPECT_EQ(read.id, 9);
    EXPECT_EQ(read.Signed(), -5);
    EXPECT_EQ(read.run, 12);
}

TEST_F(LegacyValues, CodeTables)
{
    struct Case
    {
        const char *table;
        std::int32_t (*convert)(std::int64_t);
        std::vector<std::pair<std::int64_t, std::int32_t>> pairs;
    };
    const std::vector<Case> cases = {
        {"shadow kind", ZTX::ShadowKindFromLegacy, {{0, 0}, {1, 1}, {9, 9}, {10, 0}, {-1, 0}}},
        {"box shape", ZTX::BoxShapeFromLegacy, {{0, 1}, {1, 2}, {2, 3}, {3, 1}}},
        {"border kind",
         ZTX::BorderKindFromLegacy,
         {{0, 0}, {1, 2}, {4, 6}, {12, 3}, {13, 4}, {14, 5}, {22, 10}, {23, 11}, {24, 12},
          {31, 7}, {41, 8}, {51, 9}, {2, 1}, {52, 1}}},
        {"pen style",
         ZTX::PenStyleFromLegacy,
         {{1, 0x12000}, {2, 0x12000}, {3, 0x12002}, {4, 0x12001}, {0, 5}, {5, 5}}},
        {"arrow absent", ZTX::ArrowAbsentFromLegacy, {{0, 1}, {1, 0}, {7, 0}}},
        {"person-name format",
         ZTX::PersonNameFormatFromLegacy,
         {{0, 0}, {1, 1}, {5, 5}, {6, 0}, {7, 0}, {8, 8}, {12, 12}, {13, 0}, {14, 0}, {15, 15},
          {28, 28}, {29, 0}}},
        {"subtitle number",
         ZTX::SubTitleNumberFromLegacy,
         {{0, 1}, {5, 6}, {6, 0}, {7, 0}, {-1, 0}}},
    };
    for (const Case &c : cases) {
        for (const auto &[in, out] : c.pairs)
            EXPECT_EQ(c.convert(in), out) << c.table << " of " << in;
    }
}

TEST_F(LegacyValues, AttributesFillTheTextLook)
{
    CLegacyAccumulators collected;
    CTextStyle &text = collected.Text();
    for (std::int32_t height : {12, -12}) {
        text.m_members = 0;
        EXPECT_TRUE(collected.Collect(*reader, attribute(9, height)));
        EXPECT_EQ(text.m_font.lfHeight, -12) << height;
        EXPECT_EQ(text.m_members, CTextStyle::mHeight);
    }
    const std::vector<std::pair<std::int32_t, std::uint8_t>> alignments = {
        {0, CTextStyle::alignLeft}, {1, CTextStyle::alignCenter}, {2, CTextStyle::alignRight},
        {3, CTextStyle::alignCenter}};
    for (const auto &[value, alignment] : alignments) {
        collected.Collect(*reader, attribute(7, value));
        EXPECT_EQ(text.m_alignment, alignment) << value;
    }
    collected.Collect(*reader, attribute(1, 0x1 | 0x4 | 0x400));
    EXPECT_EQ(text.m_font.lfWeight, 700);
    EXPECT_EQ(text.m_font.lfItalic, 0);
    EXPECT_EQ(text.m_font.lfUnderline, 1);
    EXPECT_EQ(text.m_font.lfStrikeOut, 1);
    collected.Collect(*reader, attribute(1, 0x2));
    EXPECT_EQ(text.m_font.lfWeight, 400);
    EXPECT_EQ(text.m_font.lfItalic, 1);
    collected.Collect(*reader, attribute(3, std::int32_t(0xAB203010)));
    EXPECT_EQ(text.m_color, 0x203010u) << "a colour value keeps its low three bytes";
    collected.Collect(*reader, attribute(6, 5));
    EXPECT_EQ(text.m_wordWrap, 1);
    EXPECT_EQ(text.m_members, CTextStyle::mHeight | CTextStyle::mAlignment | 0x3C |
                                  CTextStyle::mColor | CTextStyle::mWordWrap);

    text.SetFaceName(QStringLiteral("Arial"));
    text.m_font.lfCharSet = 2;
    EXPECT_TRUE(collected.Collect(*reader, attribute(2, 77)));
    EXPECT_EQ(text.FaceName(), QStringLiteral("Arial")) << "a font the table lacks changes nothing";
    EXPECT_EQ(text.m_font.lfCharSet, 2);
    EXPECT_EQ(text.m_members & (CTextStyle::mFaceName | CTextStyle::mCharSet), 0);

    EXPECT_FALSE(collected.Collect(*reader, attribute(15, 1)));
    EXPECT_FALSE(CLegacyAccumulators::CollectText(*reader, attribute(6, 1), text, true))
        << "the default text style takes no word wrap";
}

TEST_F(LegacyValues, AttributesFillTheShadowAndItsOffsetsAreNormalised)
{
    CLegacyAccumulators collected;
    CShadowStyle &shadow = collected.Shadow();
    collected.Collect(*reader, attribute(13, -20));
    collected.Collect(*reader, attribute(12, 30));
    collected.Collect(*reader, attribute(10, std::int32_t(0x11223344)));
    collected.Collect(*reader, attribute(11, 0x00445566));
    collected.Collect(*reader, attribute(14, 12));
    EXPECT_EQ(shadow.m_members, 0x37);
    EXPECT_EQ(shadow.m_style, 0) << "an unknown shadow kind is none";
    EXPECT_EQ(shadow.m_color, 0x223344u);
    EXPECT_EQ(shadow.m_highlight, 0x445566u);
    collected.NormaliseShadow();
    EXPECT_DOUBLE_EQ(shadow.m_offsetX, 20.0 / 144);
    EXPECT_DOUBLE_EQ(shadow.m_offsetY, 30.0 / 144);
    EXPECT_EQ(shadow.m_direction, sdHorzNegated);
    EXPECT_EQ(shadow.m_members, 0x3F);

    const std::vector<std::tuple<double, double, std::int32_t>> signs = {
        {1, 1, sdAsStored}, {-1, 1, sdHorzNegated}, {1, -1, sdVertNegated}, {-1, -1, sdBothNegated}};
    for (const auto &[x, y, direction] : signs) {
        CShadowStyle style(0);
        style.m_offsetX = x;
        style.m_offsetY = y;
        CLegacyAccumulators::NormaliseOffsets(style);
        EXPECT_EQ(style.m_direction, direction) << x << " " << y;
        EXPECT_DOUBLE_EQ(style.m_offsetX, 1.0);
        EXPECT_DOUBLE_EQ(style.m_offsetY, 1.0);
    }

    collected.ClearMasks();
    collected.NormaliseShadow();
    EXPECT_EQ(shadow.m_members, 0) << "an empty shadow is left alone";
}

TEST_F(LegacyValues, TheDefaultTextStyle)
{
    CTextStyle style(0);
    style.m_font.lfItalic = 1;
    style.m_font.lfWidth = 9;
    CLegacyAccumulators::ResetDefaultText(style);
    EXPECT_EQ(style.m_members, 0x3FF);
    EXPECT_EQ(style.FaceName(), QStringLiteral("Calibri"));
    EXPECT_EQ(style.m_font.lfHeight, -12);
    EXPECT_EQ(style.m_font.lfWeight, 400);
    EXPECT_EQ(style.m_font.lfItalic, 0);
    EXPECT_EQ(style.m_font.lfWidth, 0) << "the font is cleared first";
    EXPECT_EQ(style.m_font.lfCharSet, 0);
    EXPECT_EQ(style.m_color, 0x282828u);
    EXPECT_EQ(style.m_wordWrap, 0);
    EXPECT_EQ(style.m_alignment, CTextStyle::alignCenter);
}

TEST_F(LegacyValues, PaperSizes)
{
    struct Case
    {
        int id;
        double width;
        double height;
    };
    const std::vector<Case> cases = {
        {1, 8.5, 11},           {5, 8.5, 14},          {8, 297 / 25.4, 420 / 25.4},
        {9, 210 / 25.4, 297 / 25.4}, {41, 8.5, 13},   {69, 200 / 25.4, 148 / 25.4},
        {75, 11, 8.5},          {118, 458 / 25.4, 324 / 25.4},
        {0, 8.5, 11},           {42, 8.5, 11},         {68, 8.5, 11},
        {119, 8.5, 11},         {-3, 8.5, 11},
    };
    for (const Case &c : cases) {
        const CReader::CPaperInches paper = CReader::PaperSizeInches(c.id);
        EXPECT_DOUBLE_EQ(paper.width, c.width) << c.id;
        EXPECT_DOUBLE_EQ(paper.height, c.height) << c.id;
    }
    EXPECT_NEAR(CReader::PaperSizeInches(8).width, 11.693, 0.0005);
    EXPECT_NEAR(CReader::PaperSizeInches(9).width, 8.268, 0.0005);
}

} // namespace kvx::test::LegacyValuesTest
