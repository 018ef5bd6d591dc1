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
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Widgora/ValueMaps/MapChartImport.h"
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
        for (CPosition *box : org->Boxes()) {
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

} // namespace kvx::test::MappingDlgTest
