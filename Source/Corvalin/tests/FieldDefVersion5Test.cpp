// Formula fields written for older files: the version 5 form of their formula, what is read
// back from it, the expression record made on demand in the target's form, the schema and
// formats older targets get, and the head naming what the records refer to.

#include "Corvalin/FieldDefs/ExpressionOnDemand.h"
#include "Corvalin/FieldDefs/ValueMapEntry.h"
#include "Corvalin/Model/ClassIds.h"
#include "FieldDefFormulaSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kvx::test::FieldDefVersion5Test {

using namespace field_def_formula_support;

constexpr int version5 = 0x600F1;

/// The records of `tag` that `field` writes for `version`.
std::vector<FormatRecord> RecordsOf(CFieldDef &field, int tag, int version)
{
    std::vector<FormatRecord> out;
    for (const FormatRecord &record : AnnotationRecords(field, version)) {
        if (record.tag == tag)
            out.push_back(record);
    }
    return out;
}

std::vector<std::int32_t> Longs(const FormatRecord &record)
{
    std::vector<std::int32_t> out(record.data.size() / 4);
    std::memcpy(out.data(), record.data.data(), out.size() * 4);
    return out;
}

TEST(FieldDefVersion5, AggregatesOverTextCountAndOtherFunctionsStandInAsReferences)
{
    struct Case
    {
        const char *what;
        char code[4];
        std::int32_t readSchema;
        std::int32_t written;
        bool equalsRecord;
        bool keepsField = true;
    };
    const Case cases[] = {
        // Set as a total, a total of a text is already a count of nothing.
        {"a sum over text counts", "sum", 0x101, ThreeLetterCode("cnt"), false, false},
        {"a sum over numbers stays", "sum", 0x904, ThreeLetterCode("sum"), false},
        {"a map is a reference", "map", 0x806, ThreeLetterCode("ref"), false},
        {"a text function refers to its field", "upr", 0x101, ThreeLetterCode("ref"), false},
        {"eqs over money adds its own record", "eqs", 0xA03, ThreeLetterCode("ref"), true},
    };
    for (const Case &c : cases) {
        XPtr<CProject> project = AnnotationProject();
        CFieldDef *formula = NewField(*project);
        CFieldDef *read = NewField(*project, c.readSchema);
        ASSERT_TRUE(formula && read);
        SetFunction(*project, *formula, c.code, {FieldArgument(*read)});
        const auto functions = RecordsOf(*formula, CFieldDef::tagVersion5Function, version5);
        ASSERT_EQ(functions.size(), 1u) << c.what;
        const std::vector<std::int32_t> record = Longs(functions.front());
        ASSERT_EQ(record.size(), 4u) << c.what;
        EXPECT_EQ(record[0], c.written) << c.what;
        EXPECT_EQ(record[3], c.keepsField ? read->CDataTNamed::GetId() : -1) << c.what;
        EXPECT_EQ(RecordsOf(*formula, CFieldDef::tagVersion5Equals, version5).size(),
                  c.equalsRecord ? 1u : 0u)
            << c.what;
        EXPECT_TRUE(RecordsOf(*formula, CFieldDef::tagFunction, version5).empty()) << c.what;
        if (std::string(c.code) == "map") {
            // The field shows the values of the field it refers to, with the formula bit.
            const auto schemas = RecordsOf(*formula, CFieldDef::tagSchema, version5);
            ASSERT_EQ(schemas.size(), 2u);
            EXPECT_EQ(Longs(schemas.back()).front(), 0x10806);
        }
    }
}

TEST(FieldDefVersion5, AFormulaReadBackFromTheVersion5FormKeepsFunctionArgumentRangeAndExpression)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project);
    CFieldDef *read = NewField(*project, 0x904);
    CFieldDef *copy = NewField(*project);
    ASSERT_TRUE(formula && read && copy);
    CFormulaArg second;
    second.key = 2;
    second.value.SetAmount(4.5);
    SetFunction(*project, *formula, "avg", {FieldArgument(*read), second});
    XPropAuto<CFormula6Prop> range(CFormula6::mRange);
    range.m_lower = 1;
    range.m_upper = 99;
    {
        CDoingScope step(project.Get());
        formula->SetProp(&range);
    }
    AddExpressionReading(*project, *formula, *read);
    ASSERT_EQ(read->UsageCount(), 2);
    {
        CDataHolder::ReadingScope reading(*project);
        for (const FormatRecord &record : AnnotationRecords(*formula, version5)) {
            if (record.tag != endOfAttributesTag)
                copy->SetFieldValue(record.tag, record.data.empty() ? nullptr : record.data.data(),
                                    record.count);
        }
    }
    EXPECT_TRUE(copy->IsFormulaField());
    EXPECT_EQ(copy->FormulaFunction(), ThreeLetterCode("avg"));
    ASSERT_EQ(copy->FormulaArguments().size(), 2u);
    EXPECT_TRUE(HoldsObject(copy->FormulaArguments()[0].value, static_cast<XChFieldDef *>(read)));
    EXPECT_EQ(copy->FormulaArguments()[1].key, 2);
    EXPECT_DOUBLE_EQ(copy->FormulaArguments()[1].value.GetDouble(), 4.5);
    XPropAuto<CFormula6Prop> asked(CFormula6::mRange);
    ASSERT_TRUE(copy->GetProp(&asked, false));
    EXPECT_DOUBLE_EQ(asked.m_upper, 99);
    ASSERT_NE(copy->Expression(), nullptr);
    EXPECT_EQ(read->UsageCount(), 4);
}

TEST(FieldDefVersion5, AnExpressionOnDemandIsSerializedOnceInTheTargetsForm)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *read = NewField(*project, 0x904);
    ASSERT_NE(read, nullptr);
    XPtr<CExpression> expression(
        new CExpression(new expression::CExprValueNode(static_cast<XChFieldDef *>(read)), nullptr));
    const QByteArray older = expression->ToBytes(CExpression::format511);
    FormatRecordSink sink(version5);
    CExpressionOnDemand part(expression, CFieldDef::tagVersion5Expression);
    part.Deliver(sink);
    expression->RemoveFieldDef(read);
    part.Deliver(sink);
    ASSERT_EQ(sink.records.size(), 2u);
    EXPECT_EQ(sink.records[0], sink.records[1]) << "the bytes made first are handed out again";
    EXPECT_EQ(QByteArray(sink.records[0].data.data(),
                         static_cast<qsizetype>(sink.records[0].data.size())),
              older);

    FormatRecordSink none(version5);
    CExpressionOnDemand empty(XPtr<CExpression>(), CFieldDef::tagVersion5Expression);
    empty.Deliver(none);
    ASSERT_EQ(none.records.size(), 1u);
    EXPECT_TRUE(none.records.front().data.empty());
}

TEST(FieldDefVersion5, BeforeTheMailCategoryAMailFormulaIsTextAndPicturesKeepTheirFormatsBack)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *mail = NewField(*project, 0xD01);
    CFieldDef *picture = NewField(*project, 0xC05);
    ASSERT_TRUE(mail && picture);
    {
        CDoingScope step(project.Get());
        const std::int16_t formula = CFieldDef::formulaOwner;
        mail->SetFieldValue(CFieldDef::tagOwner, &formula, 0);
    }
    const auto schemas = RecordsOf(*mail, CFieldDef::tagSchema, 0x700F1);
    ASSERT_EQ(schemas.size(), 1u);
    EXPECT_EQ(Longs(schemas.front()).front(), 0x10101);
    for (int tag : {CFieldDef::tagFrameBack, CFieldDef::tagFrameBox, CFieldDef::tagPictureShadow,
                    CFieldDef::tagHighFlags}) {
        EXPECT_TRUE(RecordsOf(*picture, tag, 0x700F1).empty()) << tag;
        EXPECT_EQ(RecordsOf(*picture, tag, 0x700F2).size(), 1u) << tag;
    }
}

TEST(FieldDefVersion5, TheHeadNamesWhatTheFormulaAndItsMapReadBeforeTheFormats)
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *formula = NewField(*project, 0xC05);
    CFieldDef *read = NewField(*project, 0x101);
    CFieldDef *inExpression = NewField(*project, 0x904);
    ASSERT_TRUE(formula && read && inExpression);
    SetFunction(*project, *formula, "map", {FieldArgument(*read)});
    AddExpressionReading(*project, *formula, *inExpression);
    XPtr<XObj> picture;
    ASSERT_TRUE(formula->FindCachedObject(fciPictureUrl, 0, &picture) && picture);
    CValueMapEntry entry;
    entry.key.SetText(QStringLiteral("k"));
    entry.value.SetObject(picture.Get());
    const QByteArray block = entry.Encode();
    {
        CDataHolder::ReadingScope reading(*project);
        formula->SetFieldValue(CFieldDef::tagMapEntry, block.constData(),
                               static_cast<int>(block.size()));
    }
    FormatRecordSink sink;
    formula->WriteHeader(sink);
    const auto at = [&](XObj *object) {
        return std::find(sink.references.begin(), sink.references.end(), object) -
               sink.references.begin();
    };
    const auto none = static_cast<std::ptrdiff_t>(sink.references.size());
    EXPECT_LT(at(static_cast<XChFieldDef *>(read)), none);
    EXPECT_LT(at(static_cast<XChFieldDef *>(inExpression)), none);
    EXPECT_LT(at(picture.Get()), none);
    for (int which = 0; which < 3; ++which) {
        if (CDataUnknown *format = formula->FormatReference(which)) {
            EXPECT_LT(at(picture.Get()), at(format)) << which;
        }
    }
}

} // namespace kvx::test::FieldDefVersion5Test
