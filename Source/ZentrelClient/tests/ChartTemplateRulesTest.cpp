// A chart template's conditional formats and chart rules, and the project-wide report setting,
// applied to a designed chart whose fields differ from the template's: the template is written
// by the program's own Save as template from a designed chart whose rules were made as a user
// makes them (a criteria with its condition, the rule switched on, its look set); applied, each
// rule's condition names the chart's field of the template field's name, its look comes along,
// a rule on a field without a partner is left out, a rule of a name the chart has is kept unless
// duplicates are overwritten, the copied rules stand last in the template's order, and one undo
// takes the whole template back.

#include "TemplateFolder.h"
#include "ChartTemplateTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XChClamping.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "ModelTestSupport.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::ChartTemplateRulesTest {

namespace {

using ChartTemplates::fieldNamed;
using ChartTemplates::nameOf;
using ChartTemplates::newField;

using Part = CChartTemplateApply;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

XChart *chartOf(COrgModel &org)
{
    return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
}

/// The rule of `chart` named `name` (of its chart rules or its conditional formats); null for
/// none.
CClampingItem *ruleNamed(XChart *chart, bool chartRules, const QString &name)
{
    CClamping *rules = CApplyTemplateFile::RuleSetOf(chart, chartRules);
    for (const XPtr<CClampingItem> &item : rules ? rules->Items()
                                                 : std::vector<XPtr<CClampingItem>>{})
        if (nameOf(static_cast<XObject *>(item.Get())) == name)
            return item.Get();
    return nullptr;
}

/// A rule `name` made as a user makes one: a criteria whose condition is "`field` = `text`",
/// its conditional format (or chart rule) switched on with the box background `colour`.
void newRule(COrgModel &org, bool chartRule, const QString &name, long field,
             const QString &text, std::uint32_t colour, int *madeId = nullptr)
{
    XProject *project = org.project;
    auto *own = static_cast<XChProject *>(project);
    XPtr<XChExpGroup> made;
    const int id = own->NewExpGroup(&made);
    ASSERT_GT(id, 0);
    if (madeId)
        *madeId = id;
    XPtr<XObj> found(static_cast<XObj *>(made.Get()));
    XChFieldDef *definition = nullptr;
    ASSERT_TRUE(project->GetFieldDef(field, &definition) && definition);
    XVariant value;
    value.SetText(text);
    expression::IExprNodePtr left(new expression::CExprValueNode(static_cast<XObj *>(definition)));
    definition->Release();
    expression::IExprNodePtr right(new expression::CExprConstNode(value, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(left.Get(), right.Get(), expression::boEqual));
    XPropAuto<CExpGroupStyleProp> condition(CExpGroupStyle::mExpression);
    condition.m_expression = XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
    ASSERT_EQ(project->ExecuteCommand(XCommand(found.Get(), &condition)), 0);
    ASSERT_EQ(project->ExecuteCommand(XCommand::ForText(found.Get(), name)), 0);
    CClamping *rules = CApplyTemplateFile::RuleSetOf(chartOf(org), chartRule);
    ASSERT_TRUE(rules);
    XPtr<CClampingItem> item;
    ASSERT_TRUE(rules->GetItem(id, &item) && item);
    XVariant on;
    on.SetBool(true);
    ASSERT_EQ(project->ExecuteCommand(XCommand::ForVariant(static_cast<XObject *>(item.Get()), on)),
              0);
    CDesignList *list = nullptr;
    XPtr<XChBoxDesign> design;
    XPtr<CDesignList> boxList;
    if (chartRule) {
        list = item->Design() ? item->Design()->AsDesignList() : nullptr;
    } else if (auto *box = item->GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get())
                                                      : nullptr;
               box && box->CDesignMap::FindList(CDesignList::defaultListId, &boxList)) {
        list = boxList.Get();
    }
    if (!list)
        return; // a rule whose look holds no box background is tested on its other parts
    CDoingScope step(own);
    XPtr<CDesignItem> look;
    if (!list->SetItem(&look, xpBoxStyle, CBoxStyle::mBackground) || !look)
        return;
    XPropAuto<CBoxStyleProp> background(CBoxStyle::mBackground);
    background.m_background.m_type = 1;
    background.m_background.m_color = colour;
    look->SetProp(&background);
}

/// The rule `id` of the value conditions of `profile`; null for none.
CClampingItem *profileRule(XChProfile *profile, int id)
{
    XPtr<XChClamping> set;
    if (!profile || profile->GetValueConditions(&set) < 0 || !set)
        return nullptr;
    CClamping *rules = CClamping::Of(static_cast<XObj *>(set.Get()));
    XPtr<CClampingItem> item;
    return rules && rules->GetItem(id, &item) ? item.Get() : nullptr; // the set keeps it
}

bool switchOn(XProject *project, CClampingItem *item)
{
    XVariant on;
    on.SetBool(true);
    return item &&
           project->ExecuteCommand(XCommand::ForVariant(static_cast<XObject *>(item), on)) == 0 &&
           item->IsOn();
}

XChProfile *profileNamed(XProject *project, const QString &name)
{
    XPtr<XIterator> list;
    static_cast<XChProject *>(project)->GetProfiles(&list);
    XPtr<XObj> each;
    while (list && list->Next(each))
        if (auto *profile = dynamic_cast<XChProfile *>(each.Get());
            profile && nameOf(each.Get()) == name)
            return profile;
    return nullptr;
}

/// The box background a conditional format gives; 0 for none.
std::uint32_t backgroundOf(CClampingItem *item)
{
    XPtr<XChBoxDesign> design;
    XPtr<CDesignList> list;
    auto *box = item && item->GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get())
                                                    : nullptr;
    XPtr<CDesignItem> look;
    XPropAuto<CBoxStyleProp> background(0);
    if (!box || !box->CDesignMap::FindList(CDesignList::defaultListId, &list) || !list ||
        !list->FindItem(xpBoxStyle, &look) || !look || !look->GetProp(&background, false))
        return 0;
    return background.m_background.m_color;
}

/// The fields the condition of `item` uses; {-1} for no rule.
std::vector<long> conditionFields(XProject *project, CClampingItem *item)
{
    if (!item)
        return {-1};
    XPtr<XObj> found;
    std::vector<long> ids;
    auto *group = project->AsDataUnknown()->FindChild(ciRefGroup, item->GetId(), &found)
                      ? dynamic_cast<XChExpGroup *>(found.Get())
                      : nullptr;
    XIterator *fields = nullptr;
    if (group)
        group->GetFieldDefs(&fields);
    XPtr<XIterator> held;
    held.Attach(fields);
    XPtr<XObj> each;
    while (held && held->Next(each))
        if (XChFieldDef *field = each->AsFieldDef())
            ids.push_back(field->GetId());
    return ids;
}

QString reportSetting(XProject *project)
{
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mText7);
    return project->GetProjectStyle(style) && (style.m_members & CProjectStyle::mText7)
               ? style.m_text7.GetText()
               : QString();
}

/// The template: a designed organisation whose chart formats its managers (red) and the boxes
/// of a cost centre (green), and whose hierarchy has the rule "Leads"; its project-wide report
/// setting is "Quarterly". Written by Save as template.
void writeTemplate(CModelTestApp &app, const QString &path)
{
    COrgModel org(app, 12, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    XProject *project = org.project;
    const long title = fieldNamed(project, QStringLiteral("Title"));
    ASSERT_GE(title, 0);
    const long cost = newField(project, QStringLiteral("Cost_Center"));
    ASSERT_GE(cost, 0);
    int managers = -1;
    int costly = -1;
    newRule(org, false, QStringLiteral("Managers"), title, QStringLiteral("Manager"), kRed,
            &managers);
    newRule(org, false, QStringLiteral("Costly"), cost, QStringLiteral("High"), kGreen, &costly);
    // The profile "Contact" formats its values for managers and for the costly boxes.
    XPtr<XChProfile> profile;
    ASSERT_GE(static_cast<XChProject *>(project)->NewProfile(&profile), 0);
    ASSERT_EQ(project->ExecuteCommand(
                  XCommand::ForText(static_cast<XObj *>(profile.Get()), QStringLiteral("Contact"))),
              0);
    for (const int id : {managers, costly})
        ASSERT_TRUE(switchOn(project, profileRule(profile.Get(), id)));
    newRule(org, true, QStringLiteral("Leads"), title, QStringLiteral("Lead"), kBlue);
    XPropAuto<CProjectStyleProp> setting(CProjectStyle::mText7);
    setting.m_text7.SetText(QStringLiteral("Quarterly"));
    ASSERT_EQ(project->ExecuteCommand(XCommand(static_cast<XObj *>(project), &setting)), 0);
    ASSERT_EQ(reportSetting(project), QStringLiteral("Quarterly"));
    XProject *saved = nullptr;
    ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(static_cast<XChPosition *>(org.Box(0))),
                                     path.toStdWString().c_str(), &saved),
              0);
    if (auto *done = dynamic_cast<XChProject *>(saved))
        done->ClearHistory(true, true);
    if (saved)
        saved->Release();
}

/// A designed chart whose field of the template title's id is another field ("Role") and whose
/// title is a new field.
struct SChart
{
    explicit SChart(CModelTestApp &app)
        : org(app, 20, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default)
    {
        oldTitle = fieldNamed(org.project, QStringLiteral("Title"));
        XChFieldDef *field = nullptr;
        if (org.project->GetFieldDef(oldTitle, &field) && field) {
            org.project->ExecuteCommand(XCommand::ForText(static_cast<XObj *>(field), QStringLiteral("Role")));
            field->Release();
        }
        title = newField(org.project, QStringLiteral("Title"));
        org.project->ClearHistory(true, true);
    }
    COrgModel org;
    long oldTitle = -1;
    long title = -1;
};

QString templateFolder()
{
    return templateFolderPattern(QStringLiteral("chart-template-rules"));
}

constexpr std::uint32_t kRules = Part::kConditionalFormats | Part::kChartRules | Part::kReports;

} // namespace

TEST(ChartTemplateRules, ConditionalFormatsAndChartRulesTakeTheChartsPairedFields)
{
    QTemporaryDir folder(templateFolder());
    ASSERT_TRUE(folder.isValid());
    CModelTestApp app;
    const QString path = folder.filePath(QStringLiteral("Formats.ztxt"));
    writeTemplate(app, path);
    ASSERT_TRUE(QFileInfo::exists(path));
    const struct
    {
        const char *what;
        std::uint32_t parts;
    } rows[] = {
        {"the matching shown and agreed", kRules},
        {"the matching not shown", kRules | Part::kNoFieldMatching},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SChart chart(app);
        ASSERT_NE(chart.title, chart.oldTitle);
        XProject *project = chart.org.project;
        XChart *target = chartOf(chart.org);
        ASSERT_EQ(ruleNamed(target, false, QStringLiteral("Managers")), nullptr);
        zt::test::RecordingPrompter prompter;
        prompter.Script(
            {zt::platform::IDOK, zt::platform::IDOK, zt::platform::IDOK, zt::platform::IDOK});
        CChartTemplateApply apply(nullptr);
        apply.SetModel(&chart.org.Model());
        ASSERT_TRUE(apply.ApplyTemplateToProject(project, path, row.parts));

        const std::vector<long> expected = {chart.title};
        CClampingItem *managers = ruleNamed(target, false, QStringLiteral("Managers"));
        ASSERT_TRUE(managers);
        EXPECT_TRUE(managers->IsOn());
        EXPECT_EQ(conditionFields(project, managers), expected)
            << "the title by name, never the field of the template title's id";
        EXPECT_EQ(backgroundOf(managers), kRed);
        EXPECT_EQ(ruleNamed(target, false, QStringLiteral("Costly")), nullptr)
            << "a rule on a field without a partner would select other boxes";
        CClampingItem *leads = ruleNamed(target, true, QStringLiteral("Leads"));
        ASSERT_TRUE(leads);
        EXPECT_TRUE(leads->IsOn());
        EXPECT_EQ(conditionFields(project, leads), expected);
        // The copied conditional formats stand last, in the template's order.
        CClamping *formats = CApplyTemplateFile::RuleSetOf(target, false);
        ASSERT_TRUE(formats && formats->Items().size() >= 2);
        const auto &items = formats->Items();
        EXPECT_EQ(items[items.size() - 2].Get(), managers);
        EXPECT_EQ(nameOf(static_cast<XObject *>(items.back().Get())), QStringLiteral("Leads"));
        EXPECT_FALSE(items.back()->IsOn()) << "Leads is a chart rule, not a format";
        EXPECT_EQ(reportSetting(project), QStringLiteral("Quarterly"));

        // One undo takes the rules and the setting back together.
        ASSERT_TRUE(chart.org.Model().Undo());
        EXPECT_EQ(ruleNamed(target, false, QStringLiteral("Managers")), nullptr);
        EXPECT_EQ(ruleNamed(target, true, QStringLiteral("Leads")), nullptr);
        EXPECT_EQ(reportSetting(project), QString());
    }
}

TEST(ChartTemplateRules, ARuleOfANameTheChartHasIsKeptUnlessDuplicatesAreOverwritten)
{
    QTemporaryDir folder(templateFolder());
    ASSERT_TRUE(folder.isValid());
    CModelTestApp app;
    const QString path = folder.filePath(QStringLiteral("Formats.ztxt"));
    writeTemplate(app, path);
    const struct
    {
        const char *what;
        bool overwrite;
    } rows[] = {{"kept", false}, {"overwritten", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SChart chart(app);
        XProject *project = chart.org.project;
        XChart *target = chartOf(chart.org);
        // The chart's own "Managers", on the field now named "Role", in blue.
        newRule(chart.org, false, QStringLiteral("Managers"), chart.oldTitle,
                QStringLiteral("Boss"), kBlue);
        CClampingItem *mine = ruleNamed(target, false, QStringLiteral("Managers"));
        ASSERT_TRUE(mine);
        const std::uint32_t parts = kRules | Part::kNoFieldMatching |
                                    (row.overwrite ? Part::kOverwriteDuplicates : 0u);
        CChartTemplateApply apply(nullptr);
        apply.SetModel(&chart.org.Model());
        ASSERT_TRUE(apply.ApplyTemplateToProject(project, path, parts));
        EXPECT_EQ(ruleNamed(target, false, QStringLiteral("Managers")), mine)
            << "never a second rule of the name";
        const std::vector<long> expected = {row.overwrite ? chart.title : chart.oldTitle};
        EXPECT_EQ(conditionFields(project, mine), expected);
        EXPECT_EQ(backgroundOf(mine), row.overwrite ? kRed : kBlue);
        // What the chart lacked comes in either way.
        EXPECT_NE(ruleNamed(target, true, QStringLiteral("Leads")), nullptr);
    }
}

TEST(ChartTemplateRules, AProfileTakesTheRulesItSwitchesOnOnTheChartsPairedFields)
{
    QTemporaryDir folder(templateFolder());
    ASSERT_TRUE(folder.isValid());
    CModelTestApp app;
    const QString path = folder.filePath(QStringLiteral("Formats.ztxt"));
    writeTemplate(app, path);
    SChart chart(app);
    XProject *project = chart.org.project;
    XChart *target = chartOf(chart.org);
    CChartTemplateApply apply(nullptr);
    apply.SetModel(&chart.org.Model());
    ASSERT_TRUE(
        apply.ApplyTemplateToProject(project, path, Part::kProfiles | Part::kNoFieldMatching));
    XChProfile *contact = profileNamed(project, QStringLiteral("Contact"));
    ASSERT_TRUE(contact);
    // The profile's rule comes with its criteria, whose condition is on the chart's title.
    CClampingItem *managers = ruleNamed(target, false, QStringLiteral("Managers"));
    ASSERT_TRUE(managers);
    EXPECT_EQ(conditionFields(project, managers), std::vector<long>{chart.title});
    EXPECT_FALSE(managers->IsOn()) << "the chart's conditional formats were not asked for";
    CClampingItem *rule = profileRule(contact, managers->GetId());
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->IsOn());
    EXPECT_EQ(ruleNamed(target, false, QStringLiteral("Costly")), nullptr)
        << "a rule on a field without a partner is left out of the profile too";
    ASSERT_TRUE(chart.org.Model().Undo());
    EXPECT_EQ(profileNamed(project, QStringLiteral("Contact")), nullptr);
    EXPECT_EQ(ruleNamed(target, false, QStringLiteral("Managers")), nullptr);
}

/// The rules of the chart file `path` as "set:name:on:field|field" (set "format" or "rule"),
/// for the rules named in `names`.
std::set<QString> rulesIn(const QString &path, const QStringList &names)
{
    std::set<QString> out;
    XProject *opened = nullptr;
    XOpenProjectFile(&opened, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<XProject> project;
    project.Attach(opened);
    const std::vector<XPtr<XChart>> charts = ChartTemplates::chartsOf(project.Get());
    if (charts.empty())
        return out;
    for (const bool chartRules : {false, true}) {
        for (const QString &name : names) {
            CClampingItem *item = ruleNamed(charts.front().Get(), chartRules, name);
            if (!item)
                continue;
            QStringList fields;
            for (long id : conditionFields(project.Get(), item)) {
                XChFieldDef *field = nullptr;
                if (project->GetFieldDef(id, &field) && field) {
                    fields << nameOf(field);
                    field->Release();
                }
            }
            out.insert(QStringLiteral("%1:%2:%3:%4")
                           .arg(chartRules ? QStringLiteral("rule") : QStringLiteral("format"),
                                name, item->IsOn() ? QStringLiteral("on") : QStringLiteral("off"),
                                fields.join(u'|')));
        }
    }
    if (auto *own = dynamic_cast<XChProject *>(project.Get()))
        own->ClearHistory(true, true);
    return out;
}

class ZentrelWindowTemplateRules : public CZentrelWindowFixture
{};

TEST_F(ZentrelWindowTemplateRules, AChartOpenedWithATemplateTakesItsRulesAndSavesThem)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    QTemporaryDir folder(templateFolder());
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Formats.ztxt"));
    {
        CModelTestApp app;
        writeTemplate(app, path);
    }
    const QStringList names = {QStringLiteral("Managers"), QStringLiteral("Costly"),
                               QStringLiteral("Leads")};
    ASSERT_TRUE(rulesIn(chart, names).empty());
    const QString report = file(QStringLiteral("report.txt"));
    // Conditional formats and chart rules, the fields paired without a question.
    start(chart, report, {QStringLiteral("-tfhn"), path});
    QString text;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(report, text, window));
    ASSERT_TRUE(
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    ASSERT_TRUE(key(QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report,
                            [](const QString &shown) {
                                return shown.contains(QLatin1String(" modified=0"));
                            })
                     .isEmpty())
        << reportText(report).toStdString();
    // Saved: each rule on the chart's title; Costly, on a field the chart lacks, left out.
    const std::set<QString> saved = {
        QStringLiteral("format:Managers:on:Title"), QStringLiteral("format:Leads:off:Title"),
        QStringLiteral("rule:Managers:off:Title"), QStringLiteral("rule:Leads:on:Title")};
    EXPECT_EQ(rulesIn(chart, names), saved);
}

} // namespace kvx::test::ChartTemplateRulesTest
