// Formula bytes of the older chart layouts turned into a formula style of a project: the field
// the text names found by its number, a missing one giving the empty formula.

#include "ChartFileFixture.h"
#include "Corvalin/ChartLegacy/UocfFormula.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "FieldTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace kvx::test::UocfFormulaTest {

using namespace chart_file;

/// A formula record: five bytes before the text.
QByteArray formulaRecord(const QByteArray &text)
{
    return QByteArray(5, '\0') + text;
}

QByteArray fieldRef(int number)
{
    QByteArray bytes(1, '\1');
    bytes.append(char(number));
    return bytes;
}

TEST(UocfFormula, TheTextsFieldIsFoundByItsNumberAndAMissingOneEmptiesTheFormula)
{
    Host host;
    XPtr<CProject> project = emptyProject(host);
    CFieldDef *field = field_test_support::NewFieldDef(*project, 0xA03);
    ASSERT_NE(field, nullptr);
    const int id = field->CDataTNamed::GetId();
    ASSERT_LT(id, 256);
    struct Row
    {
        const char *what;
        QByteArray text;
        std::int32_t function;
        bool withField;
    };
    const Row rows[] = {
        {"a sum over a field the project has", "@sum(sub," + fieldRef(id) + ")",
         ThreeLetterCode("sum"), true},
        {"a count names no field", "@cnt(all)", ThreeLetterCode("cnt"), false},
        {"a field the project lacks", "@sum(sub," + fieldRef(id + 1) + ")", 0, false},
        {"a text that does not parse", "@foo(all," + fieldRef(id) + ")", 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QByteArray bytes = formulaRecord(row.text);
        const ZTX::CUocfFormula holder(long(bytes.size()), bytes.constData());
        CFormulaStyle style(0);
        style.m_function = ThreeLetterCode("avg");
        style.m_lower = 5;
        holder.GetFormula(project.Get(), style);
        EXPECT_EQ(style.m_members, CFormulaStyle::mFunction);
        EXPECT_EQ(style.m_function, row.function);
        EXPECT_EQ(style.m_field.Get() != nullptr, row.withField);
        if (row.withField) {
            EXPECT_EQ(style.m_field.Get(), static_cast<XObj *>(static_cast<XChFieldDef *>(field)));
        }
        if (row.function == 0) {
            EXPECT_EQ(style.m_lower, -DBL_MAX) << "the empty formula takes every value";
            EXPECT_EQ(style.m_upper, DBL_MAX);
        }
    }
    ZTX::CUocfFormula written(3, "abc");
    written.PutFormula(project.Get(), CFormulaStyle(CFormulaStyle::mFunction));
    EXPECT_EQ(written.Len(), 0) << "nothing is written from a style";
    EXPECT_EQ(written.Ptr(), nullptr);
}

} // namespace kvx::test::UocfFormulaTest
