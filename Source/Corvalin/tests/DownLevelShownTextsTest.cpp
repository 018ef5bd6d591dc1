// The texts the down-level box values keep for values the layout has no record for: a date
// shows what its field makes of it, however often it is asked and whichever field asked the
// same date before, and values that are written otherwise (or show nothing) give no text.

#include "ChartFileFixture.h"
#include "Corvalin/ChartDownLevel/DownLevelShownTexts.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::DownLevelShownTextsTest {

using namespace chart_file;

class DownLevelShownTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = emptyProject(host);
        ASSERT_TRUE(project);
    }

    void TearDown() override
    {
        fields.clear();
        if (project)
            project->ClearHistory(true, true);
    }

    /// A new field definition of `type` (CFieldValueText::EFieldType) with `format` as its
    /// date format (none when empty).
    CFieldDef *newField(int type, const QString &format)
    {
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        const std::int32_t schema = (8 << 8) | type;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        if (!format.isEmpty())
            field->SetFieldValue(CFieldDef::tagDateFormat, format.utf16(), int(format.size()));
        fields.push_back(made);
        return field;
    }

    /// What `field` shows for `value`, as its own formatter makes it.
    static QByteArray formatted(CFieldDef &field, const XVariant &value)
    {
        XVariant shown(value);
        field.FormatValue(shown);
        return shown.GetText().toLatin1();
    }

    Host host;
    XPtr<CProject> project;
    std::vector<XPtr<XChFieldDef>> fields;
};

TEST_F(DownLevelShownTexts, ADateShowsWhatItsFieldMakesOfItEveryTimeItIsAsked)
{
    CFieldDef *numbers = newField(CFieldValueText::ftDate, QStringLiteral("%d.%m.%Y"));
    CFieldDef *names = newField(CFieldValueText::ftDate, QStringLiteral("%d %B %Y"));
    ASSERT_TRUE(numbers && names);
    ZTX::CDownLevelShownTexts shown;
    // Dates asked again, and by the other field in turn.
    for (double day : {25569.0, 45658.0, 25569.0, 36526.5, 45658.0}) {
        for (CFieldDef *field : {numbers, names}) {
            XVariant value;
            value.SetDate(day);
            QByteArray text;
            ASSERT_TRUE(shown.NarrowShown(*field, value, text)) << day;
            EXPECT_EQ(text, formatted(*field, value)) << day;
            EXPECT_FALSE(text.isEmpty()) << day;
        }
    }
    XVariant day;
    day.SetDate(45658.0);
    QByteArray first;
    QByteArray second;
    ASSERT_TRUE(shown.NarrowShown(*numbers, day, first));
    ASSERT_TRUE(shown.NarrowShown(*names, day, second));
    EXPECT_NE(first, second) << "each field keeps its own text of one date";
}

TEST_F(DownLevelShownTexts, ValuesWrittenOtherwiseOrShowingNothingGiveNoText)
{
    CFieldDef *date = newField(CFieldValueText::ftDate, QString());
    CFieldDef *text = newField(CFieldValueText::ftText, QString());
    ASSERT_TRUE(date && text);
    struct Case
    {
        const char *what;
        CFieldDef *field;
        XVariant value;
    };
    std::vector<Case> cases;
    auto add = [&cases](const char *what, CFieldDef *field, auto set) {
        Case one{what, field, XVariant()};
        set(one.value);
        cases.push_back(std::move(one));
    };
    add("empty", date, [](XVariant &) {});
    add("text", date, [](XVariant &v) { v.SetText(QStringLiteral("1 May")); });
    add("amount", date, [](XVariant &v) { v.SetDouble(3.5, xvAmount); });
    add("money", date, [](XVariant &v) { v.SetMoney(10000); });
    add("a date in a text field", text, [](XVariant &v) { v.SetDate(45658.0); });
    ZTX::CDownLevelShownTexts shown;
    for (int round = 0; round < 2; ++round) {
        for (const Case &one : cases) {
            QByteArray narrow("stale");
            EXPECT_FALSE(shown.NarrowShown(*one.field, one.value, narrow)) << one.what;
        }
    }
}

} // namespace kvx::test::DownLevelShownTextsTest
