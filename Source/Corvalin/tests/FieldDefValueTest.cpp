// The formats of a field definition as properties, its blank values and the display text of
// its values, and the Qt locale that writes them for a project without a host.

#include "AnnotationTestSupport.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "FieldTestSupport.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XChClamping.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test::FieldDefValueTest {

/// Gives every field category of `project` the default properties of its kinds, as a new
/// chart holds them.
void AddCategoryDefaults(CProject &project)
{
    XPtr<XObj> found;
    ASSERT_TRUE(project.FindChild(ciDesignMap, ciProject, &found) && found);
    auto *map = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
    ASSERT_NE(map, nullptr);
    for (int category = 1; category <= 13; ++category) {
        std::vector<EXProperty> kinds = {xpFieldDefStyle, xpFormula6};
        if (category == 12) {
            kinds.insert(kinds.end(), {xpImageStyle, xpPictureShadow});
        } else {
            kinds.insert(kinds.end(), {xpTextStyle, xpTextShadow});
            if (category == 7)
                kinds.push_back(xpNameStyle);
            if (category == 8)
                kinds.push_back(xpDateTimeStyle);
            if (category == 9)
                kinds.push_back(xpAmountStyle);
            if (category == 10 || category == 11)
                kinds.push_back(xpMoneyStyle);
        }
        XPtr<CDesignList> list = map->EnsureList(category);
        ASSERT_TRUE(list) << category;
        for (EXProperty kind : kinds)
            EXPECT_TRUE(list->EnsureItem(kind)) << category << " kind " << kind;
    }
}

XPtr<CProject> ProjectWithDefaults(XIFHolder *holder = nullptr)
{
    XPtr<CProject> project = CProject::MakeProject(holder);
    EXPECT_TRUE(project->Attach());
    AddCategoryDefaults(*project);
    return project;
}

CFieldDef *NewField(CProject &project, std::int32_t schema)
{
    return field_test_support::NewFieldDef(project, schema);
}

TEST(FieldDefFormats, AKindIsServedOnlyWhereTheCategoryHasIt)
{
    struct Case
    {
        std::int32_t schema;
        EXProperty kind;
        bool served;
    };
    const Case cases[] = {
        {0x101, xpAmountStyle, false}, {0x904, xpAmountStyle, true},   {0x101, xpTextStyle, true},
        {0xC05, xpTextStyle, false},   {0xC05, xpImageStyle, true},    {0x101, xpImageStyle, false},
        {0xA03, xpMoneyStyle, true},   {0x806, xpDateTimeStyle, true}, {0x702, xpNameStyle, true},
        {0x101, xpNameStyle, false},
    };
    XPtr<CProject> project = ProjectWithDefaults();
    for (const Case &c : cases) {
        CFieldDef *field = NewField(*project, c.schema);
        ASSERT_NE(field, nullptr);
        XPtr<XProperty> property;
        ASSERT_TRUE(XCreateProp(&property, c.kind) && property);
        property->SetMembers(0);
        EXPECT_EQ(field->GetProp(property.Get(), false), c.served)
            << std::hex << c.schema << " kind " << std::dec << c.kind;
        if (!c.served) {
            EXPECT_EQ(property->GetMembers(), 0);
        }
    }
}

TEST(FieldDefFormats, AFrameBoxChangeLeavesTheFrameBackground)
{
    XPtr<CProject> project = ProjectWithDefaults();
    CFieldDef *field = NewField(*project, 0xC05);
    ASSERT_NE(field, nullptr);
    CDataUnknown *background = field->FormatReference(0);
    CDataUnknown *box = field->FormatReference(1);
    ASSERT_TRUE(background && box);
    XPropAuto<CPropT<CZtImageStyle, xpImageStyle>> image(
        CZtImageStyle::mFrameStyle | CZtImageStyle::mFrameColor | CZtImageStyle::mFramePattern);
    image.m_frameStyle = brSingle;
    image.m_frameColor = 0x123456;
    image.m_framePattern = 0;
    {
        CDoingScope step(project.Get());
        field->SetProp(&image);
    }
    EXPECT_NE(field->FormatReference(1), box);
    EXPECT_EQ(field->FormatReference(0), background);
    XPropAuto<CPropT<CZtImageStyle, xpImageStyle>> read(CZtImageStyle::mFrameColor);
    ASSERT_TRUE(field->GetProp(&read, false));
    EXPECT_EQ(read.m_frameColor, 0x123456u);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(field->FormatReference(1), box);
}

TEST(FieldDefFormats, AFontChangeKeepsTheTextFormatAndNameAndDateFormatsAreKeptByTheField)
{
    XPtr<CProject> project = ProjectWithDefaults();
    CFieldDef *text = NewField(*project, 0x101);
    CFieldDef *name = NewField(*project, 0x702);
    CFieldDef *date = NewField(*project, 0x806);
    ASSERT_TRUE(text && name && date);
    CDataUnknown *font = text->FormatReference(0);
    CDataUnknown *textFormat = text->FormatReference(1);
    XPropAuto<CTextStyleProp> face(CTextStyle::mFaceName);
    face.SetFaceName(QStringLiteral("Serif Test Face"));
    XPropAuto<CNameStyleProp> nameStyle(CNameStyle::mNameFormat);
    nameStyle.m_nameFormat = 5;
    XPropAuto<CDateTimeStyleProp> dateStyle(CDateTimeStyle::mFormat);
    dateStyle.m_format.SetText(QStringLiteral("%Y"));
    {
        CDoingScope step(project.Get());
        text->SetProp(&face);
        name->SetProp(&nameStyle);
        date->SetProp(&dateStyle);
    }
    EXPECT_NE(text->FormatReference(0), font);
    EXPECT_EQ(text->FormatReference(1), textFormat);
    XPropAuto<CTextStyleProp> read(CTextStyle::mFaceName);
    ASSERT_TRUE(text->GetProp(&read, false));
    EXPECT_EQ(read.FaceName(), QStringLiteral("Serif Test Face"));
    EXPECT_EQ(name->NameFormatCode(), 5);
    EXPECT_EQ(date->DateFormatText(), QStringLiteral("%Y"));
}

TEST(FieldDefValues, TheBlankValueOfEachType)
{
    struct Case
    {
        std::int32_t schema;
        std::int32_t kind;
    };
    const Case cases[] = {{0x101, xvText},  {0x702, xvText},  {0xA03, xvEmpty},
                          {0x904, xvEmpty}, {0x806, xvEmpty}, {0xC05, xvObject}};
    XPtr<CProject> project = ProjectWithDefaults();
    for (const Case &c : cases) {
        CFieldDef *field = NewField(*project, c.schema);
        ASSERT_NE(field, nullptr);
        XVariant value;
        value.SetInt(4);
        EXPECT_TRUE(field->GetEmptyValue(value));
        EXPECT_EQ(value.GetKind(), c.kind) << std::hex << c.schema;
        if (c.kind == xvObject) {
            CDataUnknown *picture =
                value.GetObject() ? value.GetObject()->AsDataUnknown() : nullptr;
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->GetClassId(), fciPictureUrl);
            EXPECT_EQ(picture->GetId(), 0);
        }
    }
}

TEST(FieldDefValues, ValuesAreWrittenByTheHostsLocaleAndWrongKindsGiveEmptyText)
{
    LocaleDouble locale;
    HolderDouble holder;
    holder.locale = &locale;
    XPtr<CProject> project = ProjectWithDefaults(&holder);
    struct Case
    {
        const char *what;
        std::int32_t schema;
        XVariant value;
        QString shown;
    };
    auto text = [](const char *content) {
        XVariant value;
        value.SetText(QString::fromUtf8(content));
        return value;
    };
    auto number = [](double content, std::int32_t kind) {
        XVariant value;
        value.SetDouble(content, kind);
        return value;
    };
    XVariant money;
    money.SetMoney(25000);
    const Case cases[] = {
        {"a ZIP code", 0x201, text("12345"), QStringLiteral("text2:12345")},
        {"a general text", 0x101, text("plain"), QStringLiteral("plain")},
        {"a number in a text field", 0x101, number(3, xvAmount), QString()},
        {"money", 0xA03, money, QStringLiteral("25000")},
        {"a double in a money field", 0xA03, number(2.5, xvAmount), QString()},
        {"a number", 0x904, number(2.5, xvAmount), QStringLiteral("amount1:2.5")},
        {"a date", 0x806, number(3, xvDate), QStringLiteral("date[%1]:3")},
        {"a picture", 0xC05, text("x.png"), QString()},
    };
    for (const Case &c : cases) {
        CFieldDef *field = NewField(*project, c.schema);
        ASSERT_NE(field, nullptr);
        XVariant value = c.value;
        EXPECT_TRUE(field->FormatValue(value));
        EXPECT_EQ(value.GetKind(), xvText) << c.what;
        QString expected = c.shown;
        if (c.schema == 0x806)
            expected = expected.arg(field->DateFormatText());
        EXPECT_EQ(value.GetText(), expected) << c.what;
    }
}

TEST(FieldDefFormats, TypedGettersAnswerOnlyForTheKindsOfTheirCategory)
{
    XPtr<CProject> project = ProjectWithDefaults();
    CFieldDef *text = NewField(*project, 0x101);
    CFieldDef *number = NewField(*project, 0x904);
    CFieldDef *picture = NewField(*project, 0xC05);
    ASSERT_TRUE(text && number && picture);
    CAmountStyle amount(0);
    EXPECT_FALSE(text->GetAmountStyle(amount));
    EXPECT_EQ(amount.m_members, 0);
    EXPECT_TRUE(number->GetAmountStyle(amount));
    CZtImageStyle image(CZtImageStyle::mFrameStyle);
    EXPECT_FALSE(text->GetImageStyle(image));
    EXPECT_EQ(image.m_members, 0) << "a refused request defines nothing";
    image.m_members = CZtImageStyle::mFrameStyle;
    EXPECT_TRUE(picture->GetImageStyle(image));
    EXPECT_EQ(image.m_members, CZtImageStyle::mFrameStyle);
    CShadowStyle shadow(0);
    EXPECT_TRUE(picture->GetPictureShadowStyle(shadow));
    EXPECT_FALSE(text->GetPictureShadowStyle(shadow));
}

TEST(FieldDefValues, ANewFormulaStartsFromTheProjectsDefaultFormula)
{
    XPtr<CProject> project = ProjectWithDefaults();
    XPtr<XObj> found;
    ASSERT_TRUE(project->FindChild(ciDesignMap, ciProject, &found) && found);
    auto *map = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
    ASSERT_NE(map, nullptr);
    XPtr<CDesignList> own = map->EnsureList(CDesignList::defaultListId);
    ASSERT_TRUE(own && own->EnsureItem(xpFormula6));
    XPropAuto<CFormula6Prop> chosen(CFormula6::mOption1 | CFormula6::mRange);
    chosen.m_option1 = 2;
    chosen.m_lower = 5;
    chosen.m_upper = 50;
    project->SetProp(&chosen);
    XPropAuto<CFormula6Prop> defaults(CFormula6::mOption1 | CFormula6::mOption2 |
                                      CFormula6::mRange);
    ASSERT_TRUE(project->GetProp(&defaults, false));
    ASSERT_EQ(defaults.m_option1, 2) << "the project keeps the default it was given";
    ASSERT_DOUBLE_EQ(defaults.m_upper, 50);
    CFieldDef *field = NewField(*project, 0x904);
    ASSERT_NE(field, nullptr);
    {
        CDoingScope step(project.Get());
        const std::int16_t formula = CFieldDef::formulaOwner;
        field->SetFieldValue(CFieldDef::tagOwner, &formula, 0);
    }
    XPropAuto<CFormula6Prop> taken(CFormula6::mOption1 | CFormula6::mOption2 | CFormula6::mRange);
    ASSERT_TRUE(field->GetProp(&taken, false));
    if (defaults.m_members & CFormula6::mOption1) {
        EXPECT_EQ(taken.m_option1, static_cast<std::uint8_t>(defaults.m_option1));
    }
    if (defaults.m_members & CFormula6::mOption2) {
        EXPECT_EQ(taken.m_option2, static_cast<std::uint8_t>(defaults.m_option2));
    }
    if (defaults.m_members & CFormula6::mRange) {
        EXPECT_DOUBLE_EQ(taken.m_upper, defaults.m_upper);
    }
    EXPECT_NE(defaults.m_members, 0);
}

// ---- smart fields ----

TEST(FieldDefSmartRule, LeavingTheSmartBitDeletesTheFieldsRuleSetAndUndoBringsItBack)
{
    XPtr<CProject> project = ProjectWithDefaults();
    CFieldDef *field = NewField(*project, 0x101);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->GetSmartRule(nullptr));
    {
        CDoingScope step(project.Get());
        const std::int32_t smart = 0x40101;
        field->SetFieldValue(CFieldDef::tagSchema, &smart, 0);
    }
    XPtr<XChClamping> held;
    ASSERT_TRUE(field->GetSmartRule(&held));
    XPtr<CClamping> rule(dynamic_cast<CClamping *>(held.Get()));
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->IsFieldDefClamping());
    EXPECT_EQ(rule->GetId(), field->CDataTNamed::GetId());
    held.Release();
    {
        CDoingScope step(project.Get());
        const std::int32_t plain = 0x101;
        field->SetFieldValue(CFieldDef::tagSchema, &plain, 0);
    }
    EXPECT_FALSE(field->GetSmartRule(nullptr));
    EXPECT_TRUE(rule->IsDeleted());
    EXPECT_EQ(project->UndoRedo(-1), 0);
    ASSERT_TRUE(field->GetSmartRule(&held));
    EXPECT_EQ(held.Get(), static_cast<XChClamping *>(rule.Get()));
}

// ---- the Qt locale ----

TEST(QtLocaleInfo, TextsOfNumberCategoriesTakeTheirForms)
{
    const CQtLocaleInfo locale(QLocale::c());
    struct Case
    {
        int category;
        const char *given;
        const char *shown;
    };
    const Case cases[] = {
        {2, " 12345", "12345"},        {3, "123456789", "12345-6789"},
        {3, "1234", "1234"},           {4, "5551234567", "(555) 123-4567"},
        {4, "555.1234", "555-1234"},   {5, "123 45 6789", "123-45-6789"},
        {1, "123456789", "123456789"},
    };
    for (const Case &c : cases) {
        QString out;
        locale.FormatText(out, QString::fromUtf8(c.given), c.category);
        EXPECT_EQ(out, QString::fromUtf8(c.shown)) << c.given;
    }
}

TEST(QtLocaleInfo, NumbersMoneyAndDatesFollowTheirFormats)
{
    const CQtLocaleInfo locale(QLocale::c());
    // The trailing zeros go only where the style gives the decimal separator too.
    XPropAuto<CAmountStyleProp> amount(
        CAmountStyle::mDecimals | CAmountStyle::mGrouping | CAmountStyle::mThousandsSeparator |
        CAmountStyle::mNegativeFormat | CAmountStyle::mTrailingZeros |
        CAmountStyle::mDecimalSeparator);
    amount.m_decimalSeparator = {u'.', 0, 0, 0};
    amount.m_decimals = 3;
    amount.m_grouping = 3;
    amount.m_thousandsSeparator = {u'\'', 0, 0, 0};
    amount.m_negativeFormat = 0;
    amount.m_trailingZeros = CAmountStyle::tzKeepOne;
    struct Case
    {
        double value;
        const char *shown;
    };
    for (const Case &c :
         {Case{1234567.5, "1'234'567.5"}, Case{-12, "(12.0)"}, Case{0.125, "0.125"}}) {
        QString out;
        locale.FormatAmount(out, c.value, &amount);
        EXPECT_EQ(out, QString::fromUtf8(c.shown)) << c.value;
    }
    XPropAuto<CMoneyStyleProp> money(CMoneyStyle::mDecimals | CMoneyStyle::mCurrencySymbol |
                                     CMoneyStyle::mPositiveFormat | CMoneyStyle::mNegativeFormat);
    money.m_decimals = 2;
    money.m_currencySymbol = {u'E', u'U', u'R', 0, 0, 0, 0};
    money.m_positiveFormat = 3;
    money.m_negativeFormat = 8;
    QString out;
    locale.FormatMoney(out, 12345000, &money);
    EXPECT_EQ(out, QStringLiteral("1,234.50 EUR"));
    locale.FormatMoney(out, -12345000, &money);
    EXPECT_EQ(out, QStringLiteral("-1,234.50 EUR"));

    // 2 January 1900, 12:00.
    locale.FormatDate(out, 3.5, QStringLiteral("%Y-%m-%d %H:%M"), false);
    EXPECT_EQ(out, QStringLiteral("1900-01-02 12:00"));
    locale.FormatDate(out, 1e300, QString(), false);
    EXPECT_TRUE(out.isEmpty());
}

TEST(FieldDefValues, TheFieldStyleOffersWhatItsCategoryDefaultOffers)
{
    XPtr<CProject> project = ProjectWithDefaults();
    XPtr<XChFieldDef> made;
    project->NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    ASSERT_NE(field, nullptr);
    XPropAuto<CFieldDefStyleProp> category;
    ASSERT_TRUE(project->Defaults().GetFieldCategoryDefault(field->Schema() & 0xffff, &category));
    XPropAuto<CFieldDefStyleProp> style;
    ASSERT_TRUE(field->GetProp(&style, false));
    EXPECT_EQ(style.GetApplicableMembers(), category.GetApplicableMembers());
    EXPECT_NE(style.GetApplicableMembers(), CFieldDefStyle::mSchema | CFieldDefStyle::mOwner |
                                                CFieldDefStyle::mKeyField |
                                                CFieldDefStyle::flagMembers);
    project->Detach();
}

} // namespace kvx::test::FieldDefValueTest
