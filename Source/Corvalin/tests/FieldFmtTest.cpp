// Field formats: the looks that suit text and picture fields, the shared formats they refer to
// under undo, what they write by file version, the kind change and its undo, and the effective
// looks resolved once (shared between boxes that share formats) and again after a change.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/EffectiveStyleCache.h"
#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "FieldTestSupport.h"
#include "PositionBoard.h"
#include "Smorvale/Model/XChFieldVal.h"

#include <gtest/gtest.h>

namespace kvx::test::FieldFmtTest {

class RuleSetToken final : public CObj
{};

// Rules that make every effective text bold, counting how often they are evaluated.
class BoldRules final : public XFieldConditions
{
public:
    BoldRules()
    {
        token.Assign(new RuleSetToken);
        SetFieldConditions(this);
    }
    ~BoldRules() { SetFieldConditions(nullptr); }
    BoldRules(const BoldRules &) = delete;
    BoldRules &operator=(const BoldRules &) = delete;

    int DoConditions(XProperty *property, XChPosition *, XObj *, long) override
    {
        ++evaluations;
        auto *text = dynamic_cast<CTextStyle *>(property);
        if (!text)
            return 0;
        text->m_font.lfWeight = 700;
        property->SetMembers(property->GetMembers() | CTextStyle::mWeight);
        return CTextStyle::mWeight;
    }
    bool IsEmpty(XObj *) override { return empty; }
    bool GetChartRules(XObj *, XPtr<XObj> *out) override
    {
        *out = XPtr<XObj>(token.Get());
        return true;
    }
    bool GetFieldRules(XObj *, int, XPtr<XObj> *out) override
    {
        out->Release();
        return false;
    }

    XPtr<RuleSetToken> token;
    bool empty = false;
    int evaluations = 0;
};

struct Fixture
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<field_test_support::ScenarioHolder> scenario =
        field_test_support::ScenarioHolder::Make(project.Get(), 7, true);
    position_board::Board board{*project, scenario.Get()};
    CFieldDef *text = NewField(0x101);
    CFieldDef *picture = NewField(0x105);

    // The project lets go of its steps and boxes before the board takes them apart.
    ~Fixture()
    {
        project->ClearHistory(true, true);
        project->Detach();
        project.Release();
    }

    CFieldDef *NewField(std::int32_t schema)
    {
        return field_test_support::NewFieldDef(*project, schema);
    }
    CFieldFmt *FormatOf(CPosition *box, CFieldDef *field)
    {
        XPtr<CDataUnknown> made =
            project->CreateObject(box, ciFieldFmt, field->CDataTNamed::GetId(), nullptr);
        return dynamic_cast<CFieldFmt *>(made.Get());
    }
    CFieldFmt *NewFormat(CFieldDef *field) { return FormatOf(board.Add(board.top), field); }
    void SetText(CFieldFmt &format, std::int32_t height, std::uint32_t color = 0)
    {
        XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
        style.SetFaceName(QStringLiteral("Serif"));
        style.m_font.lfHeight = height;
        style.m_color = color;
        CDoingScope step(project.Get());
        format.SetProp(&style);
    }
    void SetShadow(CFieldFmt &format, int kind)
    {
        XPtr<XProperty> shadow;
        XCreateProp(&shadow, static_cast<EXProperty>(kind));
        shadow->SetMembers(CShadowStyle::AllMembers);
        dynamic_cast<CShadowStyle *>(shadow.Get())->m_offsetX = 3;
        CDoingScope step(project.Get());
        format.SetProp(shadow.Get());
    }
    void ChangeType(CFieldDef *field, std::vector<CFieldFmt *> formats, std::int32_t schema)
    {
        // The boxes pass the field definition's notices to their formats.
        const std::int32_t old = field->TypeWord();
        CDoingScope step(project.Get());
        for (CFieldFmt *format : formats)
            format->OnFieldTypeChanging(static_cast<XChFieldDef *>(field), schema);
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        for (CFieldFmt *format : formats)
            format->OnFieldTypeChanged(static_cast<XChFieldDef *>(field), old);
    }
};

TEST(FieldFmtLooks, EachFieldAnswersOnlyTheLooksOfItsKind)
{
    Fixture f;
    CFieldFmt *text = f.NewFormat(f.text);
    CFieldFmt *picture = f.NewFormat(f.picture);
    ASSERT_TRUE(text && picture);
    struct Case
    {
        CFieldFmt *format;
        int kind;
        bool answers;
    };
    const Case cases[] = {
        {text, xpTextStyle, true},     {text, xpTextShadow, true},
        {text, xpImageStyle, false},   {text, xpPictureShadow, false},
        {picture, xpImageStyle, true}, {picture, xpPictureShadow, true},
        {picture, xpTextStyle, false}, {picture, xpTextShadow, false},
        {text, xpFieldValStyle, true}, {picture, xpLineStyle, false},
    };
    for (const Case &c : cases) {
        for (bool effective : {false, true}) {
            XPtr<XProperty> property;
            ASSERT_TRUE(XCreateProp(&property, static_cast<EXProperty>(c.kind)));
            EXPECT_EQ(c.format->GetProp(property.Get(), effective), c.answers)
                << c.kind << (c.format == text ? " text" : " picture") << effective;
        }
    }
    CTextStyle style(CTextStyle::AllMembers);
    EXPECT_FALSE(picture->GetTextStyle(style, true));
    CZtImageStyle image(CZtImageStyle::AllMembers);
    EXPECT_FALSE(text->GetPictureStyle(image, false));
}

TEST(FieldFmtLooks, ValueKindsFollowTheFieldType)
{
    Fixture f;
    const std::pair<std::int32_t, int> cases[] = {
        {0x106, xvDate}, {0x105, xvObject}, {0x103, xvMoney}, {0x104, xvAmount}, {0x102, xvText}};
    for (const auto &[schema, kind] : cases) {
        CFieldFmt *format = f.NewFormat(f.NewField(schema));
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->GetValueKind(), kind) << schema;
    }
}

TEST(FieldFmtRecords, TheSameLookOrFlagAgainAddsNoUndoStep)
{
    Fixture f;
    CFieldFmt *format = f.NewFormat(f.text);
    ASSERT_NE(format, nullptr);
    f.SetText(*format, 12);
    ASSERT_NE(format->Format(CFieldFmt::slotSecond), nullptr);
    ASSERT_NE(format->Format(CFieldFmt::slotThird), nullptr);
    const long steps = AnnotationUndoSteps(*f.project);
    f.SetText(*format, 12);
    EXPECT_EQ(AnnotationUndoSteps(*f.project), steps);

    XPropAuto<CFieldValStyleProp> flag(CFieldValStyle::mFlag);
    flag.m_flag = 1;
    {
        CDoingScope step(f.project.Get());
        format->SetProp(&flag);
    }
    EXPECT_EQ(format->Flags(), 1);
    EXPECT_EQ(AnnotationUndoSteps(*f.project), steps + 1);
    {
        CDoingScope step(f.project.Get());
        format->SetProp(&flag);
    }
    EXPECT_EQ(AnnotationUndoSteps(*f.project), steps + 1);
    XPropAuto<CFieldValStyleProp> read(CFieldValStyle::mFlag);
    EXPECT_TRUE(format->GetProp(&read, false));
    EXPECT_EQ(read.m_flag, 1);
    EXPECT_EQ(read.GetApplicableMembers(), 0xf);
}

TEST(FieldFmtRecords, APictureFieldWritesItsFrameFromTheVersionThatHasIt)
{
    Fixture f;
    CFieldFmt *picture = f.NewFormat(f.picture);
    CFieldFmt *text = f.NewFormat(f.text);
    ASSERT_TRUE(picture && text);
    f.SetShadow(*picture, xpPictureShadow);
    f.SetText(*text, 10);
    f.SetShadow(*text, xpTextShadow);
    ASSERT_NE(picture->Format(CFieldFmt::slotFourth), nullptr);
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*picture, CFieldFmt::versionPictureFrame - 1)),
              (std::vector<int>{CFieldFmt::tagFlags}));
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*picture)),
              (std::vector<int>{CFieldFmt::tagPictureShadow, CFieldFmt::tagFlags}));
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*text)),
              (std::vector<int>{CFieldFmt::tagFont, CFieldFmt::tagTextFormat,
                                CFieldFmt::tagTextShadow, CFieldFmt::tagFlags}));
}

TEST(FieldFmtKindChange, TextToPictureAndUndoGiveTheTextFormatsBack)
{
    Fixture f;
    CFieldFmt *format = f.NewFormat(f.text);
    ASSERT_NE(format, nullptr);
    f.SetText(*format, 14);
    f.SetShadow(*format, xpTextShadow);
    CDataUnknown *font = format->Format(CFieldFmt::slotSecond);
    CDataUnknown *textFormat = format->Format(CFieldFmt::slotThird);
    CDataUnknown *shadow = format->Format(CFieldFmt::slotFourth);
    ASSERT_TRUE(font && textFormat && shadow);
    f.ChangeType(f.text, {format}, 0x105);
    EXPECT_TRUE(format->IsPictureField());
    for (int slot = 0; slot < CFieldFmt::slotCount; ++slot)
        EXPECT_EQ(format->Format(static_cast<CFieldFmt::ESlot>(slot)), nullptr) << slot;
    EXPECT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_FALSE(format->IsPictureField());
    EXPECT_EQ(format->Format(CFieldFmt::slotSecond), font);
    EXPECT_EQ(format->Format(CFieldFmt::slotThird), textFormat);
    EXPECT_EQ(format->Format(CFieldFmt::slotFourth), shadow);
}

TEST(FieldFmtKindChange, ABoxPassesTheNoticesToItsFormatOfThatFieldOnly)
{
    Fixture f;
    CPosition *box = f.board.Add(f.board.top);
    CFieldFmt *text = f.FormatOf(box, f.text);
    CFieldDef *other = f.NewField(0x101);
    CFieldFmt *kept = f.FormatOf(box, other);
    ASSERT_TRUE(text && kept);
    f.SetText(*text, 9);
    f.SetText(*kept, 9);
    {
        CDoingScope step(f.project.Get());
        const std::int32_t picture = 0x105;
        box->OnFieldTypeChanging(static_cast<XChFieldDef *>(f.text), picture);
        f.text->SetFieldValue(CFieldDef::tagSchema, &picture, 0);
        box->OnFieldTypeChanged(static_cast<XChFieldDef *>(f.text), 0x101);
    }
    EXPECT_EQ(text->Format(CFieldFmt::slotSecond), nullptr);
    EXPECT_NE(kept->Format(CFieldFmt::slotSecond), nullptr);
}

TEST(FieldFmtValue, AFormulaFieldsValueIsTheBoxsOwnAndIsReadAndSetThroughTheFormat)
{
    Fixture f;
    CFieldDef *formula = f.NewField(0x101);
    {
        CDoingScope step(f.project.Get());
        const std::int16_t owner = CFieldDef::formulaOwner;
        formula->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
    }
    CPosition *box = f.board.Add(f.board.top);
    CFieldFmt *format = f.FormatOf(box, formula);
    ASSERT_NE(format, nullptr);
    XVariant read;
    EXPECT_TRUE(format->GetValue(read)) << "a new box holds its own value of a formula field";
    EXPECT_EQ(read.GetKind(), xvText);
    EXPECT_TRUE(read.GetText().isEmpty());
    XPtr<XObj> held;
    ASSERT_TRUE(box->FindChild(ciFieldVal, formula->CDataTNamed::GetId(), &held) && held);
    XPtr<CDataUnknown> value(held->AsDataUnknown());
    XPtr<XChFieldVal> found;
    ASSERT_TRUE(format->GetFieldVal(&found));
    EXPECT_EQ(dynamic_cast<CDataUnknown *>(found.Get()), value.Get());
    XVariant given;
    given.SetText(u"Ann");
    {
        CDoingScope step(f.project.Get());
        format->SetValue(given);
    }
    EXPECT_TRUE(format->GetValue(read));
    EXPECT_EQ(read, given);
}

TEST(FieldFmtEffective, WithoutRulesTheEffectiveLookIsTheStoredOneSharedByEqualFields)
{
    Fixture f;
    CFieldFmt *first = f.NewFormat(f.text);
    CFieldFmt *second = f.NewFormat(f.text);
    ASSERT_TRUE(first && second);
    f.SetText(*first, 11, 0x123456);
    f.SetText(*second, 11, 0x123456);
    ASSERT_EQ(first->Format(CFieldFmt::slotSecond), second->Format(CFieldFmt::slotSecond));
    CTextStyle stored(CTextStyle::AllMembers), effective(CTextStyle::AllMembers);
    ASSERT_TRUE(first->GetTextStyle(stored, false));
    ASSERT_TRUE(first->GetTextStyle(effective, true));
    EXPECT_TRUE(stored.EqualMembers(effective));
    EXPECT_EQ(effective.m_color, 0x123456u);
    ASSERT_TRUE(second->GetTextStyle(effective, true));
    CEffectiveStyleCache *cache = CEffectiveStyleCache::Of(f.project.Get());
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->StoredCount(), 1u) << "two boxes with the same formats share one look";

    const auto before = effective.m_font.lfHeight;
    f.SetText(*second, 20);
    ASSERT_TRUE(second->GetTextStyle(effective, true));
    ASSERT_TRUE(second->GetTextStyle(stored, false));
    EXPECT_TRUE(stored.EqualMembers(effective));
    EXPECT_NE(effective.m_font.lfHeight, before) << "a new format gives a new look";
}

TEST(FieldFmtEffective, RulesApplyOnceUntilTheFieldChangesAndNotWhereSwitchedOff)
{
    Fixture f;
    BoldRules rules;
    CFieldFmt *format = f.NewFormat(f.text);
    ASSERT_NE(format, nullptr);
    f.SetText(*format, 11);
    CTextStyle look(CTextStyle::AllMembers);
    ASSERT_TRUE(format->GetTextStyle(look, true));
    EXPECT_EQ(look.m_font.lfWeight, 700);
    ASSERT_TRUE(format->GetTextStyle(look, true));
    EXPECT_EQ(rules.evaluations, 1) << "resolved once";
    ASSERT_TRUE(format->GetTextStyle(look, false));
    EXPECT_NE(look.m_font.lfWeight, 700) << "the stored look has no rules";

    f.SetText(*format, 13);
    ASSERT_TRUE(format->GetTextStyle(look, true));
    EXPECT_EQ(rules.evaluations, 2) << "again after a reference changed";
    {
        CDoingScope step(f.project.Get());
        format->SetFieldValue(CFieldFmt::tagResetLooks, nullptr, 0);
        format->SetFieldValue(CFieldFmt::tagResetLooks, nullptr, 0);
    }
    ASSERT_TRUE(format->GetTextStyle(look, true)) << "resetting twice leaves the looks working";
    EXPECT_EQ(look.m_font.lfWeight, 700);
    EXPECT_EQ(rules.evaluations, 3);

    rules.empty = true;
    ASSERT_TRUE(format->GetTextStyle(look, true));
    EXPECT_NE(look.m_font.lfWeight, 700) << "a rule set without rules";
    rules.empty = false;
    CPosition *box = f.board.Add(f.board.top);
    box->SetFlagBits(CFieldFmt::boxWithoutRules, true);
    CFieldFmt *switchedOff = f.FormatOf(box, f.text);
    ASSERT_NE(switchedOff, nullptr);
    f.SetText(*switchedOff, 13);
    ASSERT_TRUE(switchedOff->GetTextStyle(look, true));
    EXPECT_NE(look.m_font.lfWeight, 700) << "a box that switches rules off";
}

} // namespace kvx::test::FieldFmtTest
