// The value validators of in-place editors on fields of a generated organisation: the edit
// form of amounts and money, reading typed text back with the separators of the field's own
// format, the validator each field type gets, and what GetValue hands the editor after the
// user typed into the editor's window.

#include "RichEditTestEditor.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/Validators/ZTAmountValidator.h"
#include "TessarinEdit/Validators/ZTDateTimeValidator.h"
#include "TessarinEdit/Validators/ZTEditFormat.h"
#include "TessarinEdit/Validators/ZTFieldValidatorFactory.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"
#include "TessarinEdit/Validators/ZTNameValidator.h"
#include "TessarinEdit/Validators/ZTSpecialTextValidator.h"
#include "TessarinEdit/XRichEdit.h"
#include "Tessarin/Outputs/ZTHostHolder.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::EditValidatorsTest {

using zt::platform::setUserDefaultLCID;
constexpr zt::platform::LCID kEnUS = 1033;

/// The locale formatting of US English, with the date reading of the user locale.
class CUsLocale final : public XLocaleInfo
{
public:
    void FormatName(QString &out, const QString &name, int format) const override
    {
        m_qt.FormatName(out, name, format);
    }
    void FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *style) const override
    {
        m_qt.FormatMoney(out, amount, style);
    }
    void FormatAmount(QString &out, double value, CAmountStyle *style) const override
    {
        m_qt.FormatAmount(out, value, style);
    }
    void FormatDate(QString &out, double date, const QString &format, bool drawing) const override
    {
        m_qt.FormatDate(out, date, format, drawing);
    }
    bool ParseDate(const QString &text, double &out) const override
    {
        const std::optional<double> read = zt::platform::dateFromText(text, kEnUS);
        if (read)
            out = *read;
        return read.has_value();
    }

private:
    CQtLocaleInfo m_qt{QLocale(QLocale::English, QLocale::UnitedStates)};
};

/// Host services that give the US locale and nothing else.
class CUsHost final : public XIFHolder
{
public:
    XLocaleInfo *getLocaleInfo() override { return &m_locale; }
    XRichText *getRichText() override { return nullptr; }
    XBacking *getBacking() override { return nullptr; }
    XNotify *getNotify() override { return nullptr; }
    XChartApp *getApp() override { return nullptr; }

private:
    CUsLocale m_locale;
};

XPropAuto<CAmountStyleProp> amountFormat(int decimals, char16_t decimal = u'.',
                                         char16_t thousands = u',')
{
    XPropAuto<CAmountStyleProp> format(CAmountStyle::AllMembers);
    format.m_grouping = 3;
    format.m_thousandsSeparator = {thousands, 0, 0, 0};
    format.m_decimalSeparator = {decimal, 0, 0, 0};
    format.m_decimals = std::int16_t(decimals);
    format.m_negativeFormat = 0; // (1.1)
    format.m_trailingZeros = CAmountStyle::tzKeep;
    format.m_leadingDigits = 0;
    return format;
}

XPropAuto<CMoneyStyleProp> moneyFormat(int decimals, const char16_t *symbol = u"$")
{
    XPropAuto<CMoneyStyleProp> format(CMoneyStyle::AllMembers);
    format.m_grouping = 3;
    format.m_thousandsSeparator = {u',', 0, 0, 0};
    format.m_decimalSeparator = {u'.', 0, 0, 0};
    format.m_decimals = std::int16_t(decimals);
    format.m_negativeFormat = 0;
    format.m_positiveFormat = 0; // $1.1
    format.m_currencySymbol = {};
    for (int i = 0; symbol[i] && i < 6; ++i)
        format.m_currencySymbol[std::size_t(i)] = symbol[i];
    format.m_leadingDigits = 0;
    return format;
}

XVariant amount(double value)
{
    XVariant out;
    out.SetAmount(value);
    return out;
}

XVariant money(std::int64_t value)
{
    XVariant out;
    out.SetMoney(value);
    return out;
}

// Edit forms ----------------------------------------------------------------------------------

struct AmountFormCase
{
    double value;
    int decimals;
    const char16_t *shown;
};

TEST(EditFormat, AmountsShowEverySignificantDecimalButNeverFewerThanTheFormats)
{
    CUsHost host;
    const AmountFormCase cases[] = {
        {1.5, 2, u"1.50"},
        {1.125, 2, u"1.125"},
        {1.123456789, 2, u"1.123456789"},
        {2, 0, u"2"},
        {2.25, 0, u"2.25"},
        {1.5, 10, u"1.500000000"},
        {-1.5, 2, u"(1.50)"},
        {-2, 0, u"(2)"},
        {1234567.5, 1, u"1,234,567.5"},
        {0.5, 0, u"0.5"},
        {2e15, 2, u""},
        {-2e15, 2, u""},
    };
    for (const AmountFormCase &c : cases) {
        QString text = QStringLiteral("stale");
        EXPECT_TRUE(FormatEditAmount(amount(c.value), amountFormat(c.decimals), text, &host));
        EXPECT_EQ(text, QString::fromUtf16(c.shown)) << c.value << " with " << c.decimals;
    }
    QString text = QStringLiteral("stale");
    EXPECT_TRUE(FormatEditAmount(XVariant(), amountFormat(2), text, &host));
    EXPECT_TRUE(text.isEmpty());
}

struct MoneyFormCase
{
    std::int64_t value;
    int decimals;
    const char16_t *shown;
};

TEST(EditFormat, MoneyShowsUpToFourDecimalsAndTheOverflowMarkerAsNothing)
{
    CUsHost host;
    const MoneyFormCase cases[] = {
        {15000, 2, u"$1.50"},
        {11234, 2, u"$1.1234"},
        {20000, 0, u"$2"},
        {12345000, 2, u"$1,234.50"},
        {12345, 6, u"$1.2345"},
        {edit_format::moneyOverflow, 2, u""},
    };
    for (const MoneyFormCase &c : cases) {
        QString text;
        EXPECT_TRUE(FormatEditMoney(money(c.value), moneyFormat(c.decimals), text, &host));
        EXPECT_EQ(text, QString::fromUtf16(c.shown)) << c.value << " with " << c.decimals;
    }
}

TEST(EditFormat, TrailingZerosGoOnlyWhereTheFormatHasNoDecimalForThem)
{
    // A separator stays when the text holds nothing but it before the zeros.
    EXPECT_EQ(edit_format::DropTrailingZeros(QStringLiteral("1.000000000"), 0, 9),
              QStringLiteral("1"));
    EXPECT_EQ(edit_format::DropTrailingZeros(QStringLiteral(".000000000"), 0, 9),
              QStringLiteral("."));
    EXPECT_EQ(edit_format::DropTrailingZeros(QStringLiteral("1.500000000 kg"), 2, 9),
              QStringLiteral("1.50 kg"));
    EXPECT_EQ(edit_format::DropTrailingZeros(QString(), 0, 9), QString());
    EXPECT_EQ(edit_format::DropTrailingZeros(QStringLiteral("abc"), 0, 9), QStringLiteral("abc"));
}

// Parsing -------------------------------------------------------------------------------------

struct ParseCase
{
    const char16_t *text;
    char16_t decimal;
    char16_t thousands;
    bool read;
    double value;
};

class EditParse : public ::testing::Test
{
protected:
    void SetUp() override { setUserDefaultLCID(kEnUS); }
    void TearDown() override { setUserDefaultLCID(0); }
};

TEST_F(EditParse, AmountsAreReadWithTheSeparatorsOfTheFieldsFormat)
{
    const ParseCase cases[] = {
        {u"1.234.5", u'.', u'.', true, 1234.5},  // the last of equal separators is decimal
        {u"1,234,5", u',', u',', true, 1234.5},  // also when it is not the locale's
        {u"1,5", u',', u'.', true, 1.5},         // the format's decimal, not the locale's
        {u"1.234,5", u',', u'.', true, 1234.5},
        {u"1'234.25", u'.', u'\'', true, 1234.25},
        {u"(12.5)", u'.', u',', true, -12.5},
        {u"-3", u'.', u',', true, -3},
        {u"1e3", u'.', u',', true, 1000},
        {u"abc", u'.', u',', false, 0},
        {u"1.2.3", u'.', u',', false, 0},
    };
    for (const ParseCase &c : cases) {
        double result = -99;
        const bool read =
            CZTAmountValidator::ParseAmount(QString::fromUtf16(c.text), amountFormat(2, c.decimal,
                                                                                     c.thousands),
                                            result);
        EXPECT_EQ(read, c.read) << QString::fromUtf16(c.text).toStdString();
        if (c.read) {
            EXPECT_DOUBLE_EQ(result, c.value) << QString::fromUtf16(c.text).toStdString();
        }
    }
}

struct MoneyParseCase
{
    const char16_t *text;
    const char16_t *symbol;
    bool read;
    std::int64_t value;
};

TEST_F(EditParse, MoneyIsReadWithoutTheFormatsSymbolAndTooLargeIsTheOverflowMarker)
{
    const MoneyParseCase cases[] = {
        {u"$1,234.50", u"$", true, 12345000},
        {u"EUR 3", u"EUR", true, 30000},
        {u"12.25", u"", true, 122500},
        {u"1.00005", u"$", true, 10000}, // half to even beyond the ten-thousandth
        {u"1e30", u"$", true, edit_format::moneyOverflow},
        {u"cash", u"$", false, 0},
    };
    for (const MoneyParseCase &c : cases) {
        std::int64_t result = -99;
        const bool read = CZTMoneyValidator::ParseMoney(QString::fromUtf16(c.text),
                                                        moneyFormat(2, c.symbol), result);
        EXPECT_EQ(read, c.read) << QString::fromUtf16(c.text).toStdString();
        if (c.read) {
            EXPECT_EQ(result, c.value) << QString::fromUtf16(c.text).toStdString();
        }
    }
}

// Validators on the fields of a generated organisation -----------------------------------------

/// A generated chart with one field definition of each kind a validator serves, values given
/// to its top box's person as an editor's owner gives them (one undoable command each).
class FieldValidators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUserDefaultLCID(kEnUS);
        ASSERT_TRUE(org.built);
        {
            CDoingScope step(org.project.Get());
            amountDef = org.NewFieldDef(4, "Weight");
            moneyDef = org.NewFieldDef(3, "Allowance");
            dateDef = org.NewFieldDef(6, "Joined");
            nameDef = org.NewFieldDef(2, "Mentor");
            phoneDef = org.NewFieldDef((4 << 8) | 1, "Desk phone");
            textDef = org.NewFieldDef(0x101, "Remark");
            pictureDef = org.NewFieldDef(5, "Photo");
        }
        for (int id : {amountDef, moneyDef, dateDef, nameDef, phoneDef, textDef, pictureDef})
            ASSERT_GT(id, 0);
        XPropAuto<CAmountStyleProp> amounts = amountFormat(2);
        XPropAuto<CMoneyStyleProp> monies = moneyFormat(2);
        applyFormat(amountDef, amounts);
        applyFormat(moneyDef, monies);
        box = org.generator->Boxes().front();
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override
    {
        windows.clear();
        keep.clear();
        setUserDefaultLCID(0);
    }

    CFieldDef *definition(int id)
    {
        XChFieldDef *found = nullptr;
        if (!org.project->GetFieldDef(id, &found) || !found)
            return nullptr;
        XPtr<XChFieldDef> held;
        held.Attach(found);
        return dynamic_cast<CFieldDef *>(found->AsDataUnknown());
    }
    void applyFormat(int id, XProperty &format)
    {
        CFieldDef *def = definition(id);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(org.project->ExecuteCommand(XCommand::ForValue(def, &format)), 0);
    }
    XChField *field(int defId)
    {
        XPtr<XObj> found;
        if (!box->FindField(defId, &found))
            return nullptr;
        keep.push_back(found);
        return dynamic_cast<XChField *>(found.Get());
    }
    /// Gives the box's person `value` for the field, as the editor's owner writes a value.
    void giveValue(int defId, const XVariant &value)
    {
        XPtr<XChPerson> person;
        ASSERT_TRUE(box->Record()->GetPerson(&person) && person);
        auto *own = dynamic_cast<CPerson *>(person.Get());
        ASSERT_NE(own, nullptr);
        XPtr<XObj> held;
        ASSERT_TRUE(own->GetFieldValue(defId, &held) && held);
        EXPECT_EQ(org.project->ExecuteCommand(XCommand::ForVariant(held.Get(), value)), 0);
    }
    /// The editor's window with `validator` attached, holding `text` typed by the user.
    CXRichEdit *windowWith(CZTEditValidator &validator, const QString &text)
    {
        auto window = std::make_unique<Window>();
        window->edit.SetCompanion(&validator);
        window->view.show();
        window->edit.setFocus();
        QTest::keyClicks(&window->edit, text);
        windows.push_back(std::move(window));
        return &windows.back()->edit;
    }

    struct Window
    {
        QWidget view;
        CRichEditTestEditor editor;
        CXRichEdit edit{&editor, &view, false};
        Window()
        {
            view.resize(400, 200);
            edit.CreateEx(0, CAuxRichEditWnd::ES_AUTOHSCROLL, QRect(10, 10, 300, 60), nullptr, 7);
        }
    };

    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, true};
    CPosition *box = nullptr;
    CUsHost host;
    int amountDef = -1, moneyDef = -1, dateDef = -1, nameDef = -1, phoneDef = -1, textDef = -1,
        pictureDef = -1;
    std::vector<XPtr<XObj>> keep;
    std::vector<std::unique_ptr<Window>> windows;
};

TEST_F(FieldValidators, EachFieldTypeGetsItsValidator)
{
    struct Case
    {
        int defId;
        const char *expected;
    };
    const Case cases[] = {{amountDef, "amount"}, {moneyDef, "money"}, {dateDef, "date"},
                          {nameDef, "name"},     {phoneDef, "special"}, {textDef, "none"},
                          {pictureDef, "none"}};
    for (const Case &c : cases) {
        std::unique_ptr<CZTEditValidator> validator(CreateFieldValidator(field(c.defId), &host));
        const char *kind = !validator                                                  ? "none"
                           : dynamic_cast<CZTAmountValidator *>(validator.get())       ? "amount"
                           : dynamic_cast<CZTMoneyValidator *>(validator.get())        ? "money"
                           : dynamic_cast<CZTDateTimeValidator *>(validator.get())     ? "date"
                           : dynamic_cast<CZTNameValidator *>(validator.get())         ? "name"
                           : dynamic_cast<CZTSpecialTextValidator *>(validator.get()) ? "special"
                                                                                        : "other";
        EXPECT_STREQ(kind, c.expected) << c.defId;
    }
    EXPECT_EQ(CreateFieldValidator(nullptr, &host), nullptr);
}

TEST_F(FieldValidators, TheEditorStartsWithTheValuesEditForm)
{
    giveValue(amountDef, amount(2.5));
    giveValue(moneyDef, money(1234567));
    XVariant name;
    name.SetText(QStringLiteral("  Ada   Byron "));
    giveValue(nameDef, name);
    XVariant date;
    date.SetDate(38748); // 31 January 2006
    giveValue(dateDef, date);

    struct Case
    {
        int defId;
        const char16_t *initial;
    };
    const Case cases[] = {{amountDef, u"2.50"},
                          {moneyDef, u"$123.4567"},
                          {nameDef, u"  Ada   Byron "},
                          {phoneDef, u""}};
    for (const Case &c : cases) {
        std::unique_ptr<CZTEditValidator> validator(CreateFieldValidator(field(c.defId), &host));
        ASSERT_NE(validator, nullptr);
        QString text = QStringLiteral("stale");
        validator->GetInitialText(text);
        EXPECT_EQ(text, QString::fromUtf16(c.initial)) << c.defId;
    }
    // A date format without a year is edited in its four-digit-year form.
    std::unique_ptr<CZTEditValidator> dates(CreateFieldValidator(field(dateDef), &host));
    QString text;
    dates->GetInitialText(text);
    EXPECT_FALSE(text.isEmpty());
    double back = 0;
    EXPECT_TRUE(CZTDateTimeValidator::ParseDate(text, &host, back)) << text.toStdString();
    EXPECT_DOUBLE_EQ(back, 38748) << text.toStdString();
}

TEST_F(FieldValidators, WhatTheUserTypedBecomesTheTypedValue)
{
    struct Case
    {
        int defId;
        const char16_t *typed;
        bool read;  ///< false: refused, the value handed in stays as it was
        int kind;
        double number; ///< amounts and dates; money in ten-thousandths
        const char16_t *text;
    };
    const Case cases[] = {
        {amountDef, u" 1,234.5 ", true, xvAmount, 1234.5, nullptr},
        {amountDef, u"   ", true, xvEmpty, 0, nullptr},
        {amountDef, u"heavy", false, xvAmount, -1, nullptr},
        {moneyDef, u"$12.50", true, xvMoney, 125000, nullptr},
        {moneyDef, u"  ", true, xvEmpty, 0, nullptr},
        {moneyDef, u"a lot", false, xvAmount, -1, nullptr},
        // Beyond the currency range: refused, never the overflow marker over the value.
        {moneyDef, u"99999999999999999999", false, xvAmount, -1, nullptr},
        {moneyDef, u"-99999999999999999999", false, xvAmount, -1, nullptr},
        {dateDef, u"1/31/2006", true, xvDate, 38748, nullptr},
        {dateDef, u"  ", true, xvEmpty, 0, nullptr},
        {dateDef, u"someday", false, xvAmount, -1, nullptr},
        {nameDef, u"  Ada Byron  ", true, xvText, 0, u"Ada Byron"},
        {nameDef, u"   ", true, xvEmpty, 0, nullptr},
        {phoneDef, u" 555 0100 ", true, xvText, 0, u" 555 0100 "},
    };
    for (const Case &c : cases) {
        std::unique_ptr<CZTEditValidator> validator(CreateFieldValidator(field(c.defId), &host));
        ASSERT_NE(validator, nullptr);
        windowWith(*validator, QString::fromUtf16(c.typed));
        XVariant value = amount(-1);
        const std::string typed = QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(validator->GetValue(value), c.read) << typed;
        ASSERT_EQ(value.GetKind(), c.kind) << typed;
        if (c.kind == xvAmount || c.kind == xvDate) {
            EXPECT_DOUBLE_EQ(value.GetDouble(), c.number) << typed;
        } else if (c.kind == xvMoney) {
            EXPECT_EQ(value.GetMoney(), std::int64_t(c.number)) << typed;
        } else if (c.kind == xvText) {
            EXPECT_EQ(value.GetText(), QString::fromUtf16(c.text)) << typed;
        }
    }
}

/// What the validators show and read under the chart library's own host services, with the
/// field formats of an English and of a German user.
TEST_F(FieldValidators, TheHostServicesFormatAndReadUnderEnglishAndGermanLocales)
{
    struct LocaleCase
    {
        zt::platform::LCID lcid;
        char16_t decimal, thousands;
        const char16_t *amountShown; ///< 1234.5 in a format of two decimals
        const char16_t *amountTyped;
        const char16_t *moneyTyped; ///< 12.5 as the user's locale writes it
        const char16_t *dateTyped;  ///< 31 January 2006
    };
    const LocaleCase locales[] = {
        {1033, u'.', u',', u"1,234.50", u"2,500.25", u"$12.50", u"1/31/2006"},
        {1031, u',', u'.', u"1.234,50", u"2.500,25", u"12,50", u"31.01.2006"},
    };
    CZTHostHolder services;
    for (const LocaleCase &l : locales) {
        setUserDefaultLCID(l.lcid);
        XPropAuto<CAmountStyleProp> amounts = amountFormat(2, l.decimal, l.thousands);
        applyFormat(amountDef, amounts);
        giveValue(amountDef, amount(1234.5));
        XVariant date;
        date.SetDate(38748);
        giveValue(dateDef, date);
        const std::string where = std::to_string(l.lcid);

        std::unique_ptr<CZTEditValidator> amounts1(
            CreateFieldValidator(field(amountDef), &services));
        QString text;
        amounts1->GetInitialText(text);
        EXPECT_EQ(text, QString::fromUtf16(l.amountShown)) << where;
        windowWith(*amounts1, QString::fromUtf16(l.amountTyped));
        XVariant value;
        ASSERT_TRUE(amounts1->GetValue(value)) << where;
        ASSERT_EQ(value.GetKind(), xvAmount) << where;
        EXPECT_DOUBLE_EQ(value.GetDouble(), 2500.25) << where;

        std::unique_ptr<CZTEditValidator> monies1(CreateFieldValidator(field(moneyDef), &services));
        windowWith(*monies1, QString::fromUtf16(l.moneyTyped));
        ASSERT_TRUE(monies1->GetValue(value)) << where;
        ASSERT_EQ(value.GetKind(), xvMoney) << where;
        EXPECT_EQ(value.GetMoney(), 125000) << where;

        // The date starts in a form the host reads back, and a date typed as the user writes
        // one reads.
        std::unique_ptr<CZTEditValidator> dates(CreateFieldValidator(field(dateDef), &services));
        dates->GetInitialText(text);
        double back = 0;
        EXPECT_TRUE(CZTDateTimeValidator::ParseDate(text, &services, back))
            << where << ' ' << text.toStdString();
        EXPECT_DOUBLE_EQ(back, 38748) << where << ' ' << text.toStdString();
        windowWith(*dates, QString::fromUtf16(l.dateTyped));
        ASSERT_TRUE(dates->GetValue(value)) << where;
        ASSERT_EQ(value.GetKind(), xvDate) << where;
        EXPECT_DOUBLE_EQ(value.GetDouble(), 38748) << where;

        // What does not read is refused under either locale.
        std::unique_ptr<CZTEditValidator> refused(CreateFieldValidator(field(dateDef), &services));
        windowWith(*refused, QStringLiteral("31.31.31.31"));
        value = amount(-1);
        EXPECT_FALSE(refused->GetValue(value)) << where;
        EXPECT_EQ(value.GetKind(), xvAmount) << where;
    }
}

TEST_F(FieldValidators, AValueReadBackIsOneUndoableChangeOfTheField)
{
    giveValue(amountDef, amount(2.5));
    std::unique_ptr<CZTEditValidator> validator(CreateFieldValidator(field(amountDef), &host));
    CXRichEdit *window = windowWith(*validator, QString());
    window->selectAll();
    QTest::keyClicks(window, QStringLiteral("7.25"));
    XVariant value;
    ASSERT_TRUE(validator->GetValue(value));
    giveValue(amountDef, value);

    XVariant now;
    CZTEditFieldValidator::FieldValueOf(field(amountDef), now);
    ASSERT_EQ(now.GetKind(), xvAmount);
    EXPECT_DOUBLE_EQ(now.GetDouble(), 7.25);
    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    CZTEditFieldValidator::FieldValueOf(field(amountDef), now);
    ASSERT_EQ(now.GetKind(), xvAmount);
    EXPECT_DOUBLE_EQ(now.GetDouble(), 2.5);
}

TEST_F(FieldValidators, AFormulaFieldIsReadOnlyAndItsTextStaysWhole)
{
    CFieldDef *def = definition(amountDef);
    ASSERT_NE(def, nullptr);
    {
        CDoingScope step(org.project.Get());
        const std::int16_t formula = CZTEditFieldValidator::formulaKind;
        def->SetFieldValue(CFieldDef::tagOwner, &formula, 0);
    }
    std::unique_ptr<CZTEditValidator> validator(CreateFieldValidator(field(amountDef), &host));
    ASSERT_NE(validator, nullptr);
    EXPECT_TRUE(validator->IsReadOnly());
    CXRichEdit *window = windowWith(*validator, QString());
    window->SetText(QStringLiteral("12"));
    // The whole text stays selected: the arrows cannot move the caret into it.
    window->SetSel(1, 1);
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Left);
    EXPECT_EQ(window->SelStart(), 0);
    EXPECT_EQ(window->SelEnd(), 2);
    window->SetSel(0, -1);
    EXPECT_TRUE(validator->CanCopy());
    EXPECT_FALSE(validator->CanCut());
    EXPECT_FALSE(validator->CanUndo());
    validator->DoCut();
    validator->DoClear();
    QString text;
    window->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("12"));
}

TEST_F(FieldValidators, TheRootValidatorReadsNoValue)
{
    CZTEditValidator plain;
    CXRichEdit *window = windowWith(plain, QStringLiteral("abc"));
    EXPECT_EQ(plain.GetControl(), window);
    XVariant value = amount(3);
    EXPECT_FALSE(plain.GetValue(value));
    EXPECT_EQ(value.GetKind(), xvAmount);
    QString text = QStringLiteral("stale");
    plain.GetInitialText(text);
    EXPECT_TRUE(text.isEmpty());
    window->SetSel(0, 1);
    EXPECT_TRUE(plain.CanCut());
    plain.DoCut();
    EXPECT_TRUE(plain.CanUndo());
    EXPECT_TRUE(plain.DoUndo());
    plain.ReplaceText(QStringLiteral("xyz"), 1);
    window->GetText(text, false);
    EXPECT_EQ(text, QStringLiteral("xyz"));
    EXPECT_EQ(window->SelStart(), 1);
}

TEST_F(FieldValidators, AMoneyFieldKeepsTheMoneyFormatItIsGivenAndIsEditedInIt)
{
    // The money format is a kind of the money category's fields (type word 0xA03); a field
    // whose type word names no category (3: money of category 0) has no money format to keep.
    int bonusDef = -1;
    {
        CDoingScope step(org.project.Get());
        bonusDef = org.NewFieldDef(0xA03, "Bonus");
    }
    ASSERT_GT(bonusDef, 0);
    XPropAuto<CMoneyStyleProp> euros = moneyFormat(2, u"\u20AC");
    applyFormat(bonusDef, euros);
    applyFormat(moneyDef, euros);

    ASSERT_NE(definition(bonusDef), nullptr);
    ASSERT_NE(definition(moneyDef), nullptr);
    CMoneyStyle kept(CMoneyStyle::AllMembers);
    ASSERT_TRUE(definition(bonusDef)->GetMoneyStyle(kept));
    EXPECT_TRUE(kept.m_members & CMoneyStyle::mCurrencySymbol);
    EXPECT_EQ(kept.m_currencySymbol[0], u'\u20AC');
    EXPECT_EQ(kept.m_decimals, 2);
    CMoneyStyle none(CMoneyStyle::AllMembers);
    EXPECT_FALSE(definition(moneyDef)->GetMoneyStyle(none)) << "no category, no money format";

    giveValue(bonusDef, money(1234567));
    std::unique_ptr<CZTEditValidator> validator(CreateFieldValidator(field(bonusDef), &host));
    ASSERT_NE(validator, nullptr);
    QString text;
    validator->GetInitialText(text);
    EXPECT_TRUE(text.startsWith(QChar(0x20AC))) << text.toStdString();
    // Undo takes the format back (the field without a category kept nothing, no step).
    EXPECT_EQ(org.project->UndoRedo(-1), 0); // the value
    EXPECT_EQ(org.project->UndoRedo(-1), 0); // the bonus's format
    ASSERT_NE(definition(bonusDef), nullptr);
    CMoneyStyle undone(CMoneyStyle::AllMembers);
    definition(bonusDef)->GetMoneyStyle(undone);
    EXPECT_NE(undone.m_currencySymbol[0], u'\u20AC');
}

} // namespace kvx::test::EditValidatorsTest
