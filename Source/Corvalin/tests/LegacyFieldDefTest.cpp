// Field definitions read from the older record layouts: the legacy field numbers of both
// widths, field types, names, number formats, the project's options with the branch tables,
// and the legacy formulas, parsed from their text and bound once the group ends.

#include "ChartFileFixture.h"
#include "BytesSource.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/FieldDefGroup.h"
#include "Corvalin/ChartLegacy/LegacyFormula.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XProped.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test::LegacyFieldDefTest {

using namespace chart_file;

QByteArray sized0x80(const QByteArray &rest)
{
    return sized(0x80, rest);
}

/// One definition in a 16-bit field group: its number, then `records`.
QByteArray field16(int number, const QByteArray &records = QByteArray())
{
    return marker(0x4008) + record(0x11, u16(number)) + records + marker(0x6008);
}

QByteArray field32(std::int32_t number, const QByteArray &records = QByteArray())
{
    return marker(0x4017) + record(0x11, i32(number)) + records + marker(0x6017);
}

QByteArray fieldDefs(const QByteArray &inside)
{
    return stream(documentRecords(marker(0x4005) + record(0x10, u16(1)) + inside +
                                  marker(0x6005)));
}

/// A formula record: three bytes the reader passes over, then the text.
QByteArray formula(const QByteArray &text)
{
    return sized(0x13, QByteArray(3, '\0') + text);
}

class LegacyFieldDefs : public ::testing::Test
{
protected:
    void SetUp() override { project = emptyProject(host); }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }

    int read(const QByteArray &bytes) { return readInto(host, *project, bytes); }

    CFieldDef *field(long id)
    {
        XChFieldDef *found = nullptr;
        if (!project->GetFieldDef(id, &found))
            return nullptr;
        XPtr<XChFieldDef> held;
        held.Attach(found);
        return dynamic_cast<CFieldDef *>(found);
    }

    int fieldCount()
    {
        XPtr<XIterator> all;
        project->GetFieldDefs(&all);
        int count = 0;
        XPtr<XObj> next;
        while (all && all->Next(next))
            ++count;
        return count;
    }

    Host host;
    XPtr<CProject> project;
};

TEST(LegacyBranchTables, StylesAndLinesOfTheOlderFiles)
{
    struct Case
    {
        int style, variant, expected;
    };
    const std::vector<Case> styles = {
        {0, 0, 0},  {0, 1, 2},  {0, 2, 1},  {0, 3, 0},   {1, 0, 3},   {1, 1, 5},  {1, 2, 4},
        {2, 1, 10}, {3, 0, 6},  {4, 0, 8},  {5, 0, 14},  {6, 0, 16},  {7, 0, 18}, {8, 0, 9},
        {9, 0, 17}, {12, 0, 12}, {15, 0, 7}, {16, 0, 11}, {18, 0, 15}, {19, 0, 19}, {22, 0, 13},
        {10, 0, 0}, {11, 0, 0}, {23, 0, 0}, {-1, 1, 0},
    };
    for (const Case &c : styles)
        EXPECT_EQ(ZTX::BranchStyleFromLegacy(c.style, c.variant), c.expected)
            << c.style << "/" << c.variant;
    const std::vector<std::pair<int, int>> lines = {{24, 181}, {25, 85},  {26, 213}, {28, 117},
                                                    {29, 53},  {32, 149}, {33, 245}, {27, 21},
                                                    {0, 21},   {30, 21}};
    for (auto [code, flags] : lines)
        EXPECT_EQ(ZTX::BranchLinesFromLegacy(code), flags) << code;
}

TEST_F(LegacyFieldDefs, FieldNumbersOfBothWidthsMakeDefinitions)
{
    ASSERT_EQ(read(fieldDefs(field16(0) + field16(65535) + field32(70000))), prOk);
    EXPECT_EQ(fieldCount(), 3);
    for (long id : {0L, 65535L, 70000L})
        EXPECT_NE(field(id), nullptr) << id;
}

TEST_F(LegacyFieldDefs, BrokenFieldNumbersFailTheRead)
{
    struct Case
    {
        const char *name;
        QByteArray inside;
    };
    const std::vector<Case> cases = {
        {"field number -1 in a 32-bit group", field32(-1)},
        {"a negative 32-bit number", field32(std::int32_t(0x80000000u))},
        {"a number given twice", field16(4) + field32(4)},
        {"a 16-bit number cut short", marker(0x4008) + record(0x11, "\x01") + marker(0x6008)},
        {"a 32-bit number of 3 bytes", marker(0x4017) + record(0x11, "\x01\x02\x03") +
                                           marker(0x6017)},
        {"a type without a definition", marker(0x4008) + record(0x12, u16(1)) + marker(0x6008)},
        {"a field count of 0", record(0x10, u16(0))},
        {"a formula whose size exceeds the record",
         field16(1, record(0x13, u16(40) + QByteArray("\0\0\0@cnt(all)", 12)))},
        {"options shorter than they read", sized(0x0FFD, QByteArray(10, '\0'))},
    };
    for (const Case &c : cases) {
        Host caseHost;
        EXPECT_EQ(readDirect(caseHost, fieldDefs(c.inside)), prBrokenRecords) << c.name;
    }
}

TEST_F(LegacyFieldDefs, FieldTypeCodesGiveTypeWords)
{
    const std::vector<std::pair<int, int>> cases = {{1, 0x702}, {2, 0x101}, {3, 0x904},
                                                    {4, 0xC05}, {5, 0x101}, {6, 0x101},
                                                    {7, 0x101}, {0, 0x101}};
    QByteArray inside;
    for (auto [code, typeWord] : cases)
        inside += field16(code, record(0x12, u16(code)));
    ASSERT_EQ(read(fieldDefs(inside)), prOk);
    for (auto [code, typeWord] : cases) {
        CFieldDef *made = field(code);
        ASSERT_NE(made, nullptr) << code;
        EXPECT_EQ(made->TypeWord(), typeWord) << code;
        EXPECT_EQ((made->Flags() & 0x8) != 0, code == 6) << "the link flag, code " << code;
    }
}

TEST_F(LegacyFieldDefs, NamesGoThroughTheRichTextBuilderWithLineBreaksAsSpaces)
{
    ASSERT_EQ(read(fieldDefs(field16(1, record(0x60, "Cost\r\ncentre\xE9")) +
                             field16(2, record(0x60, QByteArray("Grade\0junk", 10))))),
              prOk);
    EXPECT_EQ(field(1)->NameText(), QStringLiteral(u"Cost centre\u00e9"));
    EXPECT_EQ(field(2)->NameText(), QStringLiteral("Grade")) << "the text ends at a NUL";
    ASSERT_EQ(host.richText.given.size(), 2u);
    EXPECT_EQ(host.richText.given[0].text, QStringLiteral(u"Cost centre\u00e9"));
    EXPECT_EQ(host.richText.given[0].face, QStringLiteral("Calibri"))
        << "built in the older charts' default text style";
}

TEST_F(LegacyFieldDefs, ANameWithoutTheHostsRichTextBuilderFailsTheRead)
{
    host.app.richText = nullptr;
    EXPECT_EQ(read(fieldDefs(field16(1, record(0x60, "Cost")))), prReadFailed);
}

TEST_F(LegacyFieldDefs, NumberFormatsOfAmountsAndMoney)
{
    auto format = [](int flags, int decimals) {
        QByteArray rest(16, '\0');
        rest.replace(10, 2, u16(decimals));
        rest.replace(14, 2, u16(flags));
        return sized(0x71, rest);
    };
    ASSERT_EQ(read(fieldDefs(field16(1, record(0x12, u16(3)) + format(0x10 | 0x4 | 0x8, 3)) +
                             field16(2, record(0x12, u16(4)) + format(0x1 | 0x2 | 0x10, 2)))),
              prOk);
    XPropAuto<CAmountStyleProp> amount(CAmountStyle::AllMembers);
    ASSERT_TRUE(field(1)->GetProp(&amount, false));
    EXPECT_EQ(amount.m_decimals, 3);
    EXPECT_EQ(amount.m_grouping, 0) << "flag 0x2 clear: no grouping";
    EXPECT_EQ(amount.m_leadingDigits, -1);
    EXPECT_EQ(amount.m_negativeFormat, 1);
    EXPECT_EQ(field(2)->TypeWord(), 0xA03) << "flag 0x1: a money field";
    XPropAuto<CMoneyStyleProp> money(CMoneyStyle::AllMembers);
    ASSERT_TRUE(field(2)->GetProp(&money, false));
    EXPECT_EQ(money.m_decimals, 2);
}

TEST_F(LegacyFieldDefs, PictureSettingsGiveTheImageStyle)
{
    auto settings = [](std::int32_t width, std::int32_t height, int sized, int stretched,
                       int placement) {
        QByteArray rest(38, '\0');
        rest.replace(8, 4, i32(width));
        rest.replace(12, 4, i32(height));
        rest.replace(32, 2, u16(sized));
        rest.replace(34, 2, u16(stretched));
        rest.replace(36, 2, u16(placement));
        return sized0x80(rest);
    };
    ASSERT_EQ(read(fieldDefs(field16(1, record(0x12, u16(4)) + settings(-1440, 720, 1, 1, 2)) +
                             field16(2, record(0x12, u16(4)) + settings(1440, 720, 0, 0, 0)) +
                             field16(3, record(0x12, u16(4)) + settings(1440, 720, 1, 0, 7)))),
              prOk);
    struct Expect
    {
        long id;
        std::int32_t mode;
        double x, y;
        int keepAspect;
        int alignment;
    };
    for (const Expect &e : {Expect{1, ismAutoScale, 10.0, 5.0, 0, 26},
                            Expect{2, ismAutoFrame, 100.0, 100.0, 1, 24},
                            Expect{3, ismAutoScale, 10.0, 5.0, 1, 30}}) {
        XPropAuto<CImageStyleProp> image(CZtImageStyle::AllMembers);
        ASSERT_TRUE(field(e.id)->GetProp(&image, false)) << e.id;
        EXPECT_EQ(image.m_sizeMode, e.mode) << e.id;
        if (e.mode == ismAutoFrame) {
            EXPECT_DOUBLE_EQ(image.m_scale.cx, e.x) << e.id;
            EXPECT_DOUBLE_EQ(image.m_scale.cy, e.y) << e.id;
        } else {
            EXPECT_DOUBLE_EQ(image.m_rect.right - image.m_rect.left, e.x) << e.id;
            EXPECT_DOUBLE_EQ(image.m_rect.bottom - image.m_rect.top, e.y) << e.id;
        }
        EXPECT_EQ(image.m_keepAspect, e.keepAspect) << e.id;
        EXPECT_EQ(image.m_alignment, e.alignment) << e.id;
    }
    Host caseHost;
    EXPECT_EQ(readDirect(caseHost, fieldDefs(field16(1, sized0x80(QByteArray(30, '\0'))))),
              prBrokenRecords)
        << "settings shorter than they read";
}

TEST_F(LegacyFieldDefs, ProjectOptions)
{
    QByteArray rest(18, '\0');
    rest.replace(0, 2, u16(1));   // symbols
    rest.replace(4, 2, u16(1));   // hidden fields
    rest.replace(12, 2, u16(1));  // legacy style 1
    rest.replace(14, 2, u16(2));  // variant 2
    rest.replace(16, 2, u16(27)); // an unknown line code
    ASSERT_EQ(read(fieldDefs(sized(0x0FFD, rest))), prOk);
    XPropAuto<CProjectStyleProp> options(CProjectStyle::AllMembers);
    ASSERT_TRUE(static_cast<XProped *>(project.Get())->GetProp(false, &options));
    EXPECT_EQ(options.m_showSymbols, 1);
    EXPECT_EQ(options.m_showPageLines, 0);
    EXPECT_EQ(options.m_showHiddenFields, 1);
    // The branch style and lines (the tables above) go to the project as a branch layout,
    // which the project here keeps no default of: nothing to read back.
}

// ---- legacy formula texts ----

struct FormulaCase
{
    const char *name;
    QByteArray text;
    const char *function; // "" for none
    const char *range;
    int fieldIndex;
};

QByteArray ref(int number)
{
    QByteArray bytes(1, '\1');
    bytes.append(char(number));
    return bytes;
}

TEST(LegacyFormulaText, TextsParseIntoFunctionRangeAndField)
{
    const QByteArray sumSub = "@SUM(sub," + ref(5) + ")";
    const std::vector<FormulaCase> cases = {
        {"sum over the subordinates", sumSub, "sum", "sub", 5},
        {"spaces anywhere", "  @ SUM ( sub , " + ref(5) + " ) ", "sum", "sub", 5},
        {"amt is sum, any case", "@aMt(SUB," + ref(5) + ")", "sum", "sub", 5},
        {"a NUL after the parenthesis", sumSub + QByteArray("\0xyz", 4), "sum", "sub", 5},
        {"count without a field", "@cnt(all)", "cnt", "all", -1},
        {"average needs a field", "@avg(all)", "", "", -1},
        {"the fraction form", ref(5) + "/" + sumSub, "fot", "sub", 5},
        {"the fraction of another field", ref(5) + " / @sum(sub," + ref(6) + ")", "sum", "sub",
         6},
        {"a fraction of a fraction", ref(5) + "/" + ref(5) + "/" + sumSub, "", "", -1},
        {"field 0 ends the text", "@sum(all," + ref(0) + "garbage", "sum", "all", 0},
        {"a byte after the parenthesis", sumSub + "x", "", "", -1},
        {"an unknown function", "@foo(all," + ref(5) + ")", "", "", -1},
        {"an unknown range", "@sum(xyz," + ref(5) + ")", "", "", -1},
        {"no at sign", "sum(all," + ref(5) + ")", "", "", -1},
        {"a fraction without a field", QByteArray("\1\xFF/") + sumSub, "", "", -1},
        {"a cut field reference", "@sum(all,\1", "", "", -1},
        {"nothing after the range", "@sum(all", "", "", -1},
        {"empty", "", "", "", -1},
    };
    for (const FormulaCase &c : cases) {
        const QByteArray data = QByteArray(5, '\0') + c.text;
        XPtr<ZTX::CZtxForm> form(new ZTX::CZtxForm(data.constData(), int(data.size())));
        const std::int32_t function =
            *c.function ? ThreeLetterCode(*reinterpret_cast<const char(*)[4]>(c.function)) : 0;
        EXPECT_EQ(form->m_function, function) << c.name;
        if (*c.range) {
            EXPECT_EQ(form->m_scope, ThreeLetterCode(*reinterpret_cast<const char(*)[4]>(c.range)))
                << c.name;
        }
        EXPECT_EQ(form->FieldIndex(), c.fieldIndex) << c.name;
        EXPECT_EQ(form->m_lower, ZTX::CZtxForm::lowestValue);
        EXPECT_EQ(form->m_upper, ZTX::CZtxForm::highestValue);
        EXPECT_EQ(form->GetPropId(), xpFormulaStyle);
    }
    XPtr<ZTX::CZtxForm> shortRecord(new ZTX::CZtxForm("@cnt", 4));
    EXPECT_EQ(shortRecord->m_function, 0) << "a record shorter than the text's start";
}

TEST(LegacyFormulaText, ADeepChainOfFractionsEndsAtOnce)
{
    QByteArray text;
    for (int i = 0; i < 30000; ++i)
        text += ref(5) + "/";
    text += "@sum(sub," + ref(5) + ")";
    const QByteArray data = QByteArray(5, '\0') + text;
    XPtr<ZTX::CZtxForm> form(new ZTX::CZtxForm(data.constData(), int(data.size())));
    EXPECT_EQ(form->m_function, 0);
}

TEST_F(LegacyFieldDefs, FormulasBindAtTheGroupsEnd)
{
    const QByteArray inside =
        field16(1, record(0x12, u16(3))) +
        field16(2, formula("@SUM(sub," + ref(1) + ")")) +       // names field 1: binds
        field16(3, formula("@max(all," + ref(3) + ")")) +       // names itself: stays
        field16(4, formula("@cnt(all)")) +                      // count: always binds
        field16(5, formula("@sum(all," + ref(9) + ")")) +       // an unknown field: stays
        field16(6, formula("@sum(all," + ref(1) + ")") + formula("@bad")); // replaced
    ASSERT_EQ(read(fieldDefs(inside)), prOk);
    struct Expect
    {
        long id;
        bool bound;
        std::int32_t function;
        CFieldDef *aggregated;
    };
    const std::vector<Expect> expected = {
        {2, true, ThreeLetterCode("sum"), field(1)}, {3, false, 0, nullptr},
        {4, true, ThreeLetterCode("cnt"), nullptr},  {5, false, 0, nullptr},
        {6, false, 0, nullptr},
    };
    for (const Expect &e : expected) {
        CFieldDef *owner = field(e.id);
        ASSERT_NE(owner, nullptr) << e.id;
        EXPECT_EQ(owner->IsFormulaField(), e.bound) << e.id;
        EXPECT_EQ(owner->FormulaFunction(), e.function) << e.id;
        if (e.aggregated) {
            ASSERT_FALSE(owner->FormulaArguments().empty()) << e.id;
            EXPECT_EQ(owner->FormulaArguments().front().value.GetObject(),
                      static_cast<XObj *>(static_cast<XChFieldDef *>(e.aggregated)))
                << e.id;
        }
    }
}

TEST(LegacyFieldDefsOpened, TheEnginesOpenReadsTheDefinitions)
{
    Host host;
    const QByteArray bytes =
        fieldDefs(field16(1, record(0x12, u16(3)) + record(0x60, "Salary")) +
                  field16(2, record(0x60, "Total") + formula("@sum(sub," + ref(1) + ")")));
    BytesSource source(bytes);
    XProject *out = nullptr;
    ASSERT_EQ(XOpenProject(&out, &host.app, &source, -1, nullptr), prOk);
    XPtr<CProject> project;
    project.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
    ASSERT_NE(project, nullptr);
    XChFieldDef *salary = nullptr;
    XChFieldDef *total = nullptr;
    ASSERT_TRUE(project->GetFieldDef(1, &salary));
    ASSERT_TRUE(project->GetFieldDef(2, &total));
    XPtr<XChFieldDef> heldSalary;
    heldSalary.Attach(salary);
    XPtr<XChFieldDef> heldTotal;
    heldTotal.Attach(total);
    auto *salaryDef = dynamic_cast<CFieldDef *>(salary);
    auto *totalDef = dynamic_cast<CFieldDef *>(total);
    ASSERT_TRUE(salaryDef && totalDef);
    EXPECT_EQ(salaryDef->NameText(), QStringLiteral("Salary"));
    EXPECT_EQ(salaryDef->TypeWord(), 0x904);
    EXPECT_EQ(totalDef->NameText(), QStringLiteral("Total"));
    EXPECT_TRUE(totalDef->IsFormulaField());
    EXPECT_EQ(totalDef->FormulaFunction(), ThreeLetterCode("sum"));
    EXPECT_EQ(totalDef->FormulaScope(), ThreeLetterCode("sub"));
    project->ClearHistory(true, true);
}

/// A handler of a group no file uses: in the second pass it asks the field definitions'
/// handler of the same read for the legacy numbers its records name.
constexpr std::uint16_t askingGroup = probe_group::fieldDefs;

std::vector<std::string> &askingLog()
{
    static std::vector<std::string> log;
    return log;
}

class CAskingGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t, std::uint16_t length,
                  const char *data) override
    {
        if (reader.Pass() != 1 || length != 4)
            return;
        auto *fields =
            dynamic_cast<ZTX::CFieldDefGroup *>(reader.GroupHandler(ZTX::CFieldDefGroup::group));
        const std::int64_t number = std::int32_t(longAt(QByteArray(data, 4), 0));
        XChFieldDef *found = ZTX::CFieldDefGroup::FieldDefOf(reader, number);
        askingLog().push_back(std::to_string(number) + (fields ? " handler" : " no handler") +
                              (found ? " id " + std::to_string(found->GetId()) : " none"));
    }
};

const ZTX::CGroupHandlerRegistration askingRegistration(askingGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CAskingGroup);
});

TEST_F(LegacyFieldDefs, LaterGroupsFindTheDefinitionsByLegacyNumber)
{
    askingLog().clear();
    const QByteArray asking = marker(askingGroup) + record(0x01, i32(7)) +
                              record(0x01, i32(123456)) + record(0x01, i32(8)) +
                              marker(askingGroup | 0x2000);
    const QByteArray defs =
        marker(0x4005) + field16(7) + field32(123456) + marker(0x6005);
    ASSERT_EQ(read(stream(documentRecords(defs + asking))), prOk);
    EXPECT_EQ(askingLog(), (std::vector<std::string>{"7 handler id 7", "123456 handler id 123456",
                                                     "8 handler none"}));
}

} // namespace kvx::test::LegacyFieldDefTest
