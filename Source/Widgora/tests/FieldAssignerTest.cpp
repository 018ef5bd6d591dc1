// The field assigner between two projects made by the application's services, their fields made
// as the engine makes them (a new field, its schema and name in one step; formulas set as a
// property): which source field becomes which destination field, under each mode and flag.

#include "NamedField.h"
#include "Widgora/FieldMapping/FieldAssigner.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Smorvale/Model/XCommand.h"
#include "FieldDefsProject.h"

#include <QtWidgets/QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::FieldAssignerTest {

namespace {

constexpr std::int32_t kText = 0x101, kName = 0x702, kDate = 0x806, kNumber = 0x904,
                       kMoney = 0xA03, kPicture = 0xC05;

/// A field to make: its name and schema; with `counts` a formula over the field of that name
/// made before it in the same project (its upper case; "": a count, which reads no field).
struct FieldSpec
{
    const char *name;
    std::int32_t schema;
    const char *counts = nullptr;
};

/// One project of the application's services with chosen fields (attached, as a document's
/// project is, so that it keeps its settings).
class ChosenProject
{
public:
    explicit ChosenProject(CFieldDefsApp &host)
    {
        own = CProject::MakeProject(&host);
        own->Attach();
        project = XPtr<XChProject>(static_cast<XChProject *>(own.Get()));
    }
    ~ChosenProject()
    {
        project->ClearHistory(true, true);
        project = nullptr;
        own->Detach();
    }

    bool Make(const std::vector<FieldSpec> &specs)
    {
        for (const FieldSpec &spec : specs) {
            CFieldDef *field = MakeField(QString::fromUtf8(spec.name), spec.schema);
            if (!field)
                return false;
            if (spec.counts && !Count(field, *spec.counts ? ByName(spec.counts) : nullptr))
                return false;
            fields.emplace(spec.name, field);
        }
        return true;
    }
    CFieldDef *MakeField(const QString &name, std::int32_t schema)
    {
        return kvx::test::MakeNamedField(*project.Get(), name, schema);
    }
    /// The upper case of `read` (none: a count of boxes, which reads no field).
    bool Count(CFieldDef *field, CFieldDef *read)
    {
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        formula.m_function = ThreeLetterCode(read ? "upr" : "cnt");
        formula.m_scope = ThreeLetterCode("all");
        if (read) {
            CFormulaArg argument;
            argument.key = 1;
            argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(read)));
            formula.m_arguments.push_back(argument);
        }
        CDoingScope step(project.Get());
        field->SetProp(&formula);
        return field->IsFormulaField();
    }
    /// Stores the roles' fields as the user's "Field Mapping" stores them.
    bool StoreRoles(const nmIdentifyFields::CRolePairs &pairs)
    {
        const QByteArray bytes = nmIdentifyFields::WritePairs(pairs);
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mIdentifyingFields);
        style.m_identifyingFields.SetBytes(std::uint32_t(bytes.size()), bytes.constData());
        return project->ExecuteCommand(XCommand(static_cast<XObj *>(project.Get()), &style)) == 0 &&
               nmIdentifyFields::StoredPairs(project.Get()) == pairs;
    }
    CFieldDef *ByName(const char *name) const
    {
        const auto found = fields.find(name);
        return found != fields.end() ? found->second : nullptr;
    }
    long Id(const char *name) const
    {
        CFieldDef *field = ByName(name);
        return field ? field->GetId() : -100;
    }

    XPtr<CProject> own;
    XPtr<XChProject> project;
    std::multimap<std::string, CFieldDef *> fields;
};

/// The pairs of an assigner as source name to destination name.
std::map<std::string, std::string> PairsOf(const CFieldAssigner &assigner,
                                           const ChosenProject &src, const ChosenProject &dst)
{
    std::map<std::string, std::string> out;
    for (const auto &[name, field] : src.fields) {
        const long to = assigner.SrcToDst(field->GetId());
        if (to < 0)
            continue;
        for (const auto &[dstName, dstField] : dst.fields)
            if (dstField->GetId() == to)
                out[name] = dstName + (dstField->IsFormulaField() ? " (computed)" : "");
    }
    return out;
}

class FieldAssigner : public ::testing::Test
{
protected:
    CFieldDefsApp host;
};

} // namespace

TEST_F(FieldAssigner, AutomaticPairsUnderEachModeAndFlag)
{
    using Pairs = std::map<std::string, std::string>;
    const struct
    {
        const char *what;
        std::vector<FieldSpec> src, dst;
        std::vector<std::pair<int, const char *>> roles; ///< stored roles (null: marked absent)
        long mode;
        long flags;
        Pairs expected;
    } rows[] = {
        {"windowless: exact, case-sensitive names, plain destinations before computed",
         {{"Name", kText}, {"name", kText}, {"Total", kText}},
         {{"Name", kText}, {"Total", kText, "Name"}, {"Total", kText}, {"NAME", kText}},
         {}, CFieldAssigner::amChartData, 0,
         Pairs{{"Name", "Name"}, {"Total", "Total"}}},
        {"a computed destination takes a source computed alike over paired fields",
         {{"Name", kText}, {"Loud", kText, "Name"}},
         {{"Name", kText}, {"Loud", kText, "Name"}},
         {}, CFieldAssigner::amTemplate, 0,
         Pairs{{"Name", "Name"}, {"Loud", "Loud (computed)"}}},
        {"a computed destination refuses a source computed over another field",
         {{"Name", kText}, {"Title", kText}, {"Loud", kText, "Title"}},
         {{"Name", kText}, {"Title", kText}, {"Loud", kText, "Name"}},
         {}, CFieldAssigner::amTemplate, 0,
         Pairs{{"Name", "Name"}, {"Title", "Title"}}},
        {"pasting contents leaves computed destinations out",
         {{"Name", kText}, {"Loud", kText, "Name"}},
         {{"Name", kText}, {"Loud", kText, "Name"}},
         {}, CFieldAssigner::amContents, 0, Pairs{{"Name", "Name"}}},
        {"persons: a source of computed fields only gives nothing",
         {{"Heads", kNumber, ""}, {"Count", kNumber, ""}},
         {{"Heads", kNumber}, {"Count", kNumber, "Heads"}},
         {}, CFieldAssigner::amPersons, CFieldAssigner::afMatch, Pairs{}},
        {"exact names: another type refuses, a text goes into a name",
         {{"Hired", kText}, {"Boss", kText}, {"Salary", kMoney}},
         {{"Hired", kDate}, {"Boss", kName}, {"Salary", kNumber}},
         {}, CFieldAssigner::amChartData, 0,
         Pairs{{"Boss", "Boss"}, {"Salary", "Salary"}}},
        {"Cost_Center finds COST CENTER only through the matching",
         {{"Cost_Center", kText}}, {{"COST CENTER", kText}},
         {}, CFieldAssigner::amChartData, 0, Pairs{}},
        {"Cost_Center finds COST CENTER through the matching's unified names",
         {{"Cost_Center", kText}}, {{"COST CENTER", kText}},
         {}, CFieldAssigner::amChartData, CFieldAssigner::afMatch,
         Pairs{{"Cost_Center", "COST CENTER"}}},
        {"two sources unifying alike: the destination takes the first",
         {{"Cost Center", kText}, {"Cost_Center", kText}}, {{"COSTCENTER", kText}},
         {}, CFieldAssigner::amChartData, CFieldAssigner::afMatch,
         Pairs{{"Cost Center", "COSTCENTER"}}},
        {"a role the destination marks absent keeps its source out of the names",
         {{"Employee ID", kText}, {"Name", kText}},
         {{"Employee ID", kText}, {"Name", kText}},
         {{3, nullptr}, {1, "Name"}}, CFieldAssigner::amChartData, CFieldAssigner::afMatch,
         Pairs{{"Name", "Name"}}},
        {"without the matching an absent role is not read",
         {{"Employee ID", kText}}, {{"Employee ID", kText}},
         {{3, nullptr}}, CFieldAssigner::amChartData, 0,
         Pairs{{"Employee ID", "Employee ID"}}},
        {"a role pairs fields of different names",
         {{"Name", kText}}, {{"Full name", kName}},
         {{1, "Full name"}}, CFieldAssigner::amChartData, CFieldAssigner::afMatch,
         Pairs{{"Name", "Full name"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ChosenProject src(host), dst(host);
        ASSERT_TRUE(src.Make(row.src));
        ASSERT_TRUE(dst.Make(row.dst));
        if (!row.roles.empty()) {
            nmIdentifyFields::CRolePairs pairs;
            for (const auto &[role, name] : row.roles)
                pairs.emplace_back(role, name ? std::int32_t(dst.Id(name))
                                              : std::int32_t(nmIdentifyFields::kUnmapped));
            ASSERT_TRUE(dst.StoreRoles(pairs));
        }
        CFieldAssigner assigner(dst.project.Get(), src.project.Get(), row.mode);
        const int count = assigner.Assign(nullptr, nullptr, 0, false, row.flags);
        EXPECT_EQ(PairsOf(assigner, src, dst), row.expected);
        EXPECT_EQ(count, int(row.expected.size()));
        EXPECT_EQ(assigner.GetAssignedCount(), int(row.expected.size()));
        for (const auto &[srcName, dstName] : row.expected) {
            XChFieldDef *srcField = src.ByName(srcName.c_str());
            XChFieldDef *partner = assigner.ToDst(srcField);
            ASSERT_TRUE(partner);
            EXPECT_EQ(assigner.ToSrc(partner), srcField);
            EXPECT_EQ(assigner.GetAssoc(srcField->GetId()), partner->GetId());
        }
    }
}

TEST_F(FieldAssigner, TypeRulesOfEachModeWithoutNames)
{
    ChosenProject src(host), dst(host);
    ASSERT_TRUE(src.Make({{"Text", kText}, {"Name", kName}, {"Money", kMoney}, {"Number", kNumber},
                          {"Picture", kPicture}, {"Date", kDate}}));
    ASSERT_TRUE(dst.Make({{"Text", kText}, {"Name", kName}, {"Money", kMoney}, {"Number", kNumber},
                          {"Picture", kPicture}, {"Date", kDate}}));
    const char *names[] = {"Text", "Name", "Money", "Number", "Picture", "Date"};
    // Which sources (in the order above, 1 for allowed) each destination takes.
    const struct
    {
        long mode;
        const char *dst;
        const char *allowed;
    } rows[] = {
        {CFieldAssigner::amContents, "Text", "111101"},
        {CFieldAssigner::amContents, "Date", "000001"},
        {CFieldAssigner::amContents, "Picture", "000010"},
        {CFieldAssigner::amChartData, "Money", "001100"},
        {CFieldAssigner::amTemplate, "Name", "111101"},
        {CFieldAssigner::amFormats, "Date", "111101"},
        {CFieldAssigner::amFormats, "Picture", "000010"},
        {CFieldAssigner::amPersons, "Text", "000000"},
    };
    for (const auto &row : rows) {
        CFieldAssigner assigner(dst.project.Get(), src.project.Get(), row.mode);
        std::string got;
        for (const char *name : names)
            got += assigner.CanAssign(dst.ByName(row.dst), src.ByName(name), false,
                                      CFieldAssigner::cacNone)
                       ? '1'
                       : '0';
        EXPECT_EQ(got, row.allowed) << "mode " << row.mode << " into " << row.dst;
    }
    EXPECT_TRUE(CFieldAssigner::FieldTypesAreEqual(src.ByName("Text"), dst.ByName("Name")));
    EXPECT_TRUE(CFieldAssigner::FieldTypesAreEqual(src.ByName("Money"), dst.ByName("Number")));
    EXPECT_FALSE(CFieldAssigner::FieldTypesAreEqual(src.ByName("Date"), dst.ByName("Text")));
}

TEST_F(FieldAssigner, SettingAndTakingOffPairsAndBadInput)
{
    ChosenProject src(host), dst(host);
    ASSERT_TRUE(src.Make({{"A", kText}, {"B", kText}}));
    ASSERT_TRUE(dst.Make({{"X", kText}}));
    CFieldAssigner assigner(dst.project.Get(), src.project.Get(), CFieldAssigner::amChartData);
    assigner.SetAssign(dst.ByName("X"), src.ByName("B"));
    assigner.SetAssign(dst.ByName("X"), src.ByName("A"));
    EXPECT_EQ(assigner.DstToSrc(dst.Id("X")), src.Id("A")) << "the first in source-id order";
    EXPECT_TRUE(assigner.IsDstAssigned(dst.ByName("X")));
    assigner.SetAssign(dst.ByName("X"), nullptr);
    EXPECT_EQ(assigner.SrcToDst(src.Id("A")), -1) << "the first source taken off";
    EXPECT_EQ(assigner.SrcToDst(src.Id("B")), dst.Id("X"));
    const CFieldAssigner copied(assigner);
    EXPECT_EQ(copied.SrcToDst(src.Id("B")), dst.Id("X"));
    EXPECT_EQ(copied.GetFlags(), CFieldAssigner::amChartData);
    EXPECT_EQ(assigner.ClearMap(), 0);
    EXPECT_EQ(assigner.GetAssignedCount(), 0);
    EXPECT_EQ(assigner.ToDst(nullptr), nullptr);
    EXPECT_EQ(assigner.ToSrc(nullptr), nullptr);

    // Without a project to read, nothing is paired.
    CFieldAssigner missing(dst.project.Get(), nullptr, CFieldAssigner::amChartData);
    EXPECT_FALSE(missing.Construct(dst.project.Get(), nullptr, CFieldAssigner::amChartData));
    EXPECT_EQ(missing.Assign(nullptr, nullptr, 0, false, CFieldAssigner::afMatch), 0);
    EXPECT_EQ(missing.GetAssignedCount(), 0);
    EXPECT_EQ(missing.SrcToDst(src.Id("A")), -1);
}

TEST_F(FieldAssigner, AnEmptyResultWithAWindowTellsWhy)
{
    const struct
    {
        const char *what;
        std::vector<FieldSpec> src, dst;
        std::vector<std::pair<int, const char *>> roles;
        QString message;
    } rows[] = {
        {"no names in common",
         {{"Alpha", kText}}, {{"Beta", kText}}, {},
         QStringLiteral("You must map at least one field in order to apply a template")},
        {"a role found but of a type that cannot go there",
         {{"Name", kNumber}}, {{"Full name", kName}}, {{1, "Full name"}},
         QStringLiteral("This template cannot be applied because your field mappings include "
                        "incompatible field types")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ChosenProject src(host), dst(host);
        ASSERT_TRUE(src.Make(row.src));
        ASSERT_TRUE(dst.Make(row.dst));
        nmIdentifyFields::CRolePairs pairs;
        for (const auto &[role, name] : row.roles)
            pairs.emplace_back(role, std::int32_t(dst.Id(name)));
        if (!pairs.empty()) {
            ASSERT_TRUE(dst.StoreRoles(pairs));
        }
        zt::test::RecordingPrompter prompter;
        QWidget window;
        CFieldAssigner assigner(dst.project.Get(), src.project.Get(), CFieldAssigner::amTemplate);
        EXPECT_EQ(assigner.Assign(&window, nullptr, 0, false, CFieldAssigner::afMatch), 0);
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, row.message);
        EXPECT_EQ(prompts[0].parent, &window);
    }
    // Pairs found: no message.
    ChosenProject src(host), dst(host);
    ASSERT_TRUE(src.Make({{"Name", kText}}));
    ASSERT_TRUE(dst.Make({{"Name", kText}}));
    zt::test::RecordingPrompter prompter;
    QWidget window;
    CFieldAssigner assigner(dst.project.Get(), src.project.Get(), CFieldAssigner::amTemplate);
    EXPECT_EQ(assigner.Assign(&window, nullptr, 0, false, 0), 1);
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::FieldAssignerTest
