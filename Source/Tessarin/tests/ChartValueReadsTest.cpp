// Laying out a designed organisation reads every box's field texts: the persons' values kept
// in their value tables are read where they are, so that the layout leaves every table as it
// was (no value object made for each box's fields, each of which the close of the next step
// would fold back), and each field shows the text its value object gives.

#include "BoxSizingSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ChartValueReadsTest {

using boxsizing::boxesOf;

/// How many values the persons of the organisation's boxes keep in their tables.
std::size_t valuesInTables(const CGeneratedChart &org)
{
    std::vector<CPerson *> persons;
    for (CPosition *position : org.generator->Boxes()) {
        CPerson *person = position && position->Record() ? position->Record()->OwnPerson() : nullptr;
        if (person && std::find(persons.begin(), persons.end(), person) == persons.end())
            persons.push_back(person);
    }
    std::size_t kept = 0;
    for (CPerson *person : persons)
        kept += person->ValueTable().Size();
    return kept;
}

/// Every field a box of the chart shows with the text it shows.
std::vector<std::pair<CZTField *, QString>> shownTexts(CTessarin &chart)
{
    std::vector<std::pair<CZTField *, QString>> texts;
    for (CZTBox *box : boxesOf(chart)) {
        CZTBoxFields fields(*box);
        std::vector<CZTLabel *> seen;
        for (CZTLabel *label = fields.GetFirstField();
             label && std::find(seen.begin(), seen.end(), label) == seen.end();
             label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            seen.push_back(label);
            if (auto *field = dynamic_cast<CZTField *>(label); field && !field->IsPicture())
                texts.emplace_back(field, field->GetFieldValueText(true));
        }
    }
    return texts;
}

/// The text `field`'s value object gives (made for the purpose).
QString objectText(CZTField &field)
{
    CFieldFmt *format = CFieldFmt::Of(field.GetXField());
    CFieldDef *definition = format ? format->OwnFieldDef() : nullptr;
    CFieldVal *value = format ? format->OwnFieldVal() : nullptr;
    XVariant shown;
    if (!definition || !value || !value->GetValue(shown))
        return {};
    definition->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

TEST(ChartValueReads, LayingOutADesignedChartLeavesThePersonsTablesAndShowsTheirValues)
{
    CGeneratedChart org(300, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    org.project->ClearHistory(true, true); // the values go back into the tables
    CTessarin chart(org.subChart.Get());
    const std::size_t before = valuesInTables(org);
    ASSERT_GT(before, 600u) << "the persons keep their values in their tables";
    chart.Init();
    const std::vector<std::pair<CZTField *, QString>> texts = shownTexts(chart);
    ASSERT_GT(texts.size(), 600u) << "the boxes show their fields";
    EXPECT_EQ(valuesInTables(org), before) << "reading the fields made no value object";
    const auto filled = std::count_if(texts.begin(), texts.end(),
                                      [](const auto &text) { return !text.second.isEmpty(); });
    EXPECT_GT(filled, 600) << "the fields show their persons' values";
    for (const auto &[field, text] : texts)
        ASSERT_EQ(text, objectText(*field)) << "a field shows what its value object gives";
    EXPECT_LT(valuesInTables(org), before) << "the value objects made above left the tables";
}

} // namespace kvx::test::ChartValueReadsTest
