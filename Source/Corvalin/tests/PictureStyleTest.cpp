#include "Corvalin/Styles/PictureStyle.h"
#include "Smorvale/Model/XPtr.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace PictureStyleTest {

using namespace kvx;
using kvx::test::MemberRow;
using kvx::test::TestPicture;
using kvx::test::runMemberTable;

namespace {

// The values the engine gives a new image style.
CZtImageStyle defaultImage()
{
    CZtImageStyle style(CZtImageStyle::AllMembers);
    style.m_sizeMode = ismAutoFrame;
    style.m_scale = {100.0, 100.0};
    style.m_rect = {0.0, 0.0, 20.0 / 72.0, 25.0 / 72.0};
    style.m_keepAspect = 1;
    style.m_secondFlag = 0;
    style.m_alignment = 0x1e;
    style.m_frameStyle = brNone;
    style.m_frameColor = 0;
    style.m_framePattern = lsSolid;
    return style;
}

CPictureImage fileImage(const QString &path)
{
    CPictureImage image(CPictureImage::mSource);
    image.m_sourceKind = psFile;
    image.m_sourceText.SetText(path);
    return image;
}

} // namespace

TEST(ImageStyle, MembersTable)
{
    XPtr<kvxpu::IPUPicture> picture(new TestPicture);
    runMemberTable<CZtImageStyle>(
        defaultImage(),
        {
            {"nothing changed", [](CZtImageStyle &) {}, 0, true},
            {"size mode", [](CZtImageStyle &s) { s.m_sizeMode = ismManual; }, CZtImageStyle::mSize,
             false},
            {"scale within a millionth", [](CZtImageStyle &s) { s.m_scale.cx += 5e-7; }, 0, true},
            {"scale beyond a millionth", [](CZtImageStyle &s) { s.m_scale.cx += 2e-6; },
             CZtImageStyle::mSize, false},
            {"scale height", [](CZtImageStyle &s) { s.m_scale.cy = 50.0; }, CZtImageStyle::mSize,
             false},
            // The rectangle counts even though autoframe sizes by the scale.
            {"rectangle under autoframe", [](CZtImageStyle &s) { s.m_rect.right = 1.0; },
             CZtImageStyle::mSize, false},
            {"rectangle top", [](CZtImageStyle &s) { s.m_rect.top = 2e-6; }, CZtImageStyle::mSize,
             false},
            {"keep aspect", [](CZtImageStyle &s) { s.m_keepAspect = 0; },
             CZtImageStyle::mKeepAspect, false},
            {"second flag", [](CZtImageStyle &s) { s.m_secondFlag = 1; },
             CZtImageStyle::mSecondFlag, false},
            {"alignment", [](CZtImageStyle &s) { s.m_alignment = 0; }, CZtImageStyle::mAlignment,
             false},
            {"frame style", [](CZtImageStyle &s) { s.m_frameStyle = brDouble; },
             CZtImageStyle::mFrameStyle, false},
            {"frame colour", [](CZtImageStyle &s) { s.m_frameColor = 0xff; },
             CZtImageStyle::mFrameColor, false},
            {"frame pattern", [](CZtImageStyle &s) { s.m_framePattern = lsDotted; },
             CZtImageStyle::mFramePattern, false},
            {"background type", [](CZtImageStyle &s) { s.m_background.SetType(bkSimple); },
             CZtImageStyle::mBackground, false},
            {"background picture",
             [&picture](CZtImageStyle &s) {
                 s.m_background.SetType(bkPicture);
                 s.m_background.m_picture = picture;
             },
             CZtImageStyle::mBackground, false},
        });
}

TEST(ImageStyle, ConstructorMasksTheWordAndAssignKeepsItWhole)
{
    CZtImageStyle masked(0xffff);
    EXPECT_EQ(masked.m_members, 0x1fe);
    EXPECT_EQ(masked.GetAllMembers(), 510);
    EXPECT_EQ(masked.GetActiveMembers(), 510);

    // Assignment takes the other's word as it is, bits outside the mask included, and such
    // a bit then makes the records unequal.
    CZtImageStyle source = defaultImage();
    source.m_members |= 0x1;
    CZtImageStyle copy(0);
    copy.AssignMembers(source);
    EXPECT_EQ(copy.m_members, 0x1ff);
    EXPECT_TRUE(copy.EqualMembers(source));
    EXPECT_FALSE(copy.EqualMembers(defaultImage()));

    // Intersecting drops the outside bit again.
    copy.IntersectMembers(source);
    EXPECT_EQ(copy.m_members, 0x1fe);
}

TEST(ImageStyle, CompleteTakesSizeModeScaleAndRectangleTogether)
{
    CZtImageStyle own(CZtImageStyle::AllMembers & ~CZtImageStyle::mSize);
    own.m_sizeMode = ismAutoScale;
    own.m_keepAspect = 0;
    CZtImageStyle other = defaultImage();
    other.m_keepAspect = 1;
    other.m_members |= 0x1; // outside the mask: not filled in
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_members, CZtImageStyle::AllMembers);
    EXPECT_EQ(own.m_sizeMode, ismAutoFrame);
    EXPECT_DOUBLE_EQ(own.m_scale.cx, 100.0);
    EXPECT_DOUBLE_EQ(own.m_rect.bottom, 25.0 / 72.0);
    EXPECT_EQ(own.m_keepAspect, 0) << "a defined member stays as it was";
}

TEST(ImageStyle, AlignmentPlacesAFittedPicture)
{
    struct Row
    {
        std::uint8_t alignment;
        double x;
        double y;
    };
    // A 2 by 1 picture in a 10 by 5 place.
    const Row rows[] = {
        {0x00, 0.0, 0.0}, {0x04, 0.0, 0.0}, {0x02, 8.0, 0.0}, {0x06, 4.0, 0.0},
        {0x08, 0.0, 4.0}, {0x10, 0.0, 0.0}, {0x18, 0.0, 2.0}, {0x1e, 4.0, 2.0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.alignment);
        EXPECT_DOUBLE_EQ(CZtImageStyle::HorizontalOffset(row.alignment, 2.0, 10.0), row.x);
        EXPECT_DOUBLE_EQ(CZtImageStyle::VerticalOffset(row.alignment, 1.0, 5.0), row.y);
    }
}

TEST(PictureImage, MembersTable)
{
    runMemberTable<CPictureImage>(
        fileImage(QStringLiteral("/pictures/a.png")),
        {
            {"nothing changed", [](CPictureImage &) {}, 0, true},
            {"path", [](CPictureImage &i) { i.m_sourceText.SetText(QStringLiteral("/b.png")); },
             CPictureImage::mSource, false},
            {"source kind", [](CPictureImage &i) { i.m_sourceKind = psAddress; },
             CPictureImage::mSource, false},
            {"data format", [](CPictureImage &i) { i.m_dataFormat = 7; }, CPictureImage::mSource,
             false},
            {"data",
             [](CPictureImage &i) {
                 const char bytes[] = {1, 2, 3};
                 i.m_data.SetBytes(3, bytes);
             },
             CPictureImage::mSource, false},
        });
}

TEST(PictureImage, UndefinedRecordsAreEqualWhateverTheyHold)
{
    CPictureImage a = fileImage(QStringLiteral("/a.png"));
    CPictureImage b = fileImage(QStringLiteral("/b.png"));
    a.m_members = b.m_members = 0;
    EXPECT_TRUE(a.EqualMembers(b));
    a.m_members = CPictureImage::mSource;
    EXPECT_FALSE(a.EqualMembers(b)) << "the words differ";
    EXPECT_EQ(a.GetAllMembers(), 0);
    EXPECT_EQ(CPictureImage(0xff).m_members, 0x1);
}

TEST(PictureImage, CompleteCopiesAllOnlyWhenTheOtherHasMore)
{
    XPtr<CPictureImageProp> own(new CPictureImageProp);
    own->m_members = CPictureImage::mSource;
    own->m_sourceKind = psFile;
    own->m_sourceText.SetText(QStringLiteral("/own.png"));

    XPtr<CPictureImageProp> same(new CPictureImageProp);
    same->m_members = CPictureImage::mSource;
    same->m_sourceKind = psAddress;
    same->m_sourceText.SetText(QStringLiteral("https://example.org/x.png"));
    ASSERT_TRUE(own->CompleteFrom(*same, 0));
    EXPECT_EQ(own->m_sourceKind, psFile);
    EXPECT_EQ(own->m_sourceText.GetText(), QStringLiteral("/own.png"));

    XPtr<CPictureImageProp> more(new CPictureImageProp);
    more->m_members = CPictureImage::mSource | 0x4;
    more->m_sourceKind = psAddress;
    more->m_sourceText.SetText(QStringLiteral("https://example.org/x.png"));
    ASSERT_TRUE(own->CompleteFrom(*more, 0));
    EXPECT_EQ(own->m_members, CPictureImage::mSource | 0x4);
    EXPECT_EQ(own->m_sourceKind, psAddress);
    EXPECT_TRUE(own->EqualMembers(*more));
}

namespace {

CPictureStyle fullPicture()
{
    CPictureStyle style(CPictureStyle::AllMembers);
    style.m_picture = 0x1e | CPictureStyle::bitStretched | CPictureStyle::bitFrameUnlocked;
    style.m_sizeX = 1.5;
    style.m_sizeY = 2.0;
    style.m_color = 0x123456;
    return style;
}

} // namespace

TEST(PictureStyle, MembersTable)
{
    runMemberTable<CPictureStyle>(
        fullPicture(),
        {
            {"nothing changed", [](CPictureStyle &) {}, 0, true},
            {"stretched", [](CPictureStyle &s) { s.m_picture &= ~CPictureStyle::bitStretched; },
             CPictureStyle::mStretched, false},
            {"scale mode", [](CPictureStyle &s) { s.m_picture |= CPictureStyle::bitScaleMode; },
             CPictureStyle::mScaleMode, false},
            {"frame lock",
             [](CPictureStyle &s) { s.m_picture &= ~CPictureStyle::bitFrameUnlocked; },
             CPictureStyle::mFrameUnlocked, false},
            {"alignment", [](CPictureStyle &s) { s.m_picture ^= 0x06; }, CPictureStyle::mAlignment,
             false},
            {"size within tolerance", [](CPictureStyle &s) { s.m_sizeX += 1e-10; }, 0, true},
            {"size beyond tolerance", [](CPictureStyle &s) { s.m_sizeY += 1e-6; },
             CPictureStyle::mSize, false},
            {"colour only", [](CPictureStyle &s) { s.m_color = 0xff; }, 0, true},
            {"colour bit set directly", [](CPictureStyle &s) { s.m_members |= 0x10; }, 0, false},
        });
}

TEST(PictureStyle, WordIsMaskedAndColourTravelsOnlyByAssignment)
{
    EXPECT_EQ(CPictureStyle(0x3f).m_members, 0x2f);
    EXPECT_EQ(CPictureStyle(0).GetAllMembers(), 47);
    EXPECT_EQ(CPictureStyle(0).m_color, noColor);

    CPictureStyle source = fullPicture();
    source.m_picture |= 0x10000; // a bit no member names
    CPictureStyle copy(0);
    copy.AssignMembers(source);
    EXPECT_EQ(copy.m_picture, source.m_picture);
    EXPECT_EQ(copy.m_color, 0x123456u);

    CPictureStyle completed(0);
    completed.CompleteMembers(source);
    EXPECT_EQ(completed.m_members, 0x2f);
    EXPECT_EQ(completed.m_color, noColor) << "completion never fills the colour";
    EXPECT_EQ(completed.m_picture & 0x10000, 0u);
}

TEST(PictureStyle, CompletingTheScaleModeSetsOnlyItsBit)
{
    CPictureStyle own(CPictureStyle::AllMembers & ~CPictureStyle::mScaleMode);
    own.m_picture = 0x18 | CPictureStyle::bitStretched;
    CPictureStyle other(CPictureStyle::AllMembers);
    other.m_picture = 0x06 | CPictureStyle::bitScaleMode | CPictureStyle::bitFrameUnlocked;
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_picture, 0x18 | CPictureStyle::bitStretched | CPictureStyle::bitScaleMode);
    EXPECT_EQ(own.m_members, CPictureStyle::AllMembers);
}

} // namespace PictureStyleTest
