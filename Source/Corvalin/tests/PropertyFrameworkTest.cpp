#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/StagingAreaItemStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XPtr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace kvx;

namespace {

struct KindRow
{
    int id;
    int allMembers; ///< the class's all-members mask; -1 for the ids without a kind
    bool creatable; ///< the engine has the kind's style class today
};

// Every id with its class's all-members mask and whether it can be made by id: every kind
// but ids 40 and 62, which never get a creator (62 is made only outside the engine).
const KindRow kKinds[] = {
    {0, 0x3f, true},   {1, 0x3f, true},     {2, 0x7f, true},     {3, 0x3f, true},
    {4, 0x3ff, true},  {5, 0x3f, true},     {6, 0x1fe, true},    {7, 0x1ff73, true},
    {8, 0x1, true},    {9, 0x1fff, true},   {10, 0xffff, true},  {11, 0x1, true},
    {12, 0x7f, true},  {13, 0x1ff, true},   {14, 0xf, true},     {15, 0x1, true},
    {16, 0x7, true},   {17, 0x1f, true},    {18, 0x3f7ff, true}, {19, 0x1ff, true},
    {20, 0x7f, true},  {21, 0x7f, true},    {22, 0xff, true},    {23, 0x3fffff, true},
    {24, 0x1, true},   {25, 0x7, true},     {26, 0x3, true},     {27, 0xff, true},
    {28, 0x3ff, true}, {29, 0x1fff, true},  {30, 0x7ff, true},   {31, 0x7, true},
    {32, 0, true},     {33, 0x3f81, true},  {34, 0xf, true},     {35, 0x3ff, true},
    {36, 0x3ff, true}, {37, 0x3ff, true},   {38, 0x3ff, true},   {39, 0xfff, true},
    {40, -1, false},   {41, 0x17fff, true}, {42, 0xf, true},     {43, 0x7, true},
    {44, 0x3, true},   {45, 0x1f, true},    {46, 0xf, true},     {47, 0x3, true},
    {48, 0xfff, true}, {49, 0x7, true},     {50, 0xff, true},    {51, 0x3, true},
    {52, 0xf, true},   {53, 0x3ff, true},   {54, 0x2f, true},    {55, 0x3f, true},
    {56, 0x3f, true},  {57, 0x1, true},     {58, 0xf, true},     {59, 0xf1, true},
    {60, 0x3, true},   {61, 0x1f, true},    {62, 0x3, false},
};

XProperty *const kForeign = reinterpret_cast<XProperty *>(0x10);

XPtr<XProperty> make(EXProperty id)
{
    XPtr<XProperty> property;
    EXPECT_TRUE(XCreateProp(&property, id)) << "kind " << id;
    return property;
}

} // namespace

TEST(PropertyCreation, EveryIdAnswersAsItsKindTableSays)
{
    ASSERT_EQ(std::size(kKinds), std::size_t(propKindCount));
    for (const KindRow &row : kKinds) {
        SCOPED_TRACE(row.id);
        const auto id = static_cast<EXProperty>(row.id);
        XProperty *raw = kForeign; // overwritten, never released
        const bool made = XCreateProp(&raw, id);
        ASSERT_EQ(made, row.creatable);
        EXPECT_EQ(XHasPropCreator(id), row.creatable);
        if (!made) {
            EXPECT_EQ(raw, nullptr);
            continue;
        }
        XPtr<XProperty> property;
        property.Attach(raw);
        EXPECT_EQ(property->refCount(), 1) << "the caller owns the one reference";
        EXPECT_EQ(property->GetPropId(), id);
        EXPECT_EQ(property->GetMembers(), 0);
        EXPECT_EQ(property->GetAllMembers(), row.allMembers);
        // A picture source answers 0 for its mask, yet its one member bit is applicable.
        EXPECT_EQ(property->GetApplicableMembers(), id == xpPictureImage ? 0x1 : row.allMembers);
        // Reachable as a property from its root face.
        XObj *root = property.Get();
        EXPECT_EQ(root->AsProperty(), property.Get());
        EXPECT_EQ(root->AsDataUnknown(), nullptr);
        EXPECT_EQ(root->AsIterator(), nullptr);
        EXPECT_EQ(root->AsFieldDef(), nullptr);
        EXPECT_EQ(root->AsLayoutItem(), nullptr);
        // Without an out place the property is made and dropped at once (the leak checker
        // of the test build sees anything left behind).
        EXPECT_TRUE(XCreateProp(nullptr, id));
    }
}

TEST(PropertyCreation, RefusedIdsClearTheOutPlace)
{
    for (int id : {40, 62, -1, 63, -1000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(id);
        XProperty *raw = kForeign;
        EXPECT_FALSE(XCreateProp(&raw, static_cast<EXProperty>(id)));
        EXPECT_EQ(raw, nullptr);
        EXPECT_FALSE(XCreateProp(nullptr, static_cast<EXProperty>(id)));
    }
    // A creator cannot be registered twice, nor for the ids that have no kind in the engine.
    EXPECT_FALSE(XRegisterPropCreator(xpBoxStyle, XPropRegistrar<CBoxStyleProp>::create));
    EXPECT_FALSE(XRegisterPropCreator(xpUnused40, XPropRegistrar<CBoxStyleProp>::create));
    EXPECT_FALSE(XRegisterPropCreator(xpStagingAreaItemStyle,
                                      XPropRegistrar<CStagingAreaItemStyleProp>::create));
    EXPECT_FALSE(
        XRegisterPropCreator(static_cast<EXProperty>(63), XPropRegistrar<CBoxStyleProp>::create));
}

TEST(PropertyCreation, DuplicateGivesAnEqualPropertyOfTheSameKind)
{
    for (const KindRow &row : kKinds) {
        if (!row.creatable)
            continue;
        SCOPED_TRACE(row.id);
        XPtr<XProperty> original = make(static_cast<EXProperty>(row.id));
        ASSERT_TRUE(original);
        // A profile style equals nothing without its type, so it gets one.
        const std::int32_t members =
            (row.allMembers & 0x5) | (row.id == xpProfileStyle ? CProfileStyle::mProfileType : 0);
        original->SetMembers(members);
        original->SetApplicableMembers(0x3);
        XPtr<XProperty> copy;
        ASSERT_TRUE(original->Duplicate(&copy));
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.Get(), original.Get());
        EXPECT_EQ(copy->refCount(), 1);
        EXPECT_EQ(copy->GetPropId(), row.id);
        EXPECT_EQ(copy->GetMembers(), members);
        EXPECT_EQ(copy->GetApplicableMembers(), 0x3);
        // A position style that defines a layout it does not hold equals nothing.
        EXPECT_EQ(copy->IsEqual(*original), row.id != xpL6PosStyle);
        EXPECT_TRUE(original->Duplicate(nullptr));
    }
}

TEST(PropertyOperations, ShadowKindsCombineAndOtherClassesAreRefused)
{
    XPtr<XProperty> boxShadow = make(xpBoxShadow);
    XPtr<XProperty> pictureShadow = make(xpPictureShadow);
    XPtr<XProperty> line = make(xpLineStyle);
    auto &a = dynamic_cast<CShadowStyle &>(*boxShadow);
    auto &b = dynamic_cast<CShadowStyle &>(*pictureShadow);
    a.m_members = 0x13;
    a.m_style = ssDrop;
    a.m_offsetX = 0.1;
    a.m_color = 0x123456;
    b.m_members = 0x33;
    b.m_style = ssDrop;
    b.m_offsetX = 0.2;
    b.m_color = 0x123456;
    boxShadow->SetApplicableMembers(0x1);
    pictureShadow->SetApplicableMembers(0x30);

    EXPECT_TRUE(boxShadow->Intersect(*pictureShadow));
    EXPECT_EQ(boxShadow->GetMembers(), 0x11) << "the offsets differ; style and colour agree";
    EXPECT_EQ(boxShadow->GetApplicableMembers(), 0x31);
    EXPECT_EQ(boxShadow->GetPropId(), xpBoxShadow);

    // A line is another class: every operation refuses and nothing changes on either side.
    line->SetMembers(0x7f);
    EXPECT_FALSE(boxShadow->Intersect(*line));
    EXPECT_FALSE(boxShadow->CopyFrom(*line));
    EXPECT_FALSE(boxShadow->CompleteFrom(*line, 0));
    EXPECT_FALSE(boxShadow->CompleteFrom(*line, 0x3));
    EXPECT_FALSE(boxShadow->IsEqual(*line));
    EXPECT_FALSE(line->IsEqual(*boxShadow));
    EXPECT_EQ(boxShadow->GetMembers(), 0x11);
    EXPECT_EQ(boxShadow->GetApplicableMembers(), 0x31);
    EXPECT_EQ(a.m_offsetX, 0.1);
    EXPECT_EQ(line->GetMembers(), 0x7f);
}

TEST(PropertyOperations, CopyFromTakesRecordAndApplicableWord)
{
    XPtr<XProperty> source = make(xpTextStyle);
    XPtr<XProperty> target = make(xpReportText2);
    auto &s = dynamic_cast<CTextStyle &>(*source);
    s.m_members = 0x81;
    s.SetFaceName(QStringLiteral("Verdana"));
    s.m_color = 0xff;
    s.m_font.lfWidth = 7; // a field without a bit travels with a copy too
    source->SetApplicableMembers(0x2);
    ASSERT_TRUE(target->CopyFrom(*source));
    auto &t = dynamic_cast<CTextStyle &>(*target);
    EXPECT_EQ(t.m_members, 0x81);
    EXPECT_EQ(t.FaceName(), QStringLiteral("Verdana"));
    EXPECT_EQ(t.m_font.lfWidth, 7);
    EXPECT_EQ(target->GetApplicableMembers(), 0x2);
    EXPECT_EQ(target->GetPropId(), xpReportText2);
    EXPECT_TRUE(target->CopyFrom(*target)) << "copying onto itself keeps the record";
    EXPECT_EQ(t.FaceName(), QStringLiteral("Verdana"));
}

TEST(PropertyOperations, CompleteFromByMaskAndByGaps)
{
    struct Row
    {
        const char *why;
        std::int32_t ownWord;
        std::int32_t otherWord;
        std::int32_t mask;
        std::int32_t wordAfter;
        double widthAfter;           ///< member 0x08
        std::uint32_t colorAfter;    ///< member 0x04
        std::int32_t directionAfter; ///< member 0x02, never defined on either side
    };
    // Own record: width 1, colour 0x111, direction 3; other: width 2, colour 0x222,
    // direction 4.
    const Row rows[] = {
        {"mask: the member is taken although the other does not define it", 0x04, 0x00, 0x08, 0x0c,
         2.0, 0x111, 3},
        {"mask: a defined member is overwritten", 0x0c, 0x0c, 0x08, 0x0c, 2.0, 0x111, 3},
        {"mask bits outside the class are cleared, not set", 0x104, 0x04, 0x100 | 0x04, 0x04, 1.0,
         0x222, 3},
        {"no mask, nothing defined: a full copy, undefined values included", 0x00, 0x08, 0, 0x08,
         2.0, 0x222, 4},
        {"no mask: only the gaps are filled", 0x04, 0x0c, 0, 0x0c, 2.0, 0x111, 3},
        {"no mask: the other's undefined members stay out", 0x04, 0x00, 0, 0x04, 1.0, 0x111, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XPropAuto<CLineStyleProp> own;
        XPropAuto<CLSVertLineProp> other;
        own.m_members = row.ownWord;
        own.m_width = 1.0;
        own.m_color = 0x111;
        own.m_direction = 3;
        own.SetApplicableMembers(0x1);
        other.m_members = row.otherWord;
        other.m_width = 2.0;
        other.m_color = 0x222;
        other.m_direction = 4;
        other.SetApplicableMembers(0x7f);
        ASSERT_TRUE(own.CompleteFrom(other, row.mask));
        EXPECT_EQ(own.GetMembers(), row.wordAfter);
        EXPECT_EQ(own.m_width, row.widthAfter);
        EXPECT_EQ(own.m_color, row.colorAfter);
        EXPECT_EQ(own.m_direction, row.directionAfter);
        EXPECT_EQ(own.GetApplicableMembers(), 0x1) << "completing leaves the applicable word";
        EXPECT_EQ(other.GetMembers(), row.otherWord);
        EXPECT_EQ(other.m_width, 2.0);
    }
}

TEST(PropertyOperations, IsEqualLooksOnlyAtDefinedMembers)
{
    XPropAuto<CBoxStyleProp> a(0x09);
    XPropAuto<CBoxStyleProp> b(0x09);
    a.m_shape = bsOctagon;
    b.m_shape = bsOctagon;
    a.m_borderColor = b.m_borderColor = 0x666666;
    a.m_borderStyle = brSingle; // undefined: not compared
    b.m_borderStyle = brDouble;
    a.SetApplicableMembers(0x1);
    b.SetApplicableMembers(0x3f);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_TRUE(b.IsEqual(a));
    b.m_members |= CBoxStyle::mBorderStyle;
    EXPECT_FALSE(a.IsEqual(b)) << "one defines a member the other lacks";
    EXPECT_FALSE(b.IsEqual(a));
}

TEST(PropertyOperations, SetMembersStoresTheWordUnmasked)
{
    XPtr<XProperty> property = make(xpTextShadow);
    EXPECT_EQ(property->SetMembers(-1), 0);
    EXPECT_EQ(property->GetMembers(), -1);
    EXPECT_EQ(property->SetMembers(0x5), -1);
    EXPECT_EQ(property->GetMembers(), 0x5);
}

TEST(PropertyHolder, LivesWithItsOwnerWhateverReferencesCameAndWent)
{
    XPropAuto<CTextShadowProp> holder(0xff);
    EXPECT_EQ(holder.refCount(), 1);
    EXPECT_EQ(holder.GetMembers(), 0x3f) << "the initial word is masked";
    EXPECT_EQ(holder.m_style, ssNone) << "the style starts as no shadow when asked for";
    holder.m_color = 0xabcdef;
    {
        XPtr<XProperty> wrapped(static_cast<XProperty *>(&holder));
        EXPECT_EQ(holder.refCount(), 2);
    }
    EXPECT_EQ(holder.refCount(), 1);
    EXPECT_EQ(holder.m_color, 0xabcdefu);
    // An unbalanced release cannot destroy a holder that the heap does not own.
    EXPECT_EQ(holder.Release(), 1u);
    EXPECT_EQ(holder.refCount(), 1);
    EXPECT_EQ(holder.m_color, 0xabcdefu);

    XPtr<XProperty> copy;
    ASSERT_TRUE(holder.Duplicate(&copy));
    EXPECT_EQ(copy->GetPropId(), xpTextShadow);
    EXPECT_TRUE(copy->IsEqual(holder));
}

TEST(PropertyHolder, WithoutAKindItCannotDuplicate)
{
    XPropAuto<XPropT<CTextStyle>> holder(CTextStyle::mColor);
    EXPECT_EQ(holder.GetPropId(), xpNone);
    EXPECT_EQ(holder.GetApplicableMembers(), 0x3ff);
    XProperty *raw = kForeign;
    EXPECT_FALSE(holder.Duplicate(&raw));
    EXPECT_EQ(raw, nullptr);
    // It still combines with every text kind.
    XPtr<XProperty> text = make(xpReportText4);
    text->SetMembers(CTextStyle::mColor);
    EXPECT_TRUE(holder.IsEqual(*text));
    EXPECT_TRUE(text->IsEqual(holder));
}

TEST(PropertyHolder, CopiesCarryRecordAndApplicableWordButNotTheCount)
{
    XPropAuto<CLineStyleProp> source(0x0c);
    source.m_width = 0.5;
    source.SetApplicableMembers(0x4);
    XPtr<XProperty> extra(static_cast<XProperty *>(&source));
    XPropAuto<CLineStyleProp> copy(source);
    EXPECT_EQ(copy.refCount(), 1);
    EXPECT_EQ(copy.GetMembers(), 0x0c);
    EXPECT_EQ(copy.m_width, 0.5);
    EXPECT_EQ(copy.GetApplicableMembers(), 0x4);

    XPropAuto<CLineStyleProp> target;
    XPtr<XProperty> held(static_cast<XProperty *>(&target));
    target = source;
    EXPECT_EQ(target.refCount(), 2) << "an assignment keeps the target's count";
    EXPECT_EQ(target.GetMembers(), 0x0c);
    EXPECT_EQ(target.GetApplicableMembers(), 0x4);
}

TEST(PropertyCast, CheckedCastsAcrossTheRootFace)
{
    XPtr<XProperty> property = make(xpFieldDefStyle);
    XObj *root = property.Get();
    XPtr<XProperty> again(root);
    EXPECT_EQ(again.Get(), property.Get());
    XPtr<CFieldDefStyleProp> typed(root);
    EXPECT_TRUE(typed);
    XPtr<CBoxStyleProp> wrong(root);
    EXPECT_FALSE(wrong);
}

TEST(NearlyEqual, ToleranceOfASinglePrecisionEpsilonPerGrid)
{
    const double eps = 1.1920928955078125e-07;
    struct Row
    {
        double a, b;
        bool equal;
    };
    const Row rows[] = {
        {1.0, 1.0, true},
        {0.0, eps / 144.0, true},
        {0.0, -eps / 144.0, true},
        {1.0, 1.0 + eps / 100.0, false},
        {1.0 / 18.0, 1.0 / 18.0 + 1e-10, true},
        {0.0, 1e-8, false},
        {std::nan(""), std::nan(""), false},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.b);
        EXPECT_EQ(NearlyEqual(row.a, row.b), row.equal);
        EXPECT_EQ(NearlyEqual(row.b, row.a), row.equal);
    }
}
