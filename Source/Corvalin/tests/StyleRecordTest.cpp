#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XPtr.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace kvx;
using kvx::test::MemberRow;
using kvx::test::TestPicture;
using kvx::test::runMemberTable;

namespace {

XPtr<kvxpu::IPUPicture> newPicture()
{
    return XPtr<kvxpu::IPUPicture>(new TestPicture);
}

CBoxStyle fullBox()
{
    CBoxStyle box(CBoxStyle::AllMembers);
    box.m_shape = bsRoundRect;
    box.m_background.SetType(bkSimple);
    box.m_background.m_color = 0x00ff00;
    box.m_borderStyle = brSingle;
    box.m_borderColor = 0x666666;
    box.m_borderPattern = lsSolid;
    box.m_outerFigure = 1;
    return box;
}

CBackground pictureBackground(const XPtr<kvxpu::IPUPicture> &picture)
{
    CBackground background;
    background.SetType(bkPicture);
    background.m_picture = picture;
    return background;
}

} // namespace

TEST(BoxStyle, MembersTable)
{
    runMemberTable<CBoxStyle>(
        fullBox(),
        {
            {"shape", [](CBoxStyle &s) { s.m_shape = bsOctagon; }, CBoxStyle::mShape, false},
            {"background colour", [](CBoxStyle &s) { s.m_background.m_color = 1; },
             CBoxStyle::mBackground, false},
            {"second colour of a simple background",
             [](CBoxStyle &s) { s.m_background.m_secondColor = 7; }, 0, true},
            {"border style", [](CBoxStyle &s) { s.m_borderStyle = brDouble; },
             CBoxStyle::mBorderStyle, false},
            {"border colour", [](CBoxStyle &s) { s.m_borderColor = 0; }, CBoxStyle::mBorderColor,
             false},
            {"border pattern", [](CBoxStyle &s) { s.m_borderPattern = lsDotted; },
             CBoxStyle::mBorderPattern, false},
            {"outer-figure flag", [](CBoxStyle &s) { s.m_outerFigure = 0; },
             CBoxStyle::mOuterFigure, false},
        });
}

TEST(BoxStyle, ConstructorMasksAndCompleteKeepsDefinedMembers)
{
    CBoxStyle masked(0xff);
    EXPECT_EQ(masked.m_members, 0x3f);
    EXPECT_EQ(masked.GetAllMembers(), 0x3f);
    EXPECT_EQ(masked.GetActiveMembers(), 0x3f);
    EXPECT_EQ(masked.m_background.m_type, bkTransparent);
    EXPECT_EQ(masked.m_background.m_color, noColor);

    CBoxStyle own(CBoxStyle::mShape | CBoxStyle::mBorderColor);
    own.m_shape = bsCircle;
    own.m_borderColor = 0x111111;
    CBoxStyle other = fullBox();
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_members, 0x3f);
    EXPECT_EQ(own.m_shape, bsCircle);
    EXPECT_EQ(own.m_borderColor, 0x111111u);
    EXPECT_EQ(own.m_borderStyle, brSingle);
    EXPECT_TRUE(own.m_background.IsEqual(other.m_background));
}

TEST(BoxStyle, PictureBackgroundsIgnoreFittingBit11)
{
    XPtr<kvxpu::IPUPicture> picture = newPicture();
    CBoxStyle a = fullBox();
    a.m_background = pictureBackground(picture);
    CBoxStyle b(a);
    b.m_background.m_fitting ^= 0x800;
    EXPECT_TRUE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, 0x3f);
}

TEST(Background, EqualityByType)
{
    XPtr<kvxpu::IPUPicture> picture = newPicture();
    XPtr<kvxpu::IPUPicture> samePixels = newPicture();
    struct Row
    {
        const char *why;
        std::function<void(CBackground &, CBackground &)> make;
        bool equal;
    };
    const Row rows[] = {
        {"transparent, different colours",
         [](CBackground &a, CBackground &b) {
             a.m_color = 1;
             b.m_color = 2;
         },
         true},
        {"different types",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkSimple);
             b.SetType(bkGradient);
         },
         false},
        {"simple, different second colours",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkSimple);
             b.SetType(bkSimple);
             b.m_secondColor = 5;
         },
         true},
        {"simple, different colours",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkSimple);
             b.SetType(bkSimple);
             b.m_color = 5;
         },
         false},
        {"gradient, different variants",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkGradient);
             b.SetType(bkGradient);
             b.m_gradientVariant = 2;
         },
         false},
        {"gradient, different fitting (not a gradient member)",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkGradient);
             b.SetType(bkGradient);
             b.m_fitting = 3;
         },
         true},
        {"picture, the same source",
         [&](CBackground &a, CBackground &b) {
             a = pictureBackground(picture);
             b = pictureBackground(picture);
         },
         true},
        {"picture, another source of the same image",
         [&](CBackground &a, CBackground &b) {
             a = pictureBackground(picture);
             b = pictureBackground(samePixels);
         },
         false},
        {"picture, flags differing outside 0xc0",
         [&](CBackground &a, CBackground &b) {
             a = pictureBackground(picture);
             b = pictureBackground(picture);
             b.m_flags = 0x3;
         },
         true},
        {"picture, aligned against not",
         [&](CBackground &a, CBackground &b) {
             a = pictureBackground(picture);
             b = pictureBackground(picture);
             b.m_flags = 0x80;
         },
         false},
        {"texture, sizes within the tolerance",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkTexture);
             b.SetType(bkTexture);
             b.m_sizeX += 1e-10;
         },
         true},
        {"texture, sizes beyond the tolerance",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkTexture);
             b.SetType(bkTexture);
             b.m_sizeY += 1e-6;
         },
         false},
        {"rectangles differ while not in force",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkTexture);
             b.SetType(bkTexture);
             b.m_rect = {1, 2, 3, 4};
         },
         true},
        {"rectangles differ while in force",
         [](CBackground &a, CBackground &b) {
             a.SetType(bkTexture);
             b.SetType(bkTexture);
             a.m_rectFlags = b.m_rectFlags = 1;
             b.m_rect = {1, 2, 3, 4};
         },
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CBackground a;
        CBackground b;
        row.make(a, b);
        EXPECT_EQ(a.IsEqual(b), row.equal);
        EXPECT_EQ(b.IsEqual(a), row.equal);
    }

    // An unknown type still equals itself, and differs by its flags and colour.
    CBackground strange;
    strange.m_type = 7;
    EXPECT_TRUE(strange.IsEqual(strange));
    CBackground otherColour = strange;
    otherColour.m_color = 0x10;
    EXPECT_FALSE(strange.IsEqual(otherColour));
    CBackground otherType = strange;
    otherType.m_type = 8;
    EXPECT_FALSE(strange.IsEqual(otherType));
}

TEST(Background, SetTypeGivesPerTypeDefaults)
{
    CBackground background;
    background.m_flags = 0x80;
    background.m_rectFlags = 1;
    background.m_rect = {1, 2, 3, 4};
    background.SetType(bkTexture);
    EXPECT_EQ(background.m_type, bkTexture);
    EXPECT_EQ(background.m_color, 0xffffffu);
    EXPECT_EQ(background.m_flags, 0);
    EXPECT_EQ(background.m_fitting, 0x21e);
    EXPECT_DOUBLE_EQ(background.m_sizeX, 20.0 / 72.0);
    EXPECT_DOUBLE_EQ(background.m_sizeY, 25.0 / 72.0);
    EXPECT_EQ(background.m_rectFlags, 1) << "a texture keeps its rectangle";
    background.SetType(bkPicture);
    EXPECT_EQ(background.m_fitting, 0x1e);
    EXPECT_EQ(background.m_rectFlags, 0);
    EXPECT_EQ(background.m_rect, (std::array<std::int32_t, 4>{}));
    background.SetType(bkTransparent);
    EXPECT_EQ(background.m_color, noColor);
    background.SetType(42);
    EXPECT_EQ(background.m_type, bkSimple);
    EXPECT_EQ(background.m_color, 0xffffffu);
}

TEST(Background, CopySharesThePictureAndReleasesTheOldOne)
{
    XPtr<kvxpu::IPUPicture> first = newPicture();
    XPtr<kvxpu::IPUPicture> second = newPicture();
    auto count = [](const XPtr<kvxpu::IPUPicture> &p) {
        return dynamic_cast<TestPicture &>(*p).refCount();
    };
    CBackground target = pictureBackground(first);
    CBackground source = pictureBackground(second);
    EXPECT_EQ(count(first), 2);
    EXPECT_EQ(count(second), 2);
    target = source;
    EXPECT_EQ(count(first), 1);
    EXPECT_EQ(count(second), 3);
    EXPECT_TRUE(target.m_picture.Equals(second));
}

TEST(ShadowStyle, MembersTable)
{
    CShadowStyle base(CShadowStyle::AllMembers);
    base.m_style = ssRaised;
    base.m_offsetX = 1.0 / 18.0;
    base.m_offsetY = 1.0 / 18.0;
    base.m_direction = sdBothNegated;
    base.m_color = 0x808080;
    base.m_highlight = 0xffffff;
    runMemberTable<CShadowStyle>(
        base,
        {
            {"style", [](CShadowStyle &s) { s.m_style = ssSunken; }, CShadowStyle::mStyle, false},
            {"horizontal offset within the tolerance",
             [](CShadowStyle &s) { s.m_offsetX += 1e-10; }, 0, true},
            {"horizontal offset", [](CShadowStyle &s) { s.m_offsetX += 0.01; },
             CShadowStyle::mOffsetX, false},
            {"vertical offset", [](CShadowStyle &s) { s.m_offsetY = 0; }, CShadowStyle::mOffsetY,
             false},
            {"direction", [](CShadowStyle &s) { s.m_direction = sdAsStored; },
             CShadowStyle::mDirection, false},
            {"colour", [](CShadowStyle &s) { s.m_color = 0; }, CShadowStyle::mColor, false},
            {"highlight", [](CShadowStyle &s) { s.m_highlight = 0; }, CShadowStyle::mHighlight,
             false},
        });
}

TEST(ShadowStyle, ActiveMembersFollowTheStyle)
{
    struct Row
    {
        std::int32_t members;
        std::int32_t style;
        int active;
    };
    const Row rows[] = {
        {0x3e, ssRaised, 0x01}, {0x3f, ssNone, 0x01},   {0x3f, ssDrop, 0x1f},
        {0x3f, ssCont, 0x1f},   {0x3f, ssDiff, 0x1f},   {0x3f, ssPoint, 0x1f},
        {0x3f, ssLine, 0x1f},   {0x3f, ssRLine, 0x3f},  {0x3f, ssSLine, 0x3f},
        {0x3f, ssRaised, 0x3f}, {0x3f, ssSunken, 0x3f}, {0x3f, 12, 0x3f},
        {0x3f, -1, 0x3f},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.style);
        CShadowStyle shadow(row.members);
        shadow.m_style = row.style;
        EXPECT_EQ(shadow.GetActiveMembers(), row.active);
        EXPECT_EQ(shadow.GetAllMembers(), 0x3f);
    }
    CShadowStyle withoutStyle(0x3e);
    EXPECT_EQ(withoutStyle.m_members, 0x3e);
    CShadowStyle withStyle(0x3f);
    EXPECT_EQ(withStyle.m_members, 0x3f);
    EXPECT_EQ(withStyle.m_style, ssNone);
}

TEST(LineStyle, MembersTable)
{
    CLineStyle base(CLineStyle::AllMembers);
    base.m_pattern = lsDashed;
    base.m_direction = 4;
    base.m_color = 0x123456;
    base.m_width = 1.0 / 72.0;
    base.m_startArrow = {CArrowSpec::akArrow, 0.1, 0.2, 0.0};
    base.m_endArrow = {CArrowSpec::akNone, 0.0, 0.0, 0.0};
    base.m_connectorCode = 2;
    runMemberTable<CLineStyle>(
        base,
        {
            {"pattern", [](CLineStyle &s) { s.m_pattern = lineStyleNoLine; }, CLineStyle::mPattern,
             false},
            {"direction", [](CLineStyle &s) { s.m_direction = 3; }, CLineStyle::mDirection, false},
            {"colour", [](CLineStyle &s) { s.m_color = noColor; }, CLineStyle::mColor, false},
            {"width within the tolerance: equal, but no common width",
             [](CLineStyle &s) { s.m_width += 1e-10; }, CLineStyle::mWidth, true},
            {"width", [](CLineStyle &s) { s.m_width = 2.0 / 72.0; }, CLineStyle::mWidth, false},
            {"start arrow length", [](CLineStyle &s) { s.m_startArrow.m_length = 0.3; },
             CLineStyle::mStartArrow, false},
            {"sizes of a missing end head", [](CLineStyle &s) { s.m_endArrow.m_height = 9; }, 0,
             true},
            {"end head kind", [](CLineStyle &s) { s.m_endArrow.m_kind = CArrowSpec::akSquare; },
             CLineStyle::mEndArrow, false},
            {"connector code", [](CLineStyle &s) { s.m_connectorCode = 0; },
             CLineStyle::mConnectorCode, false},
        });
}

TEST(LineStyle, ArrowEquality)
{
    struct Row
    {
        CArrowSpec a, b;
        bool equal;
    };
    const Row rows[] = {
        {{0, 1, 2, 3}, {0, 4, 5, 6}, true},
        {{1, 0.1, 0.2, 0.3}, {1, 0.1, 0.2, 0.3}, true},
        {{1, 0.1, 0.2, 0.3}, {1, 0.1, 0.2 + 1e-10, 0.3}, true},
        {{1, 0.1, 0.2, 0.3}, {1, 0.1, 0.25, 0.3}, false},
        {{2, 0.1, 0.2, 0.3}, {2, 0.1, 0.2, 0.4}, false},
        {{1, 0.1, 0.2, 0.3}, {2, 0.1, 0.2, 0.3}, false},
        // A kind this version does not know still equals itself.
        {{3, 0, 0, 0}, {3, 0, 0, 0}, true},
        {{-1, 0, 0, 0}, {-1, 0, 0, 0}, true},
        {{3, 0.1, 0.2, 0.3}, {3, 0.1, 0.3, 0.3}, false},
        {{3, 0, 0, 0}, {4, 0, 0, 0}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.a.m_kind);
        EXPECT_EQ(row.a.IsEqual(row.b), row.equal);
        EXPECT_EQ(row.b.IsEqual(row.a), row.equal);
    }
    CLineStyle fresh(0);
    EXPECT_EQ(fresh.m_startArrow.m_kind, 0);
    EXPECT_EQ(fresh.m_endArrow.m_length, 0.0);
}

namespace {

CTextStyle fullText()
{
    CTextStyle text(CTextStyle::AllMembers);
    text.SetFaceName(QStringLiteral("Arial"));
    text.m_font.lfHeight = -12;
    text.m_font.lfWeight = 400;
    text.m_font.lfItalic = 1;
    text.m_font.lfCharSet = 1;
    text.m_color = 0xff0000;
    text.m_alignment = CTextStyle::alignRight | CTextStyle::alignMiddle;
    return text;
}

} // namespace

TEST(TextStyle, MembersTable)
{
    runMemberTable<CTextStyle>(
        fullText(),
        {
            {"face differing in case: common, but not equal",
             [](CTextStyle &s) { s.SetFaceName(QStringLiteral("ARIAL")); }, 0, false},
            {"face", [](CTextStyle &s) { s.SetFaceName(QStringLiteral("Verdana")); },
             CTextStyle::mFaceName, false},
            {"height of the opposite sign: no common height, but equal",
             [](CTextStyle &s) { s.m_font.lfHeight = 12; }, CTextStyle::mHeight, true},
            {"height", [](CTextStyle &s) { s.m_font.lfHeight = -10; }, CTextStyle::mHeight, false},
            {"weight", [](CTextStyle &s) { s.m_font.lfWeight = 700; }, CTextStyle::mWeight, false},
            {"italic", [](CTextStyle &s) { s.m_font.lfItalic = 0; }, CTextStyle::mItalic, false},
            {"underline", [](CTextStyle &s) { s.m_font.lfUnderline = 1; }, CTextStyle::mUnderline,
             false},
            {"strike-out", [](CTextStyle &s) { s.m_font.lfStrikeOut = 1; }, CTextStyle::mStrikeOut,
             false},
            {"character set", [](CTextStyle &s) { s.m_font.lfCharSet = 0; }, CTextStyle::mCharSet,
             false},
            {"colour", [](CTextStyle &s) { s.m_color = 0; }, CTextStyle::mColor, false},
            {"alignment", [](CTextStyle &s) { s.m_alignment = 0; }, CTextStyle::mAlignment, false},
            {"word wrap", [](CTextStyle &s) { s.m_wordWrap = 1; }, CTextStyle::mWordWrap, false},
            {"fields without a bit", [](CTextStyle &s) { s.m_font.lfQuality = 3; }, 0, true},
            {"characters after the terminator",
             [](CTextStyle &s) { s.m_font.lfFaceName[20] = u'x'; }, 0, false},
        });
}

TEST(TextStyle, ConstructorStartsAnEmptyFont)
{
    CTextStyle text(0xfff);
    EXPECT_EQ(text.m_members, 0x3ff);
    EXPECT_EQ(text.GetAllMembers(), 1023);
    EXPECT_EQ(text.m_font.lfOutPrecision, 7);
    EXPECT_EQ(text.m_font.lfHeight, 0);
    EXPECT_TRUE(text.FaceName().isEmpty());
}

TEST(TextStyle, CompleteCopiesTheWholeFaceFieldAndOnlyFieldsWithBits)
{
    CTextStyle own(CTextStyle::mColor);
    own.m_font.lfWidth = 5;
    own.m_font.lfEscapement = 6;
    own.m_font.lfPitchAndFamily = 2;
    own.m_font.lfOutPrecision = 1;
    CTextStyle other = fullText();
    other.m_font.lfFaceName[25] = u'z';
    other.m_font.lfWidth = 50;
    other.m_font.lfEscapement = 60;
    other.m_font.lfPitchAndFamily = 20;
    other.m_font.lfOutPrecision = 10;

    CTextStyle completed(own);
    completed.CompleteMembers(other);
    EXPECT_EQ(completed.m_members, 0x3ff);
    EXPECT_EQ(completed.m_font.lfFaceName[25], u'z');
    EXPECT_EQ(completed.m_color, 0u) << "a defined member stays";
    EXPECT_EQ(completed.m_font.lfWidth, 5);
    EXPECT_EQ(completed.m_font.lfEscapement, 6);
    EXPECT_EQ(completed.m_font.lfPitchAndFamily, 2);
    EXPECT_EQ(completed.m_font.lfOutPrecision, 1);

    CTextStyle assigned(own);
    assigned = other;
    EXPECT_EQ(assigned.m_font.lfWidth, 50);
    EXPECT_EQ(assigned.m_font.lfEscapement, 60);
    EXPECT_EQ(assigned.m_font.lfPitchAndFamily, 20);
    EXPECT_EQ(assigned.m_font.lfOutPrecision, 10);
    EXPECT_TRUE(assigned.EqualMembers(other));
}

TEST(TextStyle, FullLengthFacesStayInsideTheirField)
{
    // 32 characters and no terminator: nothing beyond the field is read, so the colours that
    // follow the font record cannot make two equal faces differ.
    CTextStyle a(CTextStyle::mFaceName);
    CTextStyle b(CTextStyle::mFaceName);
    for (int i = 0; i < zt::platform::LogFontW::FaceSize; ++i) {
        a.m_font.lfFaceName[i] = char16_t(u'a' + i % 26);
        b.m_font.lfFaceName[i] = char16_t(u'A' + i % 26);
    }
    a.m_color = 0x1;
    b.m_color = 0x2;
    EXPECT_EQ(a.FaceName().size(), 32);
    EXPECT_TRUE(CTextStyle::SameFaceNoCase(a.m_font, b.m_font));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, CTextStyle::mFaceName);

    CTextStyle named(0);
    named.SetFaceName(QString(40, QChar(u'q')));
    EXPECT_EQ(named.FaceName().size(), 31) << "room is kept for the terminator";
    EXPECT_EQ(named.m_font.lfFaceName[31], u'\0');
}

TEST(TextStyle, ExtremeHeightsCompareByMagnitude)
{
    CTextStyle a(CTextStyle::mHeight);
    CTextStyle b(CTextStyle::mHeight);
    a.m_font.lfHeight = std::numeric_limits<std::int32_t>::min();
    b.m_font.lfHeight = std::numeric_limits<std::int32_t>::min();
    EXPECT_TRUE(a.EqualMembers(b));
    b.m_font.lfHeight = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(a.EqualMembers(b));
}

TEST(FieldDefStyle, MembersTable)
{
    CFieldDefStyle base(CFieldDefStyle::AllMembers);
    base.m_schema = 0x10203;
    base.m_owner = 3;
    base.m_flags = 0x0a5;
    std::vector<MemberRow<CFieldDefStyle>> rows = {
        {"schema", [](CFieldDefStyle &s) { s.m_schema = 1; }, CFieldDefStyle::mSchema, false},
        {"owner", [](CFieldDefStyle &s) { s.m_owner = 1; }, CFieldDefStyle::mOwner, false},
        {"designated field: never compared", [](CFieldDefStyle &s) { s.m_flags ^= 0x10; }, 0, true},
        {"unique flag: never compared", [](CFieldDefStyle &s) { s.m_flags ^= 0x20; }, 0, true},
        {"flags bit without a member", [](CFieldDefStyle &s) { s.m_flags ^= 0x200; }, 0, true},
    };
    // Every other flag member is tied to flags bit (member >> 2).
    for (std::int32_t member : {0x4, 0x8, 0x10, 0x20, 0x100, 0x200, 0x400, 0x1000, 0x2000}) {
        rows.push_back({"flag member", [member](CFieldDefStyle &s) { s.m_flags ^= member >> 2; },
                        member, false});
    }
    runMemberTable<CFieldDefStyle>(base, rows);
}

TEST(FieldDefStyle, CompleteMarksProjectDecidedFlagsWithoutTakingThem)
{
    CFieldDefStyle own(CFieldDefStyle::mSchema);
    own.m_flags = 0;
    CFieldDefStyle other(CFieldDefStyle::AllMembers);
    other.m_schema = 9;
    other.m_owner = 3;
    other.m_flags = 0xfff;
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_members, 0xffff);
    EXPECT_EQ(own.m_schema, 0) << "a defined member stays";
    EXPECT_EQ(own.m_owner, 3);
    EXPECT_EQ(own.m_flags, 0xfff & ~0x30 & ~0x200)
        << "designated and unique bits stay, the bit without a member is not copied";

    // Through the property with a mask the members' values do travel.
    XPropAuto<CFieldDefStyleProp> target(0);
    XPropAuto<CFieldDefStyleProp> source(0xffff);
    source.m_flags = 0x30;
    ASSERT_TRUE(target.CompleteFrom(source, CFieldDefStyle::mDesignated));
    EXPECT_EQ(target.m_flags, 0x10);
    EXPECT_EQ(target.GetMembers(), CFieldDefStyle::mDesignated);
}
