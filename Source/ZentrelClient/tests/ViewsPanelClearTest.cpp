// A view applied from the Views panel (offscreen, the program's own window over a designed
// chart) with the template option "Clear Previous Template" on: the reports, constants,
// profiles, directories, stored search and groups the chart had before are gone and the view's
// are there, in the view's one step that one Undo takes back whole; the predefined reports and
// "All Boxes" stay. With the option off nothing of the chart's is removed.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/ViewsListCtrl.h"
#include "ZentrelClient/Frame/ViewsOrder.h"
#include "ZentrelClient/Frame/ViewsPanel.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kvx::test::ViewsPanelClearTest {

namespace {

QString nameOf(XObj *object)
{
    if (auto *constant = dynamic_cast<CConstant *>(object)) {
        QString own;
        constant->GetName(own);
        return own;
    }
    XVariant name;
    if (auto *named = dynamic_cast<XObject *>(object))
        named->GetDisplayName(name);
    return name.GetText();
}

/// The names of what `list` gives.
QStringList namesOf(XIterator *list)
{
    QStringList names;
    XPtr<XObj> each;
    while (list && list->Next(each))
        names << nameOf(each.Get());
    return names;
}

/// What the chart keeps of each kind a template brings, by name.
struct SElements
{
    QStringList reports, constants, profiles, directories, groups;
    int searchColumns = 0;
    bool allBoxes = false;
};

SElements elementsOf(XProject *project)
{
    auto *own = static_cast<XChProject *>(project);
    SElements out;
    XPtr<XIterator> list;
    own->GetReports(&list);
    out.reports = namesOf(list.Get());
    list.Release();
    own->GetConstants(&list);
    out.constants = namesOf(list.Get());
    list.Release();
    own->GetProfiles(&list);
    out.profiles = namesOf(list.Get());
    list.Release();
    own->GetIndexes(&list);
    out.directories = namesOf(list.Get());
    list.Release();
    own->GetExpGroups(&list);
    out.groups = namesOf(list.Get());
    XPtr<XChIndex> search;
    if (own->GetIndex(CIndex::searchIndexId, &search) && search)
        out.searchColumns = search->GetItemCount();
    XPtr<XChCriteria> builtIn;
    out.allBoxes = own->GetCriteria(CRefGroup::allBoxesId, &builtIn) && builtIn;
    return out;
}

void rename(XProject *project, XObj *object, const QString &name)
{
    ASSERT_EQ(project->ExecuteCommand(XCommand::ForText(object, name)), 0);
}

/// A report, a constant, a profile, a directory and a group named after `prefix`, made in one
/// step, as the chart's panels make them; with `search` a column of the stored search too.
void addElements(XProject *project, const QString &prefix, bool search)
{
    auto *own = static_cast<XChProject *>(project);
    CDoingScope step(own);
    XPtr<XChReport> report;
    ASSERT_GE(own->NewReport(&report), 0);
    rename(project, static_cast<XObj *>(report.Get()), prefix + QStringLiteral(" report"));
    XPtr<XChConstant> constant;
    ASSERT_GE(NewProjectConstant(project, &constant, prefix + QStringLiteral("_CONST")), 0);
    XPtr<XChProfile> profile;
    ASSERT_GE(own->NewProfile(&profile), 0);
    rename(project, static_cast<XObj *>(profile.Get()), prefix + QStringLiteral(" profile"));
    XPtr<XChIndex> index;
    ASSERT_GE(own->NewIndex(&index), 0);
    rename(project, static_cast<XObj *>(index.Get()), prefix + QStringLiteral(" directory"));
    XPtr<XChExpGroup> group;
    ASSERT_GE(own->NewExpGroup(&group), 0);
    rename(project, static_cast<XObj *>(group.Get()), prefix + QStringLiteral(" group"));
    if (search) {
        XPtr<XChIndex> searched;
        XPtr<XIterator> fields;
        own->GetFieldDefs(&fields);
        XPtr<XObj> first;
        ASSERT_TRUE(own->GetIndex(CIndex::searchIndexId, &searched) && searched);
        ASSERT_TRUE(fields && fields->Next(first) && first->AsFieldDef());
        XPtr<XChIndexItem> column;
        ASSERT_TRUE(searched->AddField(&column, int(first->AsFieldDef()->GetId()), nullptr));
    }
}

/// A predefined report of the chart's own.
void addPredefined(XProject *project, const QString &name)
{
    auto *own = static_cast<XChProject *>(project);
    XPtr<XChReport> made;
    ASSERT_GE(own->NewReport(&made), 0);
    auto *report = dynamic_cast<CReport *>(made.Get());
    ASSERT_NE(report, nullptr);
    rename(project, static_cast<XObj *>(made.Get()), name);
    CDoingScope step(own);
    report->SetFieldValue(CReport::tagPredefinedKey, u"STAFFLIST", 9);
}

/// A smart text field of `project` (its definition given the smart bit in a step of its own);
/// its rule set.
CClamping *newSmartField(XProject *project)
{
    auto *own = static_cast<XChProject *>(project);
    XPtr<XChFieldDef> made;
    own->NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return nullptr;
    {
        CDoingScope step(own);
        const std::int32_t schema = 0x101 | CFieldDef::smartSchemaBit;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    XPtr<XChClamping> rules;
    return field->GetSmartRule(&rules) && rules ? CClamping::Of(static_cast<XObj *>(rules.Get()))
                                                : nullptr;
}

/// A group `name` of `project`; its criteria's id (-1 for none).
int newGroup(XProject *project, const QString &name)
{
    XPtr<XChExpGroup> group;
    const int id = static_cast<XChProject *>(project)->NewExpGroup(&group);
    if (id < 0 || !group)
        return -1;
    project->ExecuteCommand(XCommand::ForText(static_cast<XObj *>(group.Get()), name));
    return id;
}

/// The rules of `rules` that are on.
std::vector<XPtr<CClampingItem>> activeRules(CClamping *rules)
{
    std::vector<XPtr<CClampingItem>> on;
    for (const XPtr<CClampingItem> &item : rules->Items())
        if (item->IsOn())
            on.push_back(item);
    return on;
}

} // namespace

class ViewsPanelClear : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        zt::platform::deleteProfileSection(CViewsOrder::Section());
        ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelViews));
        Settle();
        CZTPalette *palette = Main()->GetPanel(CViewsPanel::kPaletteId);
        ASSERT_NE(palette, nullptr);
        panel = dynamic_cast<CViewsPanel *>(palette->GetPaletteWnd());
        ASSERT_NE(panel, nullptr);
        list = panel->List();
        ASSERT_NE(list, nullptr);
        project = document->GetModel().GetProject();
    }

    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    std::vector<QString> Steps() const { return undoNames(project); }
    XChProject *Own() const { return static_cast<XChProject *>(project); }
    /// A view "Template" saved by "Add New View" from the chart holding the "Tpl" elements,
    /// which Undo then takes out of the chart again.
    void MakeTemplateView()
    {
        addElements(project, QStringLiteral("Tpl"), false);
        const std::size_t steps = Steps().size();
        ASSERT_TRUE(panel->RunCommand(CViewsPanel::cmdAddNewView));
        Settle();
        auto *editor = qobject_cast<QLineEdit *>(list->GetEditControl());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Template"));
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        ASSERT_EQ(Steps().size(), steps) << "saving a view changes nothing of the chart";
        ASSERT_TRUE(document->GetModel().Undo());
        ASSERT_FALSE(elementsOf(project).reports.contains(QStringLiteral("Tpl report")));
    }
    void ApplyTemplateView()
    {
        const int row = list->FindRowByName(QStringLiteral("Template"));
        ASSERT_GE(row, 0);
        const QRect at = list->visualRect(list->model()->index(row, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
        Settle();
    }

    QTemporaryDir home;
    zt::test::ScopedEnv homeEnv{"HOME", home.path().toLocal8Bit()};
    CZentrelView *view = nullptr;
    CViewsPanel *panel = nullptr;
    CViewsListCtrl *list = nullptr;
    XProject *project = nullptr;
};

TEST_F(ViewsPanelClear, TheOptionClearsWhatTheChartHadInTheViewsOneStep)
{
    MakeTemplateView();
    if (HasFatalFailure())
        return;
    addPredefined(project, QStringLiteral("Staff list"));
    addElements(project, QStringLiteral("Mine"), true);
    const SElements before = elementsOf(project);
    ASSERT_TRUE(before.reports.contains(QStringLiteral("Mine report")));
    ASSERT_GT(before.searchColumns, 0);
    ASSERT_TRUE(before.allBoxes);
    const std::size_t steps = Steps().size();

    app->SetApplyTemplateOptions(3); // the design, and the previous template cleared
    ApplyTemplateView();

    const SElements after = elementsOf(project);
    for (const auto &[kind, names, mine, tpl] :
         {std::tuple{"report", after.reports, "Mine report", "Tpl report"},
          {"constant", after.constants, "Mine_CONST", "Tpl_CONST"},
          {"profile", after.profiles, "Mine profile", "Tpl profile"},
          {"directory", after.directories, "Mine directory", "Tpl directory"},
          {"group", after.groups, "Mine group", "Tpl group"}}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(names.contains(QLatin1String(mine))) << names.join(u',').toStdString();
        EXPECT_TRUE(names.contains(QLatin1String(tpl))) << names.join(u',').toStdString();
        EXPECT_EQ(names.count(QLatin1String(tpl)), 1);
    }
    EXPECT_TRUE(after.reports.contains(QStringLiteral("Staff list"))) << "a predefined report stays";
    EXPECT_EQ(after.searchColumns, 0) << "the chart's stored search is gone, the view has none";
    EXPECT_TRUE(after.allBoxes) << "the built-in criteria is never deleted";
    EXPECT_TRUE(after.constants.contains(QStringLiteral("TODAY")));
    ASSERT_EQ(Steps().size(), steps + 1) << "one step";

    ASSERT_TRUE(document->GetModel().Undo());
    const SElements undone = elementsOf(project);
    EXPECT_EQ(undone.reports, before.reports);
    EXPECT_EQ(undone.constants, before.constants);
    EXPECT_EQ(undone.profiles, before.profiles);
    EXPECT_EQ(undone.directories, before.directories);
    EXPECT_EQ(undone.groups, before.groups);
    EXPECT_EQ(undone.searchColumns, before.searchColumns);
}

TEST_F(ViewsPanelClear, ASmartFieldsActiveRulesKeepCopiesOfTheirCriteria)
{
    MakeTemplateView();
    if (HasFatalFailure())
        return;
    CClamping *first = newSmartField(project);
    CClamping *second = newSmartField(project);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const int senior = newGroup(project, QStringLiteral("Senior"));
    const int junior = newGroup(project, QStringLiteral("Junior"));
    ASSERT_GT(senior, 0);
    ASSERT_GT(junior, 0);
    // "Senior" on in both smart fields (they share its criteria), "Junior" left off.
    for (CClamping *rules : {first, second}) {
        XPtr<CClampingItem> item;
        ASSERT_TRUE(rules->GetItem(senior, &item) && item);
        XVariant on;
        on.SetInt(1);
        CDoingScope step(static_cast<XChProject *>(project));
        ASSERT_EQ(project->ExecuteCommand(XCommand::ForVariant(static_cast<XObject *>(item.Get()), on)), 0);
    }
    ASSERT_EQ(activeRules(first).size(), 1u);
    const std::size_t steps = Steps().size();

    app->SetApplyTemplateOptions(3);
    ApplyTemplateView();

    XPtr<XChCriteria> gone;
    EXPECT_FALSE(Own()->GetCriteria(senior, &gone)) << "the old criteria is deleted";
    EXPECT_FALSE(Own()->GetCriteria(junior, &gone)) << "an inactive rule's criteria too";
    const std::vector<XPtr<CClampingItem>> kept = activeRules(first);
    ASSERT_EQ(kept.size(), 1u) << "the active rule lives on";
    const int copy = kept.front()->GetId();
    EXPECT_NE(copy, senior);
    XPtr<XChCriteria> made;
    EXPECT_TRUE(Own()->GetCriteria(copy, &made) && made) << "on a criteria of its own";
    EXPECT_EQ(nameOf(static_cast<XObject *>(kept.front().Get())), QStringLiteral("Senior"));
    const std::vector<XPtr<CClampingItem>> shared = activeRules(second);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared.front()->GetId(), copy) << "one copy for the criteria both rules shared";
    ASSERT_EQ(Steps().size(), steps + 1);

    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_TRUE(Own()->GetCriteria(senior, &gone) && gone);
    EXPECT_FALSE(Own()->GetCriteria(copy, &made) && made) << "the copy is taken back";
    XPtr<CClampingItem> back;
    ASSERT_TRUE(first->GetItem(senior, &back) && back);
    EXPECT_TRUE(back->IsOn());
}

TEST_F(ViewsPanelClear, WithoutTheOptionNothingOfTheChartsIsRemoved)
{
    MakeTemplateView();
    if (HasFatalFailure())
        return;
    addElements(project, QStringLiteral("Mine"), true);
    const SElements before = elementsOf(project);

    app->SetApplyTemplateOptions(1); // the design only
    ApplyTemplateView();

    const SElements after = elementsOf(project);
    for (const auto &[kind, names, mine, tpl] :
         {std::tuple{"report", after.reports, "Mine report", "Tpl report"},
          {"constant", after.constants, "Mine_CONST", "Tpl_CONST"},
          {"profile", after.profiles, "Mine profile", "Tpl profile"},
          {"directory", after.directories, "Mine directory", "Tpl directory"},
          {"group", after.groups, "Mine group", "Tpl group"}}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(names.contains(QLatin1String(mine))) << names.join(u',').toStdString();
        EXPECT_TRUE(names.contains(QLatin1String(tpl))) << names.join(u',').toStdString();
    }
    EXPECT_EQ(after.searchColumns, before.searchColumns);
}

} // namespace kvx::test::ViewsPanelClearTest
