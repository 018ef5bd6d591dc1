// The fields the elements of a template use, scanned before the field mapping: a designed
// organisation (its box designs' layouts show the name, title and department) with profiles,
// directories, reports and a search made through the project's own operations, scanned against a
// destination project of chosen elements.

#include "Widgora/FieldMapping/ElementFieldScan.h"

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XChReport.h"
#include "FieldDefsProject.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ElementFieldScanTest {

namespace {

/// A project of the application's services, attached as a document's is.
class CProjectOf
{
public:
    explicit CProjectOf(CFieldDefsApp &host)
        : own(CProject::MakeProject(&host))
    {
        own->Attach();
    }
    ~CProjectOf()
    {
        generator.reset();
        own->ClearHistory(true, true);
        own->Detach();
    }
    XChProject *Project() const { return static_cast<XChProject *>(own.Get()); }

    /// Names `element` in one step.
    void Name(XObj *element, const QString &name)
    {
        CDoingScope step(own.Get());
        XVariant text;
        text.SetText(name);
        element->AsDataUnknown()->SetValue(text);
    }
    XChProfile *Profile(const QString &name, const std::vector<long> &fields)
    {
        XPtr<XChProfile> profile;
        if (Project()->NewProfile(&profile) < 0 || !profile)
            return nullptr;
        Name(profile.Get(), name);
        for (const long field : fields) {
            CDoingScope step(own.Get());
            profile->AddItem(nullptr, int(field), nullptr);
        }
        return profile.Get();
    }
    XChIndex *Directory(const QString &name, const std::vector<long> &fields)
    {
        XPtr<XChIndex> index;
        if (Project()->NewIndex(&index) < 0 || !index)
            return nullptr;
        Name(index.Get(), name);
        for (const long field : fields) {
            CDoingScope step(own.Get());
            index->AddField(nullptr, int(field), nullptr);
        }
        return index.Get();
    }
    CReport *Report(const QString &name, long group, long sort, long selected, bool predefined)
    {
        XPtr<XChReport> made;
        if (Project()->NewReport(&made) < 0 || !made)
            return nullptr;
        auto *report = dynamic_cast<CReport *>(made.Get());
        Name(made.Get(), name);
        CDoingScope step(own.Get());
        report->AddItem(ciRepGroupItem, int(group), nullptr);
        report->AddItem(ciRepSortItem, int(sort), nullptr);
        report->AddItem(ciRepSelItem, int(selected), nullptr);
        if (predefined)
            report->SetFieldValue(CReport::tagPredefinedKey, u"HEADCOUNT", 9);
        return report;
    }

    /// A group (and so a rule of every rule set) of the boxes whose `field` reads `text`.
    bool Group(const QString &name, long field, const QString &text)
    {
        XPtr<XChExpGroup> group;
        XChFieldDef *definition = nullptr;
        if (Project()->NewExpGroup(&group) < 0 || !group ||
            !own->GetFieldDef(field, &definition) || !definition)
            return false;
        XVariant value;
        value.SetText(text);
        expression::IExprNodePtr left(
            new expression::CExprValueNode(static_cast<XObj *>(definition)));
        definition->Release();
        expression::IExprNodePtr right(new expression::CExprConstNode(value, false));
        expression::IExprNodePtr equal(
            new expression::CExprBinaryNode(left.Get(), right.Get(), expression::boEqual));
        XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mExpression);
        style.m_expression = XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
        if (own->ExecuteCommand(XCommand(static_cast<XObj *>(group.Get()), &style)) != 0)
            return false;
        Name(group.Get(), name);
        return true;
    }
    XChart *Chart() const
    {
        return generator && !generator->Charts().empty()
                   ? dynamic_cast<XChart *>(
                         static_cast<XDataUnknown *>(generator->Charts().front()))
                   : nullptr;
    }

    XPtr<CProject> own;
    std::unique_ptr<COrgGenerator> generator;
};

std::set<QString> namesOf(const std::vector<XChFieldDef *> &fields)
{
    std::set<QString> names;
    for (XChFieldDef *field : fields)
        if (auto *own = dynamic_cast<CFieldDef *>(field))
            names.insert(own->NameText());
    return names;
}

} // namespace

class ElementFieldScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        src.generator = std::make_unique<COrgGenerator>(*src.own, 12);
        src.generator->SetDesign(COrgGenerator::EDesign::Default);
        ASSERT_EQ(src.generator->Build(), COrgGenerator::EBuild::Built);
        const auto &fields = src.generator->Fields().Fields();
        name = fields[COrgFields::designedNameField]->GetId();
        title = fields[COrgFields::designedTitleField]->GetId();
        department = fields[COrgFields::designedDepartmentField]->GetId();
        // Three fields the boxes do not show.
        salary = fields[10]->GetId();
        surname = fields[6]->GetId();
        other = fields[5]->GetId();
        for (const auto *field : {fields[10], fields[6], fields[5]})
            otherNames.insert(field->NameText());
    }
    QString NameOf(long id) const
    {
        for (const auto *field : src.generator->Fields().Fields())
            if (field->GetId() == id)
                return field->NameText();
        return {};
    }

    CFieldDefsApp host;
    CProjectOf src{host}, dst{host};
    long name = -1, title = -1, department = -1, salary = -1, surname = -1, other = -1;
    std::set<QString> otherNames;
};

TEST_F(ElementFieldScan, EachKindAddsTheFieldsItsElementsUse)
{
    ASSERT_TRUE(src.Profile(QStringLiteral("Contact"), {salary}));
    ASSERT_TRUE(src.Profile(QStringLiteral("Shared"), {surname}));
    ASSERT_TRUE(dst.Profile(QStringLiteral("Shared"), {}));
    ASSERT_TRUE(src.Directory(QStringLiteral("Phone list"), {other}));
    ASSERT_TRUE(src.Report(QStringLiteral("Costs"), salary, surname, other, false));
    ASSERT_TRUE(src.Report(QStringLiteral("Headcount"), department, department, department, true));
    // The search the source defines, on the surname.
    {
        XPtr<XChIndex> search;
        ASSERT_TRUE(src.Project()->GetIndex(CIndex::searchIndexId, &search) && search);
        CDoingScope step(src.own.Get());
        ASSERT_TRUE(search->AddField(nullptr, int(surname), nullptr));
    }
    CElementFieldScan scan(src.Project(), dst.Project(), nullptr);
    const std::set<QString> designed{NameOf(name), NameOf(title), NameOf(department)};
    const struct
    {
        const char *what;
        unsigned flags;
        bool byName;
        std::set<QString> expected;
    } rows[] = {
        {"no flags: nothing", 0, true, {}},
        {"profiles: the same-named one only with match-by-name", CElementFieldScan::efProfiles,
         false, {NameOf(salary)}},
        {"profiles matched by name", CElementFieldScan::efProfiles, true,
         {NameOf(salary), NameOf(surname)}},
        {"directories", CElementFieldScan::efDirectories, false, {NameOf(other)}},
        {"reports: group, sort and selected items, the predefined one adds nothing",
         CElementFieldScan::efReports, false, {NameOf(salary), NameOf(surname), NameOf(other)}},
        {"conditional formats and rules without a destination chart: nothing",
         CElementFieldScan::efConditionalFormats | CElementFieldScan::efChartRules, true, {}},
        {"the search: the fields its columns show", CElementFieldScan::efSearch, false,
         {NameOf(surname)}},
        {"box layouts are still scanned", CElementFieldScan::efBoxLayouts, false, designed},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<XChFieldDef *> found = scan.Scan(row.flags, row.byName);
        const std::set<QString> names = namesOf(found);
        EXPECT_EQ(found.size(), names.size()) << "each field once";
        if (row.flags == CElementFieldScan::efBoxLayouts) {
            for (const QString &field : designed)
                EXPECT_TRUE(names.contains(field)) << field.toStdString();
            for (const QString &field : otherNames)
                EXPECT_FALSE(names.contains(field)) << field.toStdString();
        } else {
            EXPECT_EQ(names, row.expected);
        }
    }
}

TEST_F(ElementFieldScan, ConditionalFormatsAndChartRulesAddTheirConditionsFieldsAgainstAChart)
{
    // A rule on the salary: the source chart's conditional formats and chart rules both hold it.
    ASSERT_TRUE(src.Group(QStringLiteral("Well paid"), salary, QStringLiteral("High")));
    dst.generator = std::make_unique<COrgGenerator>(*dst.own, 4);
    ASSERT_EQ(dst.generator->Build(), COrgGenerator::EBuild::Built);
    ASSERT_TRUE(dst.Chart());
    const struct
    {
        const char *what;
        unsigned flags;
        bool chart;
        std::set<QString> expected;
    } rows[] = {
        {"conditional formats", CElementFieldScan::efConditionalFormats, true, {NameOf(salary)}},
        {"chart rules", CElementFieldScan::efChartRules, true, {NameOf(salary)}},
        {"without a destination chart: nothing",
         CElementFieldScan::efConditionalFormats | CElementFieldScan::efChartRules, false, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CElementFieldScan scan(src.Project(), dst.Project(), row.chart ? dst.Chart() : nullptr);
        EXPECT_EQ(namesOf(scan.Scan(row.flags, true)), row.expected);
    }
}

TEST(ElementFieldMatch, ByNameWithAndWithoutTheIdZeroElement)
{
    // Plain objects stand for the elements: only their addresses are compared.
    CDataUnknown *a = reinterpret_cast<CDataUnknown *>(0x10);
    CDataUnknown *b = reinterpret_cast<CDataUnknown *>(0x20);
    CDataUnknown *c = reinterpret_cast<CDataUnknown *>(0x30);
    CDataUnknown *x = reinterpret_cast<CDataUnknown *>(0x40);
    CDataUnknown *y = reinterpret_cast<CDataUnknown *>(0x50);
    const CElementFieldScan::CElements src{{a, 0, QStringLiteral("All")},
                                           {b, 4, QStringLiteral("Managers")},
                                           {c, 5, QStringLiteral("Everyone")}};
    const CElementFieldScan::CElements dst{{x, 0, QStringLiteral("Everyone")},
                                           {y, 7, QStringLiteral("Managers")}};
    std::map<CDataUnknown *, CDataUnknown *> out;
    EXPECT_EQ(CElementFieldScan::MatchByName(src, dst, out, true, false), 1);
    EXPECT_EQ(out, (std::map<CDataUnknown *, CDataUnknown *>{{b, y}}))
        << "the id-0 element and the one named like the destination's id-0 stay out";
    out.clear();
    EXPECT_EQ(CElementFieldScan::MatchByName(src, dst, out, false, true), 0);
    EXPECT_EQ(out, (std::map<CDataUnknown *, CDataUnknown *>{{a, nullptr}}))
        << "matches not recorded: only the unmatched element has an entry";
    out.clear();
    EXPECT_EQ(CElementFieldScan::MatchByName(src, dst, out, true, true), 2);
    EXPECT_EQ(out.size(), 3u);
}

} // namespace kvx::test::ElementFieldScanTest
