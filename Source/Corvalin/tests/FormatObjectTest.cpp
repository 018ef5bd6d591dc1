// The shared format objects: interning equal values to one object, the take that fails, the
// values normalised so that they find themselves again, and the record round trip.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/ArrowFmt.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Formats/LineFmt.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/Shadow.h"
#include "Corvalin/Formats/SpacingFmt.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FormatRecords.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kvx::test {

namespace {

void setFace(CTextStyle &text, const char16_t *face)
{
    std::memset(text.m_font.lfFaceName, 0, sizeof(text.m_font.lfFaceName));
    for (int i = 0; face[i] && i < 32; ++i)
        text.m_font.lfFaceName[i] = face[i];
}

XPropAuto<CLineStyleProp> lineOf(std::int32_t pattern, std::uint32_t color, double width,
                                 std::int32_t direction = 0)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mDirection |
                                   CLineStyle::mColor | CLineStyle::mWidth);
    line.m_pattern = pattern;
    line.m_color = color;
    line.m_width = width;
    line.m_direction = direction;
    return line;
}

XPropAuto<CTextStyleProp> textOf(std::int32_t height, const char16_t *face = u"Arial")
{
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    setFace(text, face);
    text.m_font.lfHeight = height;
    text.m_font.lfWeight = 700;
    text.m_font.lfItalic = 1;
    text.m_color = 0x336699;
    text.m_alignment = CTextStyle::alignCenter;
    text.m_wordWrap = 1;
    return text;
}

XPropAuto<CSpacingStyleProp> spacingOf(double top, double vertical)
{
    XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::AllMembers);
    spacing.m_top = top;
    spacing.m_bottom = spacing.m_horizontal = 11.0 / 72;
    spacing.m_vertical = vertical;
    spacing.m_groupDistance = 0.5;
    return spacing;
}

XPropAuto<CBoxShadowProp> shadowOf(std::int32_t style, std::uint32_t highlight = 0x123456)
{
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = style;
    shadow.m_offsetX = 0.1;
    shadow.m_offsetY = 0.2;
    shadow.m_direction = sdBothNegated;
    shadow.m_color = 0x808080;
    shadow.m_highlight = highlight;
    return shadow;
}

} // namespace

TEST(FormatObjectIntern, NearlyEqualWidthsShareOneLineFormat)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto width = lineOf(0, 0xff, 1.0 / 72);
    auto first = InternFormat(*project, width, fciLineFmt);
    ASSERT_TRUE(first);
    auto nearly = lineOf(0, 0xff, 1.0 / 72 + 1e-12);
    EXPECT_EQ(InternFormat(*project, nearly, fciLineFmt).Get(), first.Get());
    auto wider = lineOf(0, 0xff, 1.0 / 72 + 1e-6);
    auto other = InternFormat(*project, wider, fciLineFmt);
    ASSERT_TRUE(other);
    EXPECT_NE(other.Get(), first.Get());
    EXPECT_EQ(project->GetCache()->Count(fciLineFmt), 2u);
}

TEST(FormatObjectIntern, NoLineIgnoresColourAndWidthAndFillsItsOwn)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto red = lineOf(5, 0xff0000, 0.5);
    auto blue = lineOf(5 | 0x300, 0x0000ff, 2.0);
    auto first = InternFormat(*project, red, fciLineFmt);
    ASSERT_TRUE(first);
    EXPECT_EQ(InternFormat(*project, blue, fciLineFmt).Get(), first.Get());

    auto filled = lineOf(0x705, 1, 3.0);
    filled.SetMembers(CLineStyle::AllMembers);
    ASSERT_TRUE(FillProperty(*first, filled));
    EXPECT_EQ(filled.m_pattern, 5) << "bits 8 to 11 cleared";
    EXPECT_EQ(filled.m_color, 0u);
    EXPECT_DOUBLE_EQ(filled.m_width, 1.0 / 72);
    EXPECT_EQ(filled.GetMembers(), CLineStyle::AllMembers) << "the arrows and connector kept";
}

TEST(FormatObjectIntern, HeightsOfEitherSignAndFacesOfEitherCaseMatch)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto positive = textOf(12, u"Arial");
    auto negative = textOf(-12, u"ARIAL");
    auto text = InternFormat(*project, positive, fciTextFmt);
    ASSERT_TRUE(text);
    EXPECT_EQ(dynamic_cast<CTextFmt &>(*text).m_height, -12);
    EXPECT_EQ(InternFormat(*project, negative, fciTextFmt).Get(), text.Get());
    auto font = InternFormat(*project, positive, fciLogFont);
    ASSERT_TRUE(font);
    EXPECT_EQ(InternFormat(*project, negative, fciLogFont).Get(), font.Get());

    auto other = textOf(14, u"Arial Narrow");
    EXPECT_NE(InternFormat(*project, other, fciTextFmt).Get(), text.Get());
    EXPECT_NE(InternFormat(*project, other, fciLogFont).Get(), font.Get());

    // A text format read from a height of 12 holds -12 and matches both signs.
    auto read = ReadFormat(*project, fciTextFmt, 40, {ValueRecord<std::int32_t>(0x14, 12)}, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(dynamic_cast<CTextFmt &>(*read).m_height, -12);
    XPropAuto<CTextStyleProp> plain(CTextStyle::AllMembers);
    for (std::int32_t height : {12, -12}) {
        plain.m_font.lfHeight = height;
        EXPECT_TRUE(read->IsEqual(&plain)) << height;
    }
}

TEST(FormatObjectIntern, TheFirstEqualObjectInIdOrderIsTheAnswer)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto spacing = spacingOf(0.25, 7.0 / 72);
    const std::vector<FormatRecord> records = {
        ValueRecord(0x18, 0.25), ValueRecord(0x28, 11.0 / 72), ValueRecord(0x38, 11.0 / 72),
        ValueRecord(0x48, 7.0 / 72)};
    auto later = ReadFormat(*project, fciSpacingFmt, 9, records, false);
    auto earlier = ReadFormat(*project, fciSpacingFmt, 4, records, false);
    ASSERT_TRUE(later && earlier);
    EXPECT_EQ(InternFormatId(*project, spacing, fciSpacingFmt), 4);
}

TEST(FormatObjectIntern, AFailedTakeInternsNothingAndReportsItsError)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    CDataCacher &cache = *project->GetCache();
    auto spacing = spacingOf(0.25, 0.1);
    spacing.SetMembers(CSpacingStyle::AllMembers & ~CSpacingStyle::mVertical);
    const int nextId = cache.NextIdOf(fciSpacingFmt);
    EXPECT_FALSE(InternFormat(*project, spacing, fciSpacingFmt));
    EXPECT_EQ(project->GetResult(), formatTakeError);
    EXPECT_EQ(cache.Count(fciSpacingFmt), 0u);
    EXPECT_EQ(cache.NextIdOf(fciSpacingFmt), nextId);

    // A property of another style class, and a line without an arrow for the arrow format.
    auto shadow = shadowOf(1);
    EXPECT_EQ(InternFormatId(*project, shadow, fciSpacingFmt), -1);
    auto line = lineOf(0, 0, 0.1);
    EXPECT_EQ(InternFormatId(*project, line, fciArrowFmt), -1);
    EXPECT_EQ(cache.Count(fciArrowFmt), 0u);
    // A class without a list answers none.
    EXPECT_EQ(InternFormatId(*project, line, -1040), -1);
}

TEST(FormatObjectIntern, OutOfRangeValuesInternToOneObject)
{
    HeapBalance balance;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        int classId;
        std::function<XPtr<CDataCached>(RecordingProject &)> intern;
    } cases[] = {
        {"NaN width", fciLineFmt,
         [&](RecordingProject &p) {
             auto line = lineOf(0, 1, nan);
             return InternFormat(p, line, fciLineFmt);
         }},
        {"wide direction code", fciLineFmt,
         [](RecordingProject &p) {
             auto line = lineOf(0, 1, 0.1, 300);
             return InternFormat(p, line, fciLineFmt);
         }},
        {"lowest height", fciTextFmt,
         [](RecordingProject &p) {
             auto text = textOf(INT_MIN);
             return InternFormat(p, text, fciTextFmt);
         }},
        {"unknown shadow style", fciShadow,
         [](RecordingProject &p) {
             auto shadow = shadowOf(200);
             return InternFormat(p, shadow, fciShadow);
         }},
        {"infinite spacing", fciSpacingFmt,
         [&](RecordingProject &p) {
             auto spacing = spacingOf(inf, nan);
             return InternFormat(p, spacing, fciSpacingFmt);
         }},
        {"unknown arrow kind", fciArrowFmt,
         [](RecordingProject &p) {
             auto line = lineOf(0, 0, 0.1);
             line.SetMembers(line.GetMembers() | CLineStyle::mEndArrow);
             line.m_endArrow = {7, 0.1, 0.2, 0.0};
             return InternFormat(p, line, fciArrowFmt);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto project = RecordingProject::Make();
        auto first = c.intern(*project);
        ASSERT_TRUE(first);
        EXPECT_EQ(c.intern(*project).Get(), first.Get());
        EXPECT_EQ(project->GetCache()->Count(c.classId), 1u);
        // Its records read back to an object equal to it.
        auto read = ReadFormat(*project, c.classId, 50, WrittenRecords(*first), false);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(first.Get()));
    }
}

// Effects words no text style could carry (bits above 11, or bit 11 without a wrap record)
// still equal themselves, read once or read again.
TEST(FormatObjectRecords, TextEffectsNoStyleCarriesStillEqualThemselves)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const std::vector<FormatRecord> cases[] = {
        {ValueRecord<std::uint16_t>(0x42, 0x1000)},
        {ValueRecord<std::uint16_t>(0x42, 0xF802)},
        {ValueRecord<std::uint16_t>(0x42, 0x0800), ValueRecord<std::uint8_t>(0x50, 0)},
    };
    int id = 1;
    for (const auto &records : cases) {
        SCOPED_TRACE(id);
        auto read = ReadFormat(*project, fciTextFmt, id++, records, false);
        auto again = ReadFormat(*project, fciTextFmt, id++, records, false);
        ASSERT_TRUE(read);
        ASSERT_TRUE(again);
        EXPECT_TRUE(read->IsEqual(read.Get()));
        EXPECT_TRUE(read->IsEqual(again.Get()));
        EXPECT_EQ(read->HashKey(), again->HashKey());
    }
    auto wraps =
        ReadFormat(*project, fciTextFmt, id++, {ValueRecord<std::uint16_t>(0x42, 0x1000)}, false);
    auto plain =
        ReadFormat(*project, fciTextFmt, id++, {ValueRecord<std::uint16_t>(0x42, 0x2000)}, false);
    ASSERT_TRUE(wraps);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(wraps->IsEqual(plain.Get())) << "the unknown bits still tell formats apart";
}

TEST(FormatObjectRecords, ReadingNormalisesArrowsAndShadows)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const double sizes[3] = {0.1, 0.2, 0.3};
    FormatRecord sizeRecord{0x19, std::vector<char>(sizeof(sizes)), 3};
    std::memcpy(sizeRecord.data.data(), sizes, sizeof(sizes));

    auto three = ReadFormat(*project, fciArrowFmt, 1,
                            {ValueRecord<std::uint8_t>(0x20, 3), sizeRecord}, false);
    ASSERT_TRUE(three);
    auto &arrow = dynamic_cast<CArrowFmt &>(*three);
    EXPECT_EQ(arrow.m_kind, 1);
    EXPECT_EQ(arrow.m_length, 0.2);
    auto two = ReadFormat(*project, fciArrowFmt, 2, {ValueRecord<std::uint8_t>(0x20, 2)}, false);
    ASSERT_TRUE(two);
    EXPECT_EQ(dynamic_cast<CArrowFmt &>(*two).m_kind, 2);

    auto none = ReadFormat(*project, fciShadow, 1, {ValueRecord<std::uint8_t>(0x10, 0)}, false);
    ASSERT_TRUE(none);
    auto &shadow = dynamic_cast<CShadow &>(*none);
    EXPECT_DOUBLE_EQ(shadow.m_offsetX, 1.0 / 18);
    EXPECT_DOUBLE_EQ(shadow.m_offsetY, 1.0 / 18);
    EXPECT_EQ(shadow.m_color, 0u);
    EXPECT_EQ(shadow.m_highlight, 0xffffffu);

    auto drop = shadowOf(ssDrop, 0x010203);
    auto taken = InternFormat(*project, drop, fciShadow);
    ASSERT_TRUE(taken);
    EXPECT_EQ(dynamic_cast<CShadow &>(*taken).m_highlight, 0xffffffu);
    auto raised = shadowOf(ssRaised, 0x010203);
    auto other = InternFormat(*project, raised, fciShadow);
    ASSERT_TRUE(other);
    EXPECT_EQ(dynamic_cast<CShadow &>(*other).m_highlight, 0x010203u);
}

TEST(FormatObjectRecords, TextWordWrapRecordFollowsTheVersion)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto text = textOf(10);
    auto format = InternFormat(*project, text, fciTextFmt);
    ASSERT_TRUE(format);
    auto hasWrap = [](const std::vector<FormatRecord> &records) {
        for (const FormatRecord &r : records)
            if (r.tag == 0x50)
                return true;
        return false;
    };
    EXPECT_TRUE(hasWrap(WrittenRecords(*format)));
    EXPECT_TRUE(hasWrap(WrittenRecords(*format, textWordWrapVersion + 1)));
    EXPECT_FALSE(hasWrap(WrittenRecords(*format, textWordWrapVersion)));
}

// A font description ends its face at the first zero, so a counted face record is read only up
// to a zero inside it: otherwise the font held would match no font, not even the one it fills,
// and its records read back would not equal it.
TEST(FormatObjectRecords, AFaceIsReadUpToItsFirstZero)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const struct
    {
        const char *why;
        std::u16string stored;
        int count;
        QString face;
    } cases[] = {
        {"a zero inside a counted face", std::u16string(u"Ar\0ial", 6), 6, "Ar"},
        {"a counted face that starts with a zero", std::u16string(u"\0x", 2), 2, ""},
        {"a counted face ending in a zero", std::u16string(u"Arial\0", 6), 6, "Arial"},
        {"a sound counted face", u"Arial", 5, "Arial"},
        {"a face up to its terminator", std::u16string(u"Arial\0x", 7), 0, "Arial"},
    };
    int id = 60;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        FormatRecord record{0x13, std::vector<char>(2 * c.stored.size()), c.count};
        std::memcpy(record.data.data(), c.stored.data(), record.data.size());
        auto read = ReadFormat(*project, fciLogFont, id++, {record});
        ASSERT_TRUE(read);
        EXPECT_EQ(dynamic_cast<CLogFont &>(*read).m_face, c.face);
        auto again = ReadFormat(*project, fciLogFont, id++, WrittenRecords(*read));
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->IsEqual(read.Get()));
        EXPECT_TRUE(read->IsEqual(again.Get()));
        EXPECT_EQ(again->HashKey(), read->HashKey());
        EXPECT_EQ(WrittenRecords(*again), WrittenRecords(*read));
    }
}

// The effects word tells whether a text wraps, the word-wrap byte how; where a damaged record
// makes them disagree the format holds what a text style gets from it, no word wrap, so that
// its records read back as itself and match what it fills.
TEST(FormatObjectRecords, TextWrapDisagreeingWithTheEffectsWordIsNoWrap)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const auto effects = [](std::uint16_t word) { return ValueRecord<std::uint16_t>(0x42, word); };
    const auto wrap = [](std::uint8_t value) { return ValueRecord<std::uint8_t>(0x50, value); };
    const struct
    {
        const char *why;
        std::vector<FormatRecord> records;
        std::uint16_t effects;
        std::uint8_t wordWrap;
    } cases[] = {
        {"a word-wrap byte without the effects bit", {effects(0x0101), wrap(5)}, 0x0101, 0},
        {"the effects bit with a zero word-wrap byte", {effects(0x0801), wrap(0)}, 0x0001, 0},
        {"a word-wrap byte alone", {wrap(3)}, 0, 0},
        {"agreeing records are kept", {effects(0x0a02), wrap(2)}, 0x0a02, 2},
        {"the effects bit alone wraps", {effects(0x0800)}, 0x0800, 1},
        {"an effects word after the byte decides", {wrap(0), effects(0x0800)}, 0x0800, 1},
    };
    int id = 70;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        auto read = ReadFormat(*project, fciTextFmt, id++, c.records);
        ASSERT_TRUE(read);
        const auto &text = dynamic_cast<CTextFmt &>(*read);
        EXPECT_EQ(text.m_effects, c.effects);
        EXPECT_EQ(text.m_wordWrap, c.wordWrap);
        auto again = ReadFormat(*project, fciTextFmt, id++, WrittenRecords(*read));
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->IsEqual(read.Get()));
        EXPECT_TRUE(read->IsEqual(again.Get()));
        EXPECT_EQ(WrittenRecords(*again), WrittenRecords(*read));
    }
}

// Every class: intern, write, read into another project, compare, write again, fill.
TEST(FormatObjectRecords, EveryClassRoundTrips)
{
    HeapBalance balance;
    const RoundTripCase cases[] = {
        {"font", fciLogFont,
         [](RecordingProject &p) {
             auto text = textOf(10, u"Segoe UI");
             text.m_font.lfCharSet = 204;
             return InternFormat(p, text, fciLogFont);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CTextStyleProp> x(CTextStyle::AllMembers), y(CTextStyle::AllMembers);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_font.lfCharSet == 204 && std::u16string(x.m_font.lfFaceName) == u"Segoe UI";
         },
         "5032551077083780/3"},
        {"text", fciTextFmt,
         [](RecordingProject &p) {
             auto text = textOf(-15);
             text.m_font.lfStrikeOut = 1;
             return InternFormat(p, text, fciTextFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CTextStyleProp> x(CTextStyle::AllMembers), y(CTextStyle::AllMembers);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_font.lfHeight == -15 && x.m_font.lfStrikeOut == 1 &&
                    x.m_font.lfItalic == 1 && x.m_alignment == CTextStyle::alignCenter &&
                    x.m_wordWrap == 1;
         },
         "64407a3369c6c804/6"},
        {"line", fciLineFmt,
         [](RecordingProject &p) {
             auto line = lineOf(2, 0x00ff00, 0.03, -3);
             return InternFormat(p, line, fciLineFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CLineStyleProp> x(0xf), y(0xf);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_direction == -3 && x.m_width == 0.03;
         },
         "5db1921a79a99042/5"},
        {"arrow", fciArrowFmt,
         [](RecordingProject &p) {
             auto line = lineOf(0, 0, 0.1);
             line.SetMembers(CLineStyle::mStartArrow);
             line.m_startArrow = {CArrowSpec::akArrow, 0.1, 0.15, 0.02};
             return InternFormat(p, line, fciArrowFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CLineStyleProp> x(0x30), y(0x30);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_endArrow.m_length == 0.15;
         },
         "3dfe1758228c1a6e/3"},
        {"shadow", fciShadow,
         [](RecordingProject &p) {
             auto shadow = shadowOf(ssSunken);
             return InternFormat(p, shadow, fciShadow);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CBoxShadowProp> x(0x3f), y(0x3f);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_highlight == 0x123456 && x.m_direction == sdBothNegated;
         },
         "a6e5265c6438ce45/7"},
        {"spacing", fciSpacingFmt,
         [](RecordingProject &p) {
             auto spacing = spacingOf(0.3, 0.05);
             return InternFormat(p, spacing, fciSpacingFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CSpacingStyleProp> x(0x1f), y(0x1f);
             x.m_groupDistance = y.m_groupDistance = 0.75;
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_vertical == 0.05 && x.GetMembers() == 0x1f && x.m_groupDistance == 0.75;
         },
         "d4cd2b3ada19f550/5"},
    };
    for (const RoundTripCase &c : cases)
        ExpectRoundTrip(c, false);
}

TEST(FormatObjectFill, OtherStyleClassesAreRefused)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto spacing = spacingOf(0.1, 0.1);
    auto format = InternFormat(*project, spacing, fciSpacingFmt);
    ASSERT_TRUE(format);
    auto shadow = shadowOf(1);
    EXPECT_FALSE(FillProperty(*format, shadow));
    EXPECT_EQ(shadow.m_offsetX, 0.1);
    XVariant empty;
    EXPECT_FALSE(format->GetValue(empty));
}

// Text records read by count, up to the terminator, or up to a limit without one.
TEST(FormatSupport, TextRecordsReadByCountOrTerminator)
{
    const char16_t units[] = {u'A', u'b', u'c', 0, u'x'};
    struct Row
    {
        const char *why;
        const void *data;
        int count;
        qsizetype limit;
        QString expected;
    } rows[] = {
        {"a count reads past the terminator", units, 5, -1, QString::fromUtf16(units, 5)},
        {"a count of 0 stops at the terminator", units, 0, -1, "Abc"},
        {"a negative count stops at the terminator", units, -3, -1, "Abc"},
        {"the limit cuts a text without a terminator in reach", units, 0, 2, "Ab"},
        {"a count is not cut by the limit", units, 2, 1, "Ab"},
        {"no data is no text", nullptr, 4, -1, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(formatsupport::textOf(row.data, row.count, row.limit), row.expected);
    }
}

// A format object as its own prototype hashes as itself and answers only for its class.
TEST(FormatSupport, OwnHashAnswersForTheObjectsClassOnly)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto spacing = spacingOf(0.25, 0.5);
    auto format = InternFormat(*project, spacing, fciSpacingFmt);
    ASSERT_TRUE(format);
    std::size_t hash = 0;
    const auto same = formatsupport::ownHash<CSpacingFmt>(format.Get(), fciSpacingFmt, hash);
    ASSERT_TRUE(same.has_value());
    EXPECT_TRUE(*same);
    EXPECT_EQ(hash, format->HashKey());
    const auto other = formatsupport::ownHash<CSpacingFmt>(format.Get(), fciLineFmt, hash);
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(*other);
    EXPECT_FALSE(formatsupport::ownHash<CLineFmt>(format.Get(), fciLineFmt, hash).has_value());
    EXPECT_FALSE(formatsupport::ownHash<CSpacingFmt>(&spacing, fciSpacingFmt, hash).has_value());
    EXPECT_FALSE(formatsupport::ownHash<CSpacingFmt>(nullptr, fciSpacingFmt, hash).has_value());
}

} // namespace kvx::test
