// The value-mapping dialog on a generated organisation: a mapped field added in Define Fields,
// keyed on "Department", its rows imported from the chart, typed, one made the default, and
// the field's new value map giving the typed texts; the edge cases of the dialog as one table
// (keys that differ only in case with and without Match Case, a key with a line break, no key
// field to offer and Cancel, the order of money, number and text keys, a key a date field
// cannot take); and OK with a row that does not convert, then Cancel, leaving the field as it
// was.

#include "Widgora/tests/MappingChart.h"

#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Widgora/ValueMaps/MapChartImport.h"
#include "Widgora/ValueMaps/MapRowLess.h"
#include "Widgora/ValueMaps/MapImport.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <set>

namespace kvx::test::MappingDlgTest {

namespace vt = nmValueMapText;

class MappingDlg : public MappingChart
{
protected:
    /// The departments the generated boxes hold, each once.
    std::set<QString> Departments() const
    {
        std::set<QString> found;
        const long id = list->FindByName(QStringLiteral("Department"))->getID();
        for (CPosition *box : BoxesOf(*project)) {
            XPtr<XObj> held;
            if (!box->FindField(int(id), &held) || !held)
                continue;
            XPtr<XChFieldVal> value;
            auto *field = dynamic_cast<XChField *>(held.Get());
            XVariant text;
            if (field && field->GetFieldVal(&value) && value && value->AsDataUnknown()->GetValue(text) &&
                !text.GetText().isEmpty())
                found.insert(text.GetText());
        }
        return found;
    }
    /// A mapped field keyed on `key`, with rows typed as `rows` (key, mapped text), kept by OK.
    CCmnFieldDef *TypedMap(const QString &key, const std::vector<std::pair<QString, QString>> &rows)
    {
        return AddMappedField([key, rows](QDialog &dialog) {
            CMappingDlg &mapping = Mapping(dialog);
            MapUsing(mapping, key);
            for (const auto &[typedKey, mapsTo] : rows) {
                Click(dialog, "5419");
                const long at = mapping.Grid()->GetRowCount() - 1;
                Type(*mapping.Grid(), at, 0, typedKey);
                Type(*mapping.Grid(), at, 1, mapsTo);
            }
            Click(dialog, "1");
        });
    }
    /// Mapping steps that import the key field's values from the chart.
    void ImportFromChart(bool deleteExisting)
    {
        Then([deleteExisting](QDialog &dialog) {
            auto *chart = dialog.findChild<QRadioButton *>(QString::number(CMapImport::kFromChartId));
            ASSERT_NE(chart, nullptr);
            QTest::mouseClick(chart, Qt::LeftButton);
            auto *remove = dialog.findChild<QCheckBox *>(QString::number(CMapImport::kDeleteExistingId));
            if (remove->isChecked() != deleteExisting)
                QTest::mouseClick(remove, Qt::LeftButton);
            Click(dialog, "1");
        });
        Then([](QDialog &dialog) { Click(dialog, "1"); });
    }
};

TEST_F(MappingDlg, AMappedFieldKeyedOnDepartmentMapsTheChartsValuesToTheTypedTexts)
{
    const std::set<QString> departments = Departments();
    ASSERT_GE(departments.size(), 3u);
    ImportFromChart(false);
    CCmnFieldDef *mapped = AddMappedField([this](QDialog &dialog) {
        CMappingDlg &mapping = Mapping(dialog);
        MapUsing(mapping, QStringLiteral("Department"));
        Click(dialog, "5422");
        CMapTable &grid = *mapping.Grid();
        for (long row = 0; row < grid.GetRowCount(); ++row)
            Type(grid, row, CMapTable::kMapsToColumn, QStringLiteral("Unit of ") + Text(grid, row, 0));
        Check(grid, 1);
        Click(dialog, "1");
    });
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(StepsLeft(), 0);
    ASSERT_TRUE(mapped->isMap());
    ASSERT_NE(mapped->getMappedFD(), nullptr);
    EXPECT_EQ(mapped->getMappedFD()->GetName(), QStringLiteral("Department"));
    ASSERT_NE(mapped->getMapsTo(), nullptr);
    EXPECT_EQ(mapped->getMapsTo()->Count(), int(departments.size()));
    // Each department once, in text order as the import added them, mapped to its typed text.
    std::vector<QString> keys;
    for (const auto &row : mapped->GetMappedList())
        keys.push_back(row->getKey(false));
    EXPECT_EQ(keys, std::vector<QString>(departments.begin(), departments.end()));
    for (const QString &department : departments)
        EXPECT_EQ(MappedText(*mapped, department), QStringLiteral("Unit of ") + department);
    ASSERT_NE(mapped->getDefaultRow(), nullptr);
    EXPECT_EQ(mapped->getDefaultRow()->getKey(false), keys[1]);
    EXPECT_TRUE(mapped->getMapsTo()->IsDefaultKey([&] {
        XVariant key;
        mapped->getMapsTo()->Key(keys[1], key);
        return key;
    }()));
    ASSERT_NE(mapped->Formula(), nullptr);
    ASSERT_EQ(mapped->Formula()->uses.size(), 1u);
    EXPECT_EQ(mapped->Formula()->uses.front().fieldId, mapped->getMappedFD()->getID());
    EXPECT_EQ(prompter.Prompts().size(), 0u);
}

TEST_F(MappingDlg, CancellingTheNewFieldsMappingTakesTheFieldAway)
{
    const auto before = list->Items().size();
    AddMappedField([](QDialog &dialog) { Click(dialog, "2"); });
    EXPECT_EQ(list->Items().size(), before);
    EXPECT_EQ(StepsLeft(), 0);
}


std::vector<QString> keysOf(const CMapTable &grid)
{
    std::vector<QString> keys;
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        QString key;
        grid.GetInnerText(0, row, key);
        keys.push_back(key);
    }
    return keys;
}

TEST_F(MappingDlg, KeysAreCheckedSortedAndShownAsTheKeyFieldTakesThem)
{
    // Keys that differ only in letter case: refused without Match Case, kept with it.
    {
        CCmnFieldDef *mapped = AddMappedField([this](QDialog &dialog) {
            CMappingDlg &mapping = Mapping(dialog);
            MapUsing(mapping, QStringLiteral("Department"));
            for (const char *key : {"Sales", "SALES"}) {
                Click(dialog, "5419");
                Type(*mapping.Grid(), mapping.Grid()->GetRowCount() - 1, 0, QString::fromLatin1(key));
            }
            Click(dialog, "1");
            EXPECT_TRUE(dialog.isVisible()) << "without Match Case the keys are one";
            ASSERT_EQ(prompter.Prompts().size(), 1u);
            EXPECT_EQ(prompter.Prompts().back().text, vt::valueMapString(vt::kValueUnique));
            long row = -1, column = -1;
            EXPECT_TRUE(mapping.Grid()->GetCurrentCell(row, column, false));
            EXPECT_EQ(std::make_pair(row, column), std::make_pair(0L, 0L)) << "on the first of them";
            QTest::mouseClick(mapping.MatchCaseBox(), Qt::LeftButton);
            Click(dialog, "1");
            EXPECT_FALSE(dialog.isVisible());
        });
        ASSERT_NE(mapped, nullptr);
        EXPECT_TRUE(mapped->getMatchCase());
        ASSERT_NE(mapped->getMapsTo(), nullptr);
        EXPECT_EQ(mapped->getMapsTo()->Count(), 2);
    }
    // Sorted as the dialog opens: money and numbers by amount, texts as texts.
    const struct
    {
        const char *keyField;
        std::vector<QString> reopened; ///< the typed keys "10" and "9" as the grid shows them
        bool amounts;
    } orders[] = {
        {"Salary", {}, true},
        {"Grade", {}, true},
        {"Team", {QStringLiteral("10"), QStringLiteral("9")}, false},
    };
    for (const auto &order : orders) {
        CCmnFieldDef *mapped = TypedMap(QString::fromLatin1(order.keyField),
                                        {{"10", "ten"}, {"9", "nine"}});
        ASSERT_NE(mapped, nullptr) << order.keyField;
        ASSERT_NE(mapped->getMapsTo(), nullptr) << order.keyField;
        std::vector<QString> shown;
        OpenMapping(*mapped, [&shown](QDialog &dialog) {
            shown = keysOf(*Mapping(dialog).Grid());
            Click(dialog, "2");
        });
        ASSERT_EQ(shown.size(), 2u) << order.keyField;
        if (order.amounts) {
            // The committed texts are the key field's forms of nine and ten, nine first.
            EXPECT_TRUE(shown[0].contains(u'9') && shown[1].contains(QStringLiteral("10")))
                << order.keyField << ": " << shown[0].toStdString() << ", " << shown[1].toStdString();
        } else {
            EXPECT_EQ(shown, order.reopened) << order.keyField;
        }
    }
    // Equal keys keep their order in the sort.
    auto first = std::make_shared<CCmnFieldDef::CMapRow>();
    auto second = std::make_shared<CCmnFieldDef::CMapRow>();
    auto third = std::make_shared<CCmnFieldDef::CMapRow>();
    first->setKey(QStringLiteral("b"), false);
    second->setKey(QStringLiteral("B"), false);
    third->setKey(QStringLiteral("a"), false);
    CCmnFieldDef::MapRows rows{first, second, third};
    std::stable_sort(rows.begin(), rows.end(), CMapRowLess(1, false, nullptr));
    EXPECT_EQ(rows, (CCmnFieldDef::MapRows{third, first, second}));
    // Money keys that do not read as money come after the amounts, in text order.
    CCmnFieldDef::MapRows money;
    for (const char *key : {"abc", "10", "aaa", "9"}) {
        money.push_back(std::make_shared<CCmnFieldDef::CMapRow>());
        money.back()->setKey(QString::fromLatin1(key), false);
    }
    // The key field's format (none here) completed by the user's locale.
    const auto *salary =
        dynamic_cast<const CMoneyStyle *>(Copy(QStringLiteral("Salary"))->Props().Find(xpMoneyStyle));
    std::stable_sort(money.begin(), money.end(), CMapRowLess(3, false, salary));
    std::vector<QString> order;
    for (const auto &row : money)
        order.push_back(row->getKey(false));
    EXPECT_EQ(order, (std::vector<QString>{"9", "10", "aaa", "abc"}));
}

TEST_F(MappingDlg, AKeyWithALineBreakShowsItAsBackslashNAndKeepsTheBreak)
{
    CCmnFieldDef *team = Copy(QStringLiteral("Team"));
    ASSERT_NE(team, nullptr);
    {
        CDoingScope step(project.Get());
        auto *field = dynamic_cast<CFieldDef *>(team->GetField());
        CFieldVal *value = box_field_value::ValueOf(org->Boxes().front(), field);
        ASSERT_NE(value, nullptr);
        XVariant text;
        text.SetText(QStringLiteral("North\r\nWing"));
        value->SetValue(text);
    }
    Then([](QDialog &dialog) { // Import: from the chart
        QTest::mouseClick(dialog.findChild<QRadioButton *>(QString::number(CMapImport::kFromChartId)),
                          Qt::LeftButton);
        Click(dialog, "1");
    });
    Then([](QDialog &dialog) { Click(dialog, "1"); });
    std::vector<QString> shown;
    CCmnFieldDef *mapped = AddMappedField([&shown](QDialog &dialog) {
        MapUsing(Mapping(dialog), QStringLiteral("Team"));
        Click(dialog, "5422");
        shown = keysOf(*Mapping(dialog).Grid());
        Click(dialog, "1");
    });
    ASSERT_NE(mapped, nullptr);
    EXPECT_NE(std::find(shown.begin(), shown.end(), QStringLiteral("North\\nWing")), shown.end());
    const auto &rows = mapped->GetMappedList();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto &row) {
        return row->getKey(false) == QStringLiteral("North\r\nWing");
    }));
    XVariant key;
    EXPECT_TRUE(mapped->getMapsTo()->Key(QStringLiteral("North\r\nWing"), key));
    // Opened again, the key shows the same way, and Cancel leaves the break in place.
    OpenMapping(*mapped, [&shown](QDialog &dialog) {
        shown = keysOf(*Mapping(dialog).Grid());
        Click(dialog, "2");
    });
    EXPECT_NE(std::find(shown.begin(), shown.end(), QStringLiteral("North\\nWing")), shown.end());
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto &row) {
        return row->getKey(false) == QStringLiteral("North\r\nWing");
    }));
}

TEST_F(MappingDlg, ARowThatDoesNotConvertKeepsTheDialogOpenAndCancelLeavesTheFieldAsItWas)
{
    CCmnFieldDef *mapped = TypedMap(QStringLiteral("Department"), {{"Sales", "S"}});
    ASSERT_NE(mapped, nullptr);
    CCmnFieldDef *department = mapped->getMappedFD();
    CMapsTo6 *map = mapped->getMapsTo();
    ASSERT_TRUE(department && map);
    const CCmnFieldDef::MapRows rowsBefore = mapped->GetMappedList();
    const std::int32_t numberSchema = Copy(QStringLiteral("Grade"))->getSchema();
    for (const int answer : {zt::platform::IDOK, zt::platform::IDCANCEL}) {
        prompter.Script({answer});
        const std::size_t before = prompter.Prompts().size();
        const bool kept = OpenMapping(*mapped, [&](QDialog &dialog) {
            CMappingDlg &mapping = Mapping(dialog);
            // The key field becomes a number field: "Sales" is no number.
            MapUsing(mapping, QStringLiteral("Grade"));
            Click(dialog, "5419");
            Type(*mapping.Grid(), 1, 0, QStringLiteral("12"));
            Click(dialog, "1");
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays after " << answer;
            Click(dialog, "2");
        });
        EXPECT_FALSE(kept);
        ASSERT_EQ(prompter.Prompts().size(), before + 1);
        const QString expected =
            QStringLiteral("Cannot format Sales as ") +
            QString::fromUtf16(XGetFieldSchemaName(numberSchema & ~CCmnFieldDef::kFormulaBit, false));
        EXPECT_EQ(prompter.Prompts().back().text, expected);
        EXPECT_EQ(prompter.Prompts().back().buttons, zt::platform::MB_OKCANCEL);
        // Nothing of the failed OK stays: the key field, the rows, their texts, the map.
        EXPECT_EQ(mapped->getMappedFD(), department);
        EXPECT_EQ(mapped->getMapsTo(), map);
        EXPECT_EQ(mapped->GetMappedList(), rowsBefore);
        EXPECT_EQ(mapped->GetMappedList().front()->getKey(false), QStringLiteral("Sales"));
        EXPECT_EQ(mapped->GetMappedList().front()->getKey(true), QStringLiteral("Sales"));
        EXPECT_EQ(MappedText(*mapped, QStringLiteral("Sales")), QStringLiteral("S"));
    }
    // A key field chosen and given up: Cancel puts the one the field had back.
    OpenMapping(*mapped, [](QDialog &dialog) {
        MapUsing(Mapping(dialog), QStringLiteral("Location"));
        Click(dialog, "2");
    });
    EXPECT_EQ(mapped->getMappedFD(), department);
}

TEST_F(MappingDlg, WithoutAFieldToKeyOnTheListIsEmptyAndCancelChangesNothing)
{
    // A chart of one date field: no field can be a key.
    XPtr<CProject> dates = CProject::MakeProject(&host);
    dates->Attach();
    {
        CDoingScope step(dates.Get());
        XPtr<XChFieldDef> made;
        static_cast<XChProject *>(dates.Get())->NewFieldDef(&made, -1);
        const std::int32_t schema = 0x806;
        dynamic_cast<CFieldDef *>(made.Get())->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    {
        CCmnFieldDefList datesList(static_cast<XProject *>(dates.Get()));
        CMappedFieldsDlg datesFields(datesList, nullptr);
        datesFields.show();
        int offered = -1;
        First([&offered](QDialog &dialog) {
            offered = Mapping(dialog).MapUsing()->count();
            EXPECT_EQ(Mapping(dialog).KeyField(), nullptr);
            Click(dialog, "2");
        });
        const auto count = datesList.Items().size();
        datesFields.OnAddMappedField();
        EXPECT_EQ(offered, 0);
        EXPECT_EQ(datesList.Items().size(), count) << "the new field went with Cancel";
    }
    dates->ClearHistory(true, true);
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::MappingDlgTest
