// The values a criteria row suggests for its field over a generated chart whose boxes were given
// values by the engine's own field command: numbers in their numeric order, dates always with a
// year (a format without one lends its partner with a year), a date format with the year kept
// as the field shows it, empty values left out, and a value changed between two choices of the
// field shown at the second.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "CriteriaTestChart.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Platform/DateTime/OleDate.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ExpressionCtrlSuggestionsTest {

/// Chooses the last item of that text by the arrow keys, as a user does.
void choose(QComboBox *box, const QString &text)
{
    int target = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text)
            target = i;
    ASSERT_GE(target, 0) << text.toStdString();
    box->setFocus();
    for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), target);
}

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

double dateOf(int year, int month, int day)
{
    return double(zt::platform::oleDayNumber(year, month, day));
}

struct Fixture : ::testing::Test
{
    CCriteriaTestChart chart;
    zt::test::RecordingPrompter prompter;

    /// Writes the values into the test field `field` of the first boxes, one a box.
    void Write(const QString &field, const std::vector<XVariant> &values)
    {
        ASSERT_TRUE(chart.built);
        const std::vector<CPosition *> &boxes = chart.generator->Boxes();
        ASSERT_GE(boxes.size(), values.size());
        for (std::size_t at = 0; at < values.size(); ++at)
            ASSERT_TRUE(chart.SetValue(boxes[at], chart.fields[field].Get(), values[at])) << at;
    }
    /// Gives the date field the date format `format` as its format property does.
    void SetDateFormat(const QString &format)
    {
        auto *own = dynamic_cast<CFieldDef *>(chart.fields[QStringLiteral("Hired")].Get());
        ASSERT_NE(own, nullptr);
        CDoingScope step(chart.project.Get());
        XPropAuto<CDateTimeStyleProp> style(CDateTimeStyle::mFormat);
        style.m_format.SetText(format);
        own->SetProp(&style);
        ASSERT_EQ(own->DateFormatText(), format);
    }
    QStringList Suggested(const QString &field)
    {
        CExpressionCtrl ctrl(chart.project.Get(), emList, nullptr);
        ctrl.resize(600, 300);
        ctrl.show();
        choose(ctrl.fieldBox(0), field);
        return items(ctrl.contentsBox(0));
    }
};

using ExpressionCtrlSuggestions = Fixture;

TEST_F(ExpressionCtrlSuggestions, NumbersAreListedInTheirNumericOrder)
{
    std::vector<XVariant> values(5);
    const double numbers[] = {10, 9, 100, 9};
    for (std::size_t at = 0; at < std::size(numbers); ++at)
        values[at].SetAmount(numbers[at]);
    Write(QStringLiteral("Salary"), values); // the fifth box's value is empty
    const QStringList shown = Suggested(QStringLiteral("Salary"));
    ASSERT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
    // Each reads back as its number: 9, 10, 100 (as texts "10" and "100" would come first).
    QStringList digits;
    for (const QString &text : shown) {
        QString kept;
        for (QChar c : text.section(QLocale().decimalPoint(), 0, 0))
            if (c.isDigit())
                kept += c;
        digits << kept;
    }
    EXPECT_EQ(digits.join(u'|').toStdString(), "9|10|100") << shown.join(u'|').toStdString();
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(ExpressionCtrlSuggestions, DatesAlwaysShowTheirYear)
{
    const struct
    {
        const char *format;
        std::vector<const char *> shown; ///< in date order
    } cases[] = {
        // Without a year: the same day of two years is two suggestions, each with its year.
        {"%m/%d", {"01/31/2006", "03/05/2020", "03/05/2021"}},
        {"%#d-%b", {"31-Jan-2006", "5-Mar-2020", "5-Mar-2021"}},
        // With a year: as the field shows it.
        {"%d.%m.%Y", {"31.01.2006", "05.03.2020", "05.03.2021"}},
        {"%Y-%m-%d", {"2006-01-31", "2020-03-05", "2021-03-05"}},
    };
    std::vector<XVariant> values(5);
    values[0].SetDate(dateOf(2021, 3, 5));
    values[1].SetDate(dateOf(2020, 3, 5));
    values[2].SetDate(dateOf(2006, 1, 31));
    values[3].SetDate(dateOf(2021, 3, 5));
    Write(QStringLiteral("Hired"), values);
    for (const auto &c : cases) {
        SetDateFormat(QString::fromLatin1(c.format));
        QStringList expected;
        for (const char *text : c.shown)
            expected << QString::fromLatin1(text);
        EXPECT_EQ(Suggested(QStringLiteral("Hired")).join(u'|').toStdString(),
                  expected.join(u'|').toStdString())
            << c.format;
    }
    // The user's short date (no format of its own) shows the years too.
    SetDateFormat(QString());
    const QStringList shown = Suggested(QStringLiteral("Hired"));
    ASSERT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].contains(QLatin1String("06"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains(QLatin1String("20"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains(QLatin1String("21"))) << shown[2].toStdString();
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(ExpressionCtrlSuggestions, AValueChangedBetweenTwoChoicesIsShown)
{
    XObj *title = chart.FieldObject(QStringLiteral("Title"));
    ASSERT_NE(title, nullptr);
    const std::vector<CPosition *> &boxes = chart.generator->Boxes();
    XVariant first;
    first.SetText(QStringLiteral("Zeta Keeper"));
    ASSERT_TRUE(chart.SetValue(boxes[1], title, first));
    CExpressionCtrl ctrl(chart.project.Get(), emList, nullptr);
    ctrl.resize(600, 300);
    ctrl.show();
    choose(ctrl.fieldBox(0), QStringLiteral("Title"));
    EXPECT_TRUE(items(ctrl.contentsBox(0)).contains(first.GetText()));
    XVariant second;
    second.SetText(QStringLiteral("Zeta Warden"));
    ASSERT_TRUE(chart.SetValue(boxes[1], title, second));
    choose(ctrl.fieldBox(0), QStringLiteral("Any Field"));
    choose(ctrl.fieldBox(0), QStringLiteral("Title"));
    const QStringList shown = items(ctrl.contentsBox(0));
    EXPECT_TRUE(shown.contains(second.GetText())) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(first.GetText())) << shown.join(u'|').toStdString();
}

} // namespace kvx::test::ExpressionCtrlSuggestionsTest
