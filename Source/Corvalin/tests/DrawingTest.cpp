// Drawings: their records written by file version and read back, type changes with undo, the
// rectangle, values of the wrong kind, the one legend or table of a box drawing, the line-label
// marker, the drawing style, and malformed records refused without a change.

#include "AnnotationTestSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingGeometry.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace kvx::test::DrawingTest {

using DrawingFixture = ChartPageFixture;

TEST_F(DrawingFixture, IsMadeAsABoxOfItsHolderWithTheBoxDrawingsLooks)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Type(), CDrawing::typeBox);
    EXPECT_EQ(drawing->GetClassId(), ciDrawing);
    ASSERT_EQ(page->FreeDrawings().size(), 1u);
    EXPECT_EQ(page->FreeDrawings()[0], drawing);
    // The project's drawing defaults give a new box its shadow, background and frame.
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*drawing)),
              (std::vector<int>{CDrawing::tagType, CDrawing::tagFlags, CDrawing::tagRect,
                                CDrawing::tagFmt1, CDrawing::tagFmt2, CDrawing::tagFmt3}));
}

TEST_F(DrawingFixture, WrittenRecordsReadBackIntoAnEqualDrawing)
{
    CDrawing *first = NewDrawing(5);
    CDrawing *second = NewDrawing(6);
    ASSERT_TRUE(first && second);
    Put<std::int16_t>(*first, CDrawing::tagType, CDrawing::typeComment);
    PutText(*first, CDrawing::tagText, u"Remember the budget");
    PutText(*first, CDrawing::tagLinkTitle, u"Plan");
    PutText(*first, CDrawing::tagLinkAddress, u"https://example.org/plan");
    EXPECT_TRUE(first->SetCommentExtra(u"extra"));
    {
        CDoingScope step(project.Get());
        const double rect[4] = {1.0, 2.0, 4.5, 3.25};
        first->SetFieldValue(CDrawing::tagRect, rect, 4);
    }
    const std::vector<FormatRecord> written = AnnotationRecords(*first);
    ApplyAnnotationRecords(*project, *second, written);
    EXPECT_EQ(AnnotationRecords(*second), written);
    EXPECT_EQ(second->GetCommentExtra(), QStringLiteral("extra"));
    EXPECT_EQ(second->Rect().right, 4.5);
}

TEST_F(DrawingFixture, ARectangleMovedWithinTheToleranceSettlesAfterOneCopy)
{
    CDrawing *first = NewDrawing(5);
    CDrawing *second = NewDrawing(6);
    CDrawing *third = NewDrawing(7);
    ASSERT_TRUE(first && second && third);
    const CDRect fresh = second->Rect();
    CDRect nearby = fresh;
    nearby.left += 1e-12;
    nearby.top -= 1e-12;
    {
        CDoingScope step(project.Get());
        first->SetRect(nearby);
    }
    EXPECT_EQ(first->Rect().left, nearby.left) << "kept as asked";
    const std::vector<FormatRecord> written = AnnotationRecords(*first);
    ApplyAnnotationRecords(*project, *second, written);
    EXPECT_EQ(second->Rect().left, fresh.left) << "within the tolerance: no change";
    EXPECT_EQ(second->Rect().top, fresh.top);
    const std::vector<FormatRecord> copied = AnnotationRecords(*second);
    EXPECT_NE(copied, written);
    ApplyAnnotationRecords(*project, *third, copied);
    EXPECT_EQ(AnnotationRecords(*third), copied) << "a fixed point from the first copy on";

    // The rectangle's tag has the type of 64-bit integers: the fuzz check that what reads
    // writes again must compare it as the numbers it holds, or the first copy seems to lose it.
    const auto stored = fuzz_support::WrittenRecords(*first);
    const auto storedCopy = fuzz_support::WrittenRecords(*second);
    EXPECT_FALSE(fuzz_support::RecordsAgree(stored, storedCopy));
    EXPECT_TRUE(fuzz_support::RecordsAgree(stored, storedCopy, {CDrawing::tagRect}));
}

TEST_F(DrawingFixture, AFormatLetGoOfIsWrittenAsNoneAndReadsBackWithoutTheDefault)
{
    // A line drawing is given its line formats by default: one it let go of was left out of
    // the records, and the drawing read back held the default again.
    CDrawing *first = NewDrawing(5);
    CDrawing *second = NewDrawing(6);
    ASSERT_TRUE(first && second);
    Put<std::int16_t>(*first, CDrawing::tagType, CDrawing::typeLine);
    Put<std::int32_t>(*first, CDrawing::tagFmt1, -1);
    const std::vector<FormatRecord> written = AnnotationRecords(*first);
    const auto none = std::find_if(written.begin(), written.end(), [](const FormatRecord &record) {
        return record.tag == CDrawing::tagFmt1;
    });
    ASSERT_NE(none, written.end());
    EXPECT_EQ(none->data, std::vector<char>(4, static_cast<char>(0xFF))) << "the id -1";
    ApplyAnnotationRecords(*project, *second, written);
    EXPECT_EQ(AnnotationRecords(*second), written);
    // A slot the type does not fill stays out of the records.
    EXPECT_EQ(std::count_if(written.begin(), written.end(),
                            [](const FormatRecord &record) {
                                return record.tag == CDrawing::tagFmt5 ||
                                       record.tag == CDrawing::tagFmt6;
                            }),
              0);
}

TEST_F(DrawingFixture, TypeChangeFromTextToLineIsUndoneWithItsText)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    Put<std::int16_t>(*drawing, CDrawing::tagType, CDrawing::typeFreeText);
    PutText(*drawing, CDrawing::tagText, u"Board");
    Put<std::int16_t>(*drawing, CDrawing::tagType, CDrawing::typeLine);
    XVariant value;
    drawing->GetValue(value);
    EXPECT_EQ(value.GetKind(), xvEmpty);

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(drawing->Type(), CDrawing::typeFreeText);
    drawing->GetValue(value);
    EXPECT_EQ(value.GetText(), QStringLiteral("Board"));
}

TEST_F(DrawingFixture, DateFormatIsEmptiedWhenADateBecomesText)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    Put<std::int16_t>(*drawing, CDrawing::tagType, CDrawing::typeDate);
    PutText(*drawing, CDrawing::tagDateFormat, u"dd.MM.yyyy");
    Put<std::int16_t>(*drawing, CDrawing::tagType, CDrawing::typeFreeText);
    EXPECT_TRUE(drawing->DateFormat().isEmpty());
    XVariant value;
    drawing->GetValue(value);
    EXPECT_EQ(value.GetKind(), xvText);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(drawing->DateFormat(), QStringLiteral("dd.MM.yyyy"));
}

TEST_F(DrawingFixture, AValueOfTheWrongKindStoresTheDefaultAndReportsIt)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    Put<std::int16_t>(*drawing, CDrawing::tagType, CDrawing::typeDate);
    Put<std::int32_t>(*drawing, CDrawing::tagDateKind, 2);
    // Outside a step: a step ending with a failure would be rolled back as a whole.
    XVariant text;
    text.SetText(QStringLiteral("tomorrow"));
    drawing->SetValue(text);
    EXPECT_EQ(project->GetResult(), -2);
    const std::vector<FormatRecord> records = AnnotationRecords(*drawing);
    const auto kind = std::find_if(records.begin(), records.end(), [](const FormatRecord &r) {
        return r.tag == CDrawing::tagDateKind;
    });
    ASSERT_NE(kind, records.end());
    std::int32_t stored = -1;
    std::memcpy(&stored, kind->data.data(), sizeof stored);
    EXPECT_EQ(stored, 0);
}

TEST_F(DrawingFixture, SetRectGivesExactlyTheRectangleAndUndoTheOldOne)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    {
        CDoingScope step(project.Get());
        drawing->SetRect({1.0, 1.0, 3.0, 2.0});
    }
    {
        CDoingScope step(project.Get());
        drawing->SetRect({5.0, 6.0, 7.0, 7.0});
    }
    EXPECT_EQ(drawing->Rect().left, 5.0);
    EXPECT_EQ(drawing->Rect().bottom, 7.0);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(drawing->Rect().left, 1.0);
    EXPECT_EQ(drawing->Rect().top, 1.0);
    EXPECT_EQ(drawing->Rect().right, 3.0);
    EXPECT_EQ(drawing->Rect().bottom, 2.0);
}

TEST_F(DrawingFixture, LineLabelsAreWrittenAsMarkedLabelsForOlderVersions)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    Put<std::int16_t>(*drawing, CDrawing::tagType, CDrawing::typeLineLabel);
    auto typeAndFlags = [&](int version) {
        std::int16_t type = 0;
        std::uint16_t flags = 0;
        for (const FormatRecord &record : AnnotationRecords(*drawing, version)) {
            if (record.tag == CDrawing::tagType)
                std::memcpy(&type, record.data.data(), sizeof type);
            if (record.tag == CDrawing::tagFlags)
                std::memcpy(&flags, record.data.data(), sizeof flags);
        }
        return std::pair<int, int>(type, flags);
    };
    EXPECT_EQ(typeAndFlags(532722), std::make_pair(4, 0x4000));
    EXPECT_EQ(typeAndFlags(590066), std::make_pair(8, 0));
}

TEST_F(DrawingFixture, TheLineLabelMarkerIsHonouredWhenTheBindingsAreUnchanged)
{
    CDrawing *label = NewDrawing(5);
    CDrawing *box = NewDrawing(6);
    ASSERT_TRUE(label && box);
    Put<std::int16_t>(*label, CDrawing::tagType, CDrawing::typeLabel);
    Put<std::uint16_t>(*label, CDrawing::tagFlags, 0x4000);
    EXPECT_EQ(label->Type(), CDrawing::typeLineLabel);
    // On anything but a label the marker means nothing.
    Put<std::uint16_t>(*box, CDrawing::tagFlags, 0x4000);
    EXPECT_EQ(box->Type(), CDrawing::typeBox);
}

TEST_F(DrawingFixture, ABoxDrawingHoldsOneChildAndDeletesItWhenItGoes)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    Put<std::int16_t>(*drawing, CDrawing::tagChildKind, CDrawing::childLegend);
    XPtr<CDataUnknown> legend(drawing->Child());
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->GetId(), 5);
    // A second request would leave an object that nothing holds: it is refused.
    Put<std::int16_t>(*drawing, CDrawing::tagChildKind, CDrawing::childLegend);
    EXPECT_EQ(drawing->Child(), legend.Get());
    {
        CDoingScope step(project.Get());
        project->DeleteObject(drawing);
    }
    EXPECT_TRUE(legend->IsDeleted());
}

TEST_F(DrawingFixture, TheDrawingStyleSwapsReversedEdgesAndKeepsDisplayFlagsUnstored)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    XPtr<CDrawingStyleProp> style(new CDrawingStyleProp());
    style->m_members = CDrawingStyle::mLeft | CDrawingStyle::mRight | CDrawingStyle::mFlag2;
    style->m_rect = {4.0, 0.0, 1.0, 0.0};
    style->m_flag2 = 1;
    {
        CDoingScope step(project.Get());
        drawing->SetProp(style.Get());
    }
    EXPECT_EQ(drawing->Rect().left, 1.0);
    EXPECT_EQ(drawing->Rect().right, 4.0);
    EXPECT_TRUE(drawing->IsForceHidden());

    XPtr<CDrawingStyleProp> read(new CDrawingStyleProp());
    EXPECT_TRUE(drawing->GetProp(read.Get(), false));
    EXPECT_EQ(read->m_members, CDrawingStyle::AllMembers);
    EXPECT_EQ(read->m_kind, CDrawing::typeBox);
    EXPECT_EQ(read->m_flag2, 1);
    // Force-hide lives for the session only: a drawing read from the records is not hidden.
    CDrawing *copy = NewDrawing(6);
    ASSERT_NE(copy, nullptr);
    ApplyAnnotationRecords(*project, *copy, AnnotationRecords(*drawing));
    EXPECT_FALSE(copy->IsForceHidden());
    EXPECT_EQ(copy->Rect().right, 4.0);
}

TEST_F(DrawingFixture, AStyleKindOutsideTheDrawingTypesChangesNothing)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    for (std::int32_t kind : {65536 + CDrawing::typeLine, -1, 9}) {
        XPtr<CDrawingStyleProp> style(new CDrawingStyleProp());
        style->m_members = CDrawingStyle::mKind;
        style->m_kind = kind;
        CDoingScope step(project.Get());
        drawing->SetProp(style.Get());
        EXPECT_EQ(drawing->Type(), CDrawing::typeBox) << kind;
    }
}

TEST_F(DrawingFixture, EachTypeCarriesItsPropertyKinds)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    const std::vector<std::vector<int>> expected = {
        {},                  // none
        {9, 2, 3, 60},       // line
        {9, 0, 1},           // box
        {9, 0, 1, 4, 5},     // free text
        {9, 0, 1, 4, 5},     // label
        {9, 0, 1, 4, 5, 11}, // date
        {9, 0, 1, 6, 55},    // picture
        {9, 0, 1, 4, 5},     // comment
        {9, 0, 1, 4, 5},     // line label
    };
    for (std::int16_t type = 8; type >= 0; --type) {
        Put<std::int16_t>(*drawing, CDrawing::tagType, type);
        ASSERT_EQ(drawing->Type(), type);
        const int *ids = nullptr;
        const int count = drawing->GetPropIds(&ids);
        EXPECT_EQ(std::vector<int>(ids, ids + count), expected[type]) << type;
    }
}

// ---- malformed records --------------------------------------------------------------------

struct MalformedDrawingRecord
{
    const char *what;
    int tag;
    std::vector<char> data; ///< empty: no data at all
    int count;
};

std::vector<char> BytesOf(std::initializer_list<double> values)
{
    std::vector<char> bytes(values.size() * sizeof(double));
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}

template <class T> std::vector<char> BytesOfValue(T value)
{
    std::vector<char> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

class DrawingMalformed : public DrawingFixture,
                         public ::testing::WithParamInterface<MalformedDrawingRecord>
{};

TEST_P(DrawingMalformed, IsRefusedWithoutAChange)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    Put<std::int16_t>(*drawing, CDrawing::tagChildKind, CDrawing::childLegend);
    const std::vector<FormatRecord> before = AnnotationRecords(*drawing);
    const MalformedDrawingRecord &record = GetParam();
    {
        CDoingScope step(project.Get());
        drawing->SetFieldValue(record.tag, record.data.empty() ? nullptr : record.data.data(),
                               record.count);
    }
    EXPECT_EQ(AnnotationRecords(*drawing), before) << record.what;
    EXPECT_EQ(drawing->Rect().right, 0.0) << record.what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, DrawingMalformed,
    ::testing::Values(
        MalformedDrawingRecord{"rectangle of three", CDrawing::tagRect, BytesOf({1, 2, 3}), 3},
        MalformedDrawingRecord{"rectangle of a huge count", CDrawing::tagRect,
                               BytesOf({1, 2, 3, 4}), 1000000000},
        MalformedDrawingRecord{"rectangle of a negative count", CDrawing::tagRect,
                               BytesOf({1, 2, 3, 4}), -4},
        MalformedDrawingRecord{"rectangle without data", CDrawing::tagRect, {}, 4},
        MalformedDrawingRecord{"size of five", CDrawing::tagSize, BytesOf({1, 2, 3, 4, 5}), 5},
        MalformedDrawingRecord{"corner without data", CDrawing::tagCorner, {}, 2},
        MalformedDrawingRecord{"unknown type", CDrawing::tagType, BytesOfValue<std::int16_t>(42),
                               0},
        MalformedDrawingRecord{"negative type", CDrawing::tagType, BytesOfValue<std::int16_t>(-7),
                               0},
        MalformedDrawingRecord{"type without data", CDrawing::tagType, {}, 0},
        MalformedDrawingRecord{"second legend", CDrawing::tagChildKind,
                               BytesOfValue<std::int16_t>(1), 0},
        MalformedDrawingRecord{"table beside the legend", CDrawing::tagChildKind,
                               BytesOfValue<std::int16_t>(2), 0},
        MalformedDrawingRecord{"unknown child kind", CDrawing::tagChildKind,
                               BytesOfValue<std::int16_t>(9), 0},
        MalformedDrawingRecord{"format that names no object", CDrawing::tagFmt2,
                               BytesOfValue<std::int32_t>(987654), 0},
        MalformedDrawingRecord{"text on a box", CDrawing::tagText, {'h', 0, 'i', 0}, 2},
        MalformedDrawingRecord{"date kind on a box", CDrawing::tagDateKind,
                               BytesOfValue<std::int32_t>(1), 0},
        MalformedDrawingRecord{"line-label marker on a box", CDrawing::tagFlags,
                               BytesOfValue<std::uint16_t>(0x4000), 0}));

// ---- geometry -----------------------------------------------------------------------------

struct AspectCase
{
    CDRect rect;
    double cx;
    double cy;
    CDRect expected;
};

class DrawingAspect : public ::testing::TestWithParam<AspectCase>
{};

TEST_P(DrawingAspect, KeepsCornerAndAreaOrTheRectangleWithoutANaturalSize)
{
    const AspectCase &c = GetParam();
    const CDRect result = DrawingAspectRect(c.rect, c.cx, c.cy);
    EXPECT_TRUE(DrawingRectsNearlyEqual(result, c.expected))
        << result.left << ' ' << result.top << ' ' << result.right << ' ' << result.bottom;
}

constexpr double drawingNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Sizes, DrawingAspect,
    ::testing::Values(AspectCase{{0, 0, 100, 100}, 200, 50, {0, 0, 200, 50}},
                      AspectCase{{10, 20, 110, 120}, 50, 200, {10, 20, 60, 220}},
                      AspectCase{{0, 0, 100, 100}, 0, 50, {0, 0, 100, 100}},
                      AspectCase{{0, 0, 100, 100}, 200, 0, {0, 0, 100, 100}},
                      AspectCase{{0, 0, 100, 100}, -3, 50, {0, 0, 100, 100}},
                      AspectCase{{0, 0, 100, 100}, drawingNaN, 50, {0, 0, 100, 100}},
                      AspectCase{{5, 5, 5, 9}, 200, 50, {5, 5, 5, 9}}));

TEST(DrawingTolerance, ComparesStoredDistancesWithinTheEnginesTolerance)
{
    EXPECT_TRUE(DrawingNearlyEqual(1.0, 1.0 + 1e-10));
    EXPECT_FALSE(DrawingNearlyEqual(1.0, 1.0 + 1e-7));
}

} // namespace kvx::test::DrawingTest
