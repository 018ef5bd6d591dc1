// A chart template's profiles, directories, search definition, reports and groups applied to a
// designed chart whose fields differ from the template's: the template is written by the program's
// own Save as template from a designed chart; applied, each element shows the chart's field of the
// template field's name (never the field that happens to have the template's id), a field
// without a partner is left out, an element of a name the chart has is kept unless duplicates
// are overwritten, and one undo takes the whole template back. In the real program (an X
// server, ctest's ZentrelClientTemplatePartsWindow) the chart opened with "-t" and the
// template takes them, and Ctrl+S saves them into the chart's file.

#include "TemplateFolder.h"
#include "ChartTemplateTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "ModelTestSupport.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace kvx::test::ChartTemplatePartsTest {

namespace {

using ChartTemplates::fieldNamed;
using ChartTemplates::nameOf;
using ChartTemplates::newField;

using Part = CChartTemplateApply;

void rename(XProject *project, XObj *object, const QString &name)
{
    ASSERT_EQ(project->ExecuteCommand(XCommand::ForText(object, name)), 0);
}

template <class T> T *named(XIterator *list, const QString &name, int *count = nullptr)
{
    T *found = nullptr;
    XPtr<XObj> each;
    while (list && list->Next(each)) {
        if (auto *typed = dynamic_cast<T *>(each.Get()); typed && nameOf(each.Get()) == name) {
            if (!found)
                found = typed;
            if (count)
                ++*count;
        }
    }
    return found;
}

XChProfile *profileNamed(XProject *project, const QString &name, int *count = nullptr)
{
    XPtr<XIterator> list;
    static_cast<XChProject *>(project)->GetProfiles(&list);
    return named<XChProfile>(list.Get(), name, count);
}

XChIndex *indexNamed(XProject *project, const QString &name)
{
    XPtr<XIterator> list;
    static_cast<XChProject *>(project)->GetIndexes(&list);
    return named<XChIndex>(list.Get(), name);
}

CReport *reportNamed(XProject *project, const QString &name)
{
    XPtr<XIterator> list;
    static_cast<XChProject *>(project)->GetReports(&list);
    return named<CReport>(list.Get(), name);
}

std::vector<long> rowsOf(XChProfile *profile)
{
    std::vector<long> ids;
    XPtr<XIterator> list;
    if (profile)
        profile->GetItems(&list);
    XPtr<XObj> each;
    while (list && list->Next(each))
        if (auto *row = dynamic_cast<XChProfileItem *>(each.Get()))
            ids.push_back(row->GetId());
    return ids;
}

std::vector<long> columnsOf(XChIndex *index)
{
    std::vector<long> ids;
    XPtr<XIterator> list;
    if (index)
        index->GetItems(&list);
    XPtr<XObj> each;
    while (list && list->Next(each))
        if (auto *column = dynamic_cast<XChIndexItem *>(each.Get()))
            ids.push_back(column->GetId());
    return ids;
}

std::vector<long> itemsOf(CReport *report, int list)
{
    std::vector<long> ids;
    if (report)
        for (const XPtr<CDataUnknown> &item : report->Items(list))
            ids.push_back(item->GetId());
    return ids;
}

/// A predefined report `name` of `project`, hidden or shown.
CReport *newPredefined(XProject *project, const QString &name, bool hidden)
{
    XPtr<XChReport> made;
    if (static_cast<XChProject *>(project)->NewReport(&made) < 0)
        return nullptr;
    auto *report = dynamic_cast<CReport *>(made.Get());
    if (!report)
        return nullptr;
    rename(project, static_cast<XObj *>(made.Get()), name);
    CDoingScope step(static_cast<XChProject *>(project));
    report->SetFieldValue(CReport::tagPredefinedKey, u"STAFFLIST", 9);
    const std::uint8_t flag = hidden ? 1 : 0;
    report->SetFieldValue(CReport::tagHidden, &flag, 1);
    return report;
}

/// A group `name` of `project` of the boxes whose `field` reads `text`.
void newGroup(XProject *project, const QString &name, long field, const QString &text)
{
    XPtr<XChExpGroup> group;
    ASSERT_GE(static_cast<XChProject *>(project)->NewExpGroup(&group), 0);
    XChFieldDef *definition = nullptr;
    ASSERT_TRUE(project->GetFieldDef(field, &definition) && definition);
    XVariant value;
    value.SetText(text);
    expression::IExprNodePtr left(new expression::CExprValueNode(static_cast<XObj *>(definition)));
    definition->Release();
    expression::IExprNodePtr right(new expression::CExprConstNode(value, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(left.Get(), right.Get(), expression::boEqual));
    XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mExpression);
    style.m_expression = XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
    XObj *target = static_cast<XObj *>(group.Get());
    ASSERT_EQ(project->ExecuteCommand(XCommand(target, &style)), 0);
    rename(project, target, name);
}

XChExpGroup *groupNamed(XProject *project, const QString &name)
{
    XPtr<XIterator> list;
    static_cast<XChProject *>(project)->GetExpGroups(&list);
    return named<XChExpGroup>(list.Get(), name);
}

/// The fields `group`'s expression uses; {-1} for none.
std::vector<long> groupFields(XChExpGroup *group)
{
    if (!group)
        return {-1};
    std::vector<long> ids;
    XIterator *fields = nullptr;
    group->GetFieldDefs(&fields);
    XPtr<XIterator> held;
    held.Attach(fields);
    XPtr<XObj> each;
    while (held && held->Next(each))
        if (XChFieldDef *field = each->AsFieldDef())
            ids.push_back(field->GetId());
    return ids;
}

XChIndex *searchOf(XProject *project)
{
    XPtr<XChIndex> search;
    static_cast<XChProject *>(project)->GetIndex(CIndex::searchIndexId, &search);
    return search.Get(); // the project holds it
}

/// The template: a designed organisation with a profile, a directory, a search and a report
/// on its title and on a field of its own ("Cost_Center"), written by Save as template.
void writeTemplate(CModelTestApp &app, const QString &path)
{
    COrgModel org(app, 12, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    XProject *project = org.project;
    auto *own = static_cast<XChProject *>(project);
    const long title = fieldNamed(project, QStringLiteral("Title"));
    ASSERT_GE(title, 0);
    const long cost = newField(project, QStringLiteral("Cost_Center"));
    ASSERT_GE(cost, 0);
    XPtr<XChProfile> profile;
    ASSERT_GE(own->NewProfile(&profile), 0);
    rename(project, static_cast<XObj *>(profile.Get()), QStringLiteral("Contact"));
    for (long field : {title, cost}) {
        XPtr<XChProfileItem> row;
        ASSERT_TRUE(profile->AddItem(&row, int(field), nullptr));
    }
    XPtr<XChIndex> index;
    ASSERT_GE(own->NewIndex(&index), 0);
    rename(project, static_cast<XObj *>(index.Get()), QStringLiteral("Staff"));
    for (long field : {title, cost}) {
        XPtr<XChIndexItem> column;
        ASSERT_TRUE(index->AddField(&column, int(field), nullptr));
    }
    XPtr<XChIndexItem> searched;
    ASSERT_TRUE(searchOf(project)->AddField(&searched, int(title), nullptr));
    XPtr<XChReport> made;
    ASSERT_GE(own->NewReport(&made), 0);
    auto *report = dynamic_cast<CReport *>(made.Get());
    ASSERT_TRUE(report);
    rename(project, static_cast<XObj *>(made.Get()), QStringLiteral("Headcount"));
    for (long field : {title, cost})
        ASSERT_TRUE(report->AddItem(ciRepSelItem, int(field), nullptr));
    ASSERT_TRUE(report->AddItem(ciRepSortItem, int(title), nullptr));
    auto *group =
        dynamic_cast<CRepGroupItem *>(report->AddItem(ciRepGroupItem, int(title), nullptr));
    ASSERT_TRUE(group);
    CRepSummary *totals = group->AddSummary(0);
    ASSERT_TRUE(totals);
    XChFieldDef *titleDef = nullptr;
    ASSERT_TRUE(project->GetFieldDef(title, &titleDef));
    project->ExecuteCommand(
        XCommand(ckAddLink, static_cast<XObj *>(titleDef), static_cast<XObject *>(totals)));
    titleDef->Release();
    ASSERT_TRUE(newPredefined(project, QStringLiteral("Staff list"), true));
    newGroup(project, QStringLiteral("Managers"), title, QStringLiteral("Manager"));
    newGroup(project, QStringLiteral("Costly"), cost, QStringLiteral("High"));
    XProject *saved = nullptr;
    ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(static_cast<XChPosition *>(org.Box(0))),
                                     path.toStdWString().c_str(), &saved),
              0);
    if (auto *done = dynamic_cast<XChProject *>(saved))
        done->ClearHistory(true, true);
    if (saved)
        saved->Release();
}

/// A designed chart whose field of the template title's id is another field ("Role") and
/// whose title is a new field: the pairing by name shows.
struct SChart
{
    explicit SChart(CModelTestApp &app)
        : org(app, 20, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default)
    {
        oldTitle = fieldNamed(org.project, QStringLiteral("Title"));
        XChFieldDef *field = nullptr;
        if (org.project->GetFieldDef(oldTitle, &field) && field) {
            rename(org.project, static_cast<XObj *>(field), QStringLiteral("Role"));
            field->Release();
        }
        title = newField(org.project, QStringLiteral("Title"));
        org.project->ClearHistory(true, true);
    }
    COrgModel org;
    long oldTitle = -1;
    long title = -1;
};

/// A folder for the template out of the temporary folder, where a template saved is a chart
/// template (in the temporary folder it would be the current chart's look).
QString templateFolder()
{
    return templateFolderPattern(QStringLiteral("chart-template-parts"));
}

constexpr std::uint32_t kLists = Part::kProfiles | Part::kIndexes | Part::kSearchSettings |
                                 Part::kReports | Part::kExpressionGroups;

} // namespace

TEST(ChartTemplateParts, ProfilesDirectoriesSearchAndReportsShowTheChartsPairedFields)
{
    QTemporaryDir folder(templateFolder());
    ASSERT_TRUE(folder.isValid());
    CModelTestApp app;
    const QString path = folder.filePath(QStringLiteral("Staffing.ztxt"));
    writeTemplate(app, path);
    ASSERT_TRUE(QFileInfo::exists(path));
    {
        SChart probe(app);
        CApplyTemplateFile loaded(probe.org.project);
        ASSERT_TRUE(loaded.LoadTemplate(path, false));
        ASSERT_EQ(loaded.GetTemplateType(), CApplyTemplateFile::eChartTemplate);
    }
    struct Row
    {
        const char *what;
        std::uint32_t parts;
        bool asks; ///< each chart asks before its fields are matched
    };
    const Row rows[] = {
        {"the matching shown and agreed", kLists, true},
        {"the matching not shown", kLists | Part::kNoFieldMatching, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SChart chart(app);
        ASSERT_GE(chart.title, 0);
        ASSERT_NE(chart.title, chart.oldTitle);
        XProject *project = chart.org.project;
        CReport *staffList = newPredefined(project, QStringLiteral("Staff list"), false);
        ASSERT_TRUE(staffList && staffList->IsPredefined() && !staffList->IsHidden());
        static_cast<XChProject *>(project)->ClearHistory(true, true);
        zt::test::RecordingPrompter prompter;
        const int charts = int(ChartTemplates::chartsOf(project).size());
        ASSERT_GE(charts, 1);
        prompter.Script(
            {zt::platform::IDOK, zt::platform::IDOK, zt::platform::IDOK, zt::platform::IDOK});
        CChartTemplateApply apply(nullptr);
        apply.SetModel(&chart.org.Model());
        ASSERT_TRUE(apply.ApplyTemplateToProject(project, path, row.parts));
        EXPECT_EQ(apply.FieldMatchingQuestions(), row.asks ? charts : 0);
        EXPECT_EQ(int(prompter.Prompts().size()), row.asks ? charts : 0);
        EXPECT_EQ(prompter.Unscripted(), 0);

        const std::vector<long> expected = {chart.title};
        EXPECT_EQ(rowsOf(profileNamed(project, QStringLiteral("Contact"))), expected)
            << "the title by name; Cost_Center finds no partner";
        EXPECT_EQ(columnsOf(indexNamed(project, QStringLiteral("Staff"))), expected);
        EXPECT_EQ(columnsOf(searchOf(project)), expected);
        CReport *report = reportNamed(project, QStringLiteral("Headcount"));
        ASSERT_TRUE(report);
        EXPECT_EQ(itemsOf(report, ciRepSelItem), expected);
        EXPECT_EQ(itemsOf(report, ciRepSortItem), expected);
        ASSERT_EQ(itemsOf(report, ciRepGroupItem), expected);
        auto *group = dynamic_cast<CRepGroupItem *>(report->Items(ciRepGroupItem).front().Get());
        ASSERT_TRUE(group && group->GetSummary(0));
        ASSERT_EQ(group->GetSummary(0)->FieldDefs().size(), 1u);
        EXPECT_EQ(group->GetSummary(0)->FieldDefs().front()->GetId(), chart.title);

        // A predefined report is not copied: only whether it is hidden passes.
        EXPECT_TRUE(staffList->IsHidden());
        EXPECT_EQ(reportNamed(project, QStringLiteral("Staff list")), staffList);
        EXPECT_TRUE(itemsOf(staffList, ciRepSelItem).empty());
        EXPECT_EQ(groupFields(groupNamed(project, QStringLiteral("Managers"))), expected);
        EXPECT_EQ(groupNamed(project, QStringLiteral("Costly")), nullptr)
            << "a group on a field without a partner would select other boxes";

        // One undo takes the template's elements back together.
        ASSERT_TRUE(chart.org.Model().Undo());
        EXPECT_EQ(profileNamed(project, QStringLiteral("Contact")), nullptr);
        EXPECT_EQ(indexNamed(project, QStringLiteral("Staff")), nullptr);
        EXPECT_EQ(reportNamed(project, QStringLiteral("Headcount")), nullptr);
        EXPECT_EQ(groupNamed(project, QStringLiteral("Managers")), nullptr);
        EXPECT_FALSE(staffList->IsHidden());
        EXPECT_TRUE(columnsOf(searchOf(project)).empty());
    }
}

TEST(ChartTemplateParts, AnElementOfANameTheChartHasIsKeptUnlessDuplicatesAreOverwritten)
{
    QTemporaryDir folder(templateFolder());
    ASSERT_TRUE(folder.isValid());
    CModelTestApp app;
    const QString path = folder.filePath(QStringLiteral("Staffing.ztxt"));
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
        auto *own = static_cast<XChProject *>(project);
        // The chart's own "Contact" on the field now named "Role", and its own search.
        XPtr<XChProfile> mine;
        ASSERT_GE(own->NewProfile(&mine), 0);
        rename(project, static_cast<XObj *>(mine.Get()), QStringLiteral("Contact"));
        XPtr<XChProfileItem> item;
        ASSERT_TRUE(mine->AddItem(&item, int(chart.oldTitle), nullptr));
        XPtr<XChIndexItem> searched;
        ASSERT_TRUE(searchOf(project)->AddField(&searched, int(chart.oldTitle), nullptr));
        const std::uint32_t parts =
            kLists | Part::kNoFieldMatching | (row.overwrite ? Part::kOverwriteDuplicates : 0u);
        CChartTemplateApply apply(nullptr);
        apply.SetModel(&chart.org.Model());
        ASSERT_TRUE(apply.ApplyTemplateToProject(project, path, parts));
        int count = 0;
        XChProfile *contact = profileNamed(project, QStringLiteral("Contact"), &count);
        EXPECT_EQ(count, 1) << "never a second profile of the name";
        EXPECT_EQ(contact, mine.Get());
        const std::vector<long> expected = {row.overwrite ? chart.title : chart.oldTitle};
        EXPECT_EQ(rowsOf(contact), expected);
        EXPECT_EQ(columnsOf(searchOf(project)), expected);
        // What the chart lacked comes in either way.
        EXPECT_NE(indexNamed(project, QStringLiteral("Staff")), nullptr);
    }
}

/// The names of the field definitions the elements of the chart file `path` show: each
/// element as "name:field|field".
std::set<QString> elementsIn(const QString &path)
{
    std::set<QString> out;
    XProject *opened = nullptr;
    XOpenProjectFile(&opened, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<XProject> project;
    project.Attach(opened);
    if (!project)
        return out;
    const auto fieldName = [&](long id) {
        XChFieldDef *field = nullptr;
        QString name;
        if (project->GetFieldDef(id, &field) && field) {
            name = nameOf(field);
            field->Release();
        }
        return name;
    };
    const auto entry = [&](const QString &name, const std::vector<long> &ids) {
        QStringList fields;
        for (long id : ids)
            fields << fieldName(id);
        out.insert(name + u':' + fields.join(u'|'));
    };
    entry(QStringLiteral("profile"),
          rowsOf(profileNamed(project.Get(), QStringLiteral("Contact"))));
    entry(QStringLiteral("directory"),
          columnsOf(indexNamed(project.Get(), QStringLiteral("Staff"))));
    entry(QStringLiteral("search"), columnsOf(searchOf(project.Get())));
    entry(QStringLiteral("report"),
          itemsOf(reportNamed(project.Get(), QStringLiteral("Headcount")), ciRepSelItem));
    XChExpGroup *managers = groupNamed(project.Get(), QStringLiteral("Managers"));
    entry(QStringLiteral("group"), managers ? groupFields(managers) : std::vector<long>{});
    if (auto *own = dynamic_cast<XChProject *>(project.Get()))
        own->ClearHistory(true, true);
    return out;
}

class ZentrelWindowTemplateParts : public CZentrelWindowFixture
{};

TEST_F(ZentrelWindowTemplateParts, AChartOpenedWithATemplateTakesItsElementsAndSavesThem)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    QTemporaryDir folder(templateFolder());
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Staffing.ztxt"));
    {
        CModelTestApp app;
        writeTemplate(app, path);
    }
    const std::set<QString> empty = {QStringLiteral("profile:"), QStringLiteral("directory:"),
                                     QStringLiteral("search:"), QStringLiteral("report:"),
                                     QStringLiteral("group:")};
    ASSERT_EQ(elementsIn(chart), empty);
    const QString report = file(QStringLiteral("report.txt"));
    // Profiles, indexes, reports, search and groups, the fields paired without a question.
    start(chart, report, {QStringLiteral("-tpirsgn"), path});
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
    // Saved: each element on the chart's title; Cost_Center, which the chart lacks, left out.
    const std::set<QString> saved = {QStringLiteral("profile:Title"),
                                     QStringLiteral("directory:Title"),
                                     QStringLiteral("search:Title"), QStringLiteral("report:Title"),
                                     QStringLiteral("group:Title")};
    EXPECT_EQ(elementsIn(chart), saved);
}

} // namespace kvx::test::ChartTemplatePartsTest
