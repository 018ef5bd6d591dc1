// The faces the panels change charts through, as the main program hands them out in its
// service context: a table of their operations, each run on a chart that is not the active
// one (a copy of a shipped sample, another new chart in front of it). Each edit makes one step
// with its name in that chart's own undo history and none in the active chart's; a dialog
// cancelled makes none; a manage dialog keeps what was done in it even when it is closed with
// Cancel; what copies or asks only makes no step. The persons palette's deletion works on the
// chart in front only: persons of another chart are refused before any question.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Panels/IProfileEdit.h"
#include "Panovex/Panels/ISearchPanelEdit.h"
#include "Panovex/Panels/ITrackChangesEdit.h"
#include "Panovex/Panels/ITreePanelEdit.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Platform/Paths/AppPaths.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/Comparer.h"
#include "TessarinEdit/View/ZTView.h"
#include "UndoStepsSupport.h"
#include "Widgora/Manage/ManageDialog.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace kvx::test::PanelFacesStepsTest {

class PanelFacesSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid() && copies.isValid());
        formerRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        ASSERT_TRUE(app.InitInstance());
        // A copy of a shipped sample chart, opened as the user opens a chart.
        const QDir shipped(zt::platform::dataFolder() + QStringLiteral("samples"));
        const QStringList files =
            shipped.entryList({QStringLiteral("*.ztx")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty());
        const QString copy = copies.filePath(files.front());
        ASSERT_TRUE(QFile::copy(shipped.filePath(files.front()), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        chart = dynamic_cast<CZentrelDoc *>(app.OpenDocumentFile(copy));
        ASSERT_NE(chart, nullptr);
        view = app.GetActiveZTView();
        ASSERT_TRUE(view && view->GetXSubChart());
        project = chart->GetProject();
        // Another chart in front of it.
        active = app.OnFileNew();
        ASSERT_TRUE(active && active != chart);
        ASSERT_NE(app.GetActiveZTView(), view);
        CollectBoxes();
        ASSERT_GE(boxes.size(), 8u);
    }
    void TearDown() override
    {
        held.clear();
        app.ExitInstance();
        qputenv("XDG_RUNTIME_DIR", formerRuntime);
    }

    /// The chart's boxes (positions of kinds 2 to 4) from its top down, level by level.
    void CollectBoxes()
    {
        XPtr<XChPosition> top;
        ASSERT_TRUE(view->GetXSubChart()->GetTopPosition(&top) && top);
        std::vector<XPtr<XChPosition>> walk = {top};
        for (std::size_t at = 0; at < walk.size(); ++at) {
            if (walk[at]->IsKindFrom2To4())
                boxes.push_back(walk[at].Get());
            for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(walk[at].Get()))
                walk.push_back(child);
        }
        held = std::move(walk);
    }
    /// The boxes without subordinates, deepest last.
    std::vector<XChPosition *> Leaves() const
    {
        std::vector<XChPosition *> leaves;
        for (XChPosition *box : boxes)
            if (XChPosition::ChildrenOf(box).empty())
                leaves.push_back(box);
        return leaves;
    }
    /// A box with at least two subordinates that are boxes.
    XChPosition *Manager() const
    {
        for (XChPosition *box : boxes) {
            int below = 0;
            for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(box))
                below += child->IsKindFrom2To4() ? 1 : 0;
            if (below >= 2)
                return box;
        }
        return nullptr;
    }
    static XChPerson *PersonOf(XChPosition *box)
    {
        CPosition *own = CPosition::Of(box);
        XPtr<XChPerson> person;
        return own && own->Record() && own->Record()->GetPerson(&person) ? person.Get() : nullptr;
    }
    /// The first text field of the chart.
    long TextField() const
    {
        XPtr<XIterator> definitions;
        if (auto *chartProject = dynamic_cast<XChProject *>(project))
            chartProject->GetFieldDefs(&definitions);
        if (definitions)
            definitions->xiRestart();
        for (XPtr<XObj> each; definitions && definitions->Next(each);)
            if (XChFieldDef *field = each ? each->AsFieldDef() : nullptr; field && field->FieldType() == 1)
                return field->GetId();
        return -1;
    }
    /// The value object of `box`'s field `fieldId`.
    static XPtr<XChFieldVal> ValueOf(XChPosition *box, long fieldId)
    {
        XChField *field = nullptr;
        XPtr<XChFieldVal> value;
        if (!CComparer::GetFieldByIds(&field, box, {int(fieldId)}) || !field)
            return value;
        XPtr<XChField> owned;
        owned.Attach(field);
        if (!field->GetFieldVal(&value))
            value.Release();
        return value;
    }
    static bool IsDeleted(XObj *object)
    {
        auto *element = dynamic_cast<XObject *>(object);
        return !element || element->IsDeleted();
    }

    zt::test::RecordingPrompter prompter;
    QTemporaryDir runtime, copies;
    QByteArray formerRuntime;
    CZentrelApp app;
    CZentrelDoc *chart = nullptr;
    CZentrelDoc *active = nullptr;
    CZTView *view = nullptr;
    XProject *project = nullptr;
    std::vector<XChPosition *> boxes;
    std::vector<XPtr<XChPosition>> held;
};

TEST_F(PanelFacesSteps, EachEditIsOneNamedStepInItsOwnChartAndCancelLeavesNone)
{
    auto *tree = app.Services().Find<ITreePanelEdit>();
    auto *persons = app.Services().Find<IPersonEdit>();
    auto *directories = app.Services().Find<IDirectoryEdit>();
    auto *search = app.Services().Find<ISearchPanelEdit>();
    auto *staging = app.Services().Find<IStagingAreaEdit>();
    auto *tracking = app.Services().Find<ITrackChangesEdit>();
    auto *profiles = app.Services().Find<IProfileEdit>();
    ASSERT_TRUE(tree && persons && directories && search && staging && tracking && profiles);
    const long field = TextField();
    ASSERT_GE(field, 0);
    std::vector<XChPosition *> leaves = Leaves();
    ASSERT_GE(leaves.size(), 8u);
    XChPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    const std::vector<XPtr<XChPosition>> pair = XChPosition::ChildrenOf(manager);
    // The leaf moved below the manager is one of another manager.
    const auto below = [manager](XChPosition *leaf) {
        XPtr<XChPosition> above;
        return leaf->GetParentPastGroup(&above) && above.Get() == manager;
    };
    std::stable_partition(leaves.begin(), leaves.end(), [&](XChPosition *leaf) { return !below(leaf); });
    ASSERT_FALSE(below(leaves[2]));
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XPtr<XChIndex> treeIndex, searchIndex;
    ASSERT_TRUE(chartProject->GetIndex(CIndex::treeIndexId, &treeIndex) && treeIndex);
    ASSERT_TRUE(nmSearchDefinition::GetSearchIndex(project, &searchIndex, true) && searchIndex);
    XPtr<XIterator> treeColumns;
    treeIndex->GetItems(&treeColumns);
    XPtr<XObj> firstColumn;
    ASSERT_TRUE(treeColumns && treeColumns->Next(firstColumn) && firstColumn);
    XPtr<XIterator> scenarios;
    chartProject->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    ASSERT_TRUE(scenarios && scenarios->Next(scenario) && scenario);

    const auto reject = [](QDialog &shown) { shown.reject(); };
    // A manage dialog closed with Cancel after a copy made in it.
    const auto copyThenCancel = [](QDialog &shown) {
        auto &dialog = dynamic_cast<CManageDialog &>(shown);
        const int rows = dialog.List()->GetItemCount();
        EXPECT_GE(rows, 1) << "the chart has a profile to copy";
        if (dialog.Selected() < 0)
            dialog.List()->SetItemState(0, nsListView::kStateSelected,
                                        nsListView::kStateSelected);
        QTest::mouseClick(dialog.Button(CManageDialog::kCopyId), Qt::LeftButton);
        EXPECT_EQ(dialog.List()->GetItemCount(), rows + 1) << "the copy is listed";
        dialog.reject();
    };
    XPtr<XChPerson> made;
    struct Row
    {
        const char *why;
        std::function<bool()> edit;
        bool answer;
        QString step; ///< empty: no step
        std::initializer_list<int> answers = {};
        std::function<void(QDialog &)> modal = {};
        int questions = -1; ///< how many messages are shown; -1: not counted
    };
    const Row rows[] = {
        {"the tree's Delete", [&] { return tree->DeletePositions({leaves[0]}); }, true,
         QStringLiteral("Edit Tree")},
        {"a tree cell typed",
         [&] {
             return tree->SetTreeCellValue(static_cast<XObj *>(ValueOf(leaves[1], field).Get()),
                                           QStringLiteral("Renata Outline"));
         },
         true, QStringLiteral("Edit Tree")},
        {"a tree row dropped on another manager",
         [&] { return tree->MovePositions(manager, {leaves[2]}); }, true,
         QStringLiteral("Edit Tree")},
        {"the tree's Move Down",
         [&] { return tree->MovePositionDown({pair[0].Get(), pair[1].Get()}); }, true,
         QStringLiteral("Edit Tree")},
        {"the tree's Add Position", [&] { return tree->AddPosition(leaves[3]) != nullptr; }, true,
         QStringLiteral("Edit Tree")},
        {"the tree's Copy", [&] { return tree->CopyPositionsToClipboard({leaves[4]}, view); },
         true, QString()},
        {"the tree's Paste", [&] { return tree->PasteIntoChart(manager, view); }, true,
         QStringLiteral("Paste")},
        {"the tree's Cut", [&] { return tree->CutPositions({leaves[4]}, view); }, true,
         QStringLiteral("Edit Tree")},
        {"the tree's settings cancelled",
         [&] { return tree->ModifyTreeSettings(project, nullptr); }, false, QString(), {},
         reject},
        {"a person changed",
         [&] {
             XVariant text;
             text.SetText(QStringLiteral("Persona Changed"));
             return persons->ChangePerson(PersonOf(leaves[5]), int(field), text);
         },
         true, QStringLiteral("Change person")},
        {"persons of a chart not in front deleted: refused before any question",
         [&] { return persons->DeletePersons({PersonOf(leaves[6])}, nullptr, false); }, false,
         QString(), {zt::platform::IDYES, zt::platform::IDOK}, {}, 0},
        {"a new person of the directory",
         [&] {
             return directories->NewPerson(dynamic_cast<XChScenario *>(scenario.Get()), &made);
         },
         true, QStringLiteral("New person")},
        {"a directory column widened",
         [&] {
             return directories->SetIndexColumnWidth(
                 dynamic_cast<XChIndexItem *>(firstColumn.Get()), 144);
         },
         true, QStringLiteral("Change column width")},
        {"a new directory cancelled",
         [&] {
             XPtr<XChIndex> out;
             return directories->AddDirectory(project, nullptr, &out);
         },
         false, QString(), {}, reject},
        {"the directories managed, nothing done, Cancel",
         [&] { return directories->ManageDirectories(project, -1) == -1; }, true, QString(), {},
         reject},
        {"a profile of the fields",
         [&] {
             return profiles->NewFieldsProfile(project, QStringLiteral("New profile"),
                                               QStringLiteral("Every field"), nullptr);
         },
         true, QStringLiteral("New profile")},
        {"the profile settings cancelled",
         [&] { return profiles->EditProfileDlg(project, nullptr, QString()); }, false, QString(),
         {}, reject},
        {"the profiles managed: a copy, then Cancel",
         [&] { return profiles->ManageProfilesDlg(project); }, true,
         QStringLiteral("Edit profile"), {}, copyThenCancel},
        {"a staged person's value typed",
         [&] {
             return staging->SetEntryValue(PersonOf(leaves[7]), field,
                                           QStringLiteral("Staged Value"));
         },
         true, QStringLiteral("Staging Area")},
        {"the search's default definition",
         [&] { return search->EditSearchIndex(project, searchIndex.Get(), true); }, true,
         QStringLiteral("Unnamed")},
        {"the search's settings cancelled",
         [&] { return search->EditSearchIndex(project, searchIndex.Get(), false); }, false,
         QString(), {}, reject},
        {"tracked changes accepted: none listed",
         [&] { return tracking->AcceptItems({}); }, false, QString()},
        {"tracked changes rejected: none listed",
         [&] { return tracking->RejectItems({}); }, false, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        prompter.Script(row.answers);
        if (row.modal)
            prompter.OnModal(row.modal);
        const std::vector<QString> before = undoNames(project);
        const std::size_t activeBefore = undoNames(active->GetProject()).size();
        const std::size_t asked = prompter.Prompts().size();
        EXPECT_EQ(row.edit(), row.answer);
        if (row.questions >= 0) {
            EXPECT_EQ(prompter.Prompts().size(), asked + std::size_t(row.questions));
        }
        const std::vector<QString> after = undoNames(project);
        if (row.step.isEmpty()) {
            EXPECT_EQ(after, before);
        } else {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.front(), row.step);
        }
        EXPECT_EQ(undoNames(active->GetProject()).size(), activeBefore)
            << "the active chart keeps its history";
        prompter.OnModal({});
    }
    EXPECT_TRUE(IsDeleted(static_cast<XObj *>(leaves[0])));
    EXPECT_TRUE(IsDeleted(static_cast<XObj *>(leaves[4]))) << "cut";
}

} // namespace kvx::test::PanelFacesStepsTest
