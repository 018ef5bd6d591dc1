// Sort in the program's own window, through the window's command as the ribbon's Data tab
// sends it, the sort dialog answered as a user answers it: each manager's subordinates are
// reordered by the key chosen in one step "Sort boxes", roots stay where they are, one undo
// puts every box back; the selected boxes sort only under their own managers; the dialog
// shows the document's former choices again, and without a selection a former choice of the
// selection becomes the sub-chart; a cancelled dialog changes nothing.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Sorting/SortExtDlg.h"
#include "Panovex/Sorting/SortInfoExt.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <algorithm>
#include <map>
#include <vector>

namespace kvx::test::BoxSortTest {

class BoxSort : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        // The key: a text field the dialog offers (the name field sorts by surname).
        CSortInfoExt &settings = document->GetModel().SortSettings();
        key = QStringLiteral("Title");
        ASSERT_TRUE(settings.m_sortableFields.contains(key));
        auto *project = dynamic_cast<CProject *>(document->GetModel().GetProject());
        ASSERT_NE(project, nullptr);
        for (const XPtr<CDataUnknown> &definition : project->Fields().FieldDefsInOrder()) {
            auto *named = dynamic_cast<XObject *>(static_cast<XDataUnknown *>(definition.Get()));
            XVariant name;
            if (named && named->HasName())
                named->GetDisplayName(name);
            if (CFieldDef *field = definition->AsFieldDefinition(); field && name.GetText() == key)
                keyField = field->GetId();
        }
        ASSERT_GE(keyField, 0);
    }
    void TearDown() override
    {
        prompter.OnModal({});
        CProgramFrameFixture::TearDown();
    }

    /// The boxes the window shows.
    std::vector<CZTGroupBox *> Boxes()
    {
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
        return boxes;
    }
    QString KeyOf(XChPosition *position)
    {
        XPtr<XObj> found;
        XVariant value;
        if (CPosition *own = CPosition::Of(position); own && own->FindField(keyField, &found))
            CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(found.Get()), value);
        return value.GetText();
    }
    /// Each manager's subordinates by id, in their order.
    std::map<long, std::vector<long>> Orders()
    {
        std::map<long, std::vector<long>> orders;
        for (CZTGroupBox *box : Boxes()) {
            XChPosition *position = box->GetRecord();
            XPtr<XIterator> children;
            if (!position || !position->GetChildren(&children) || !children)
                continue;
            std::vector<long> &order = orders[position->GetID()];
            for (XPtr<XObj> child; children->Next(child);)
                if (XPtr<XChPosition> subordinate(child.Get()); subordinate)
                    order.push_back(subordinate->GetID());
            if (order.empty())
                orders.erase(position->GetID());
        }
        return orders;
    }
    /// The keys of a manager's subordinates in their order.
    std::vector<QString> KeysUnder(long manager)
    {
        std::vector<QString> keys;
        for (CZTGroupBox *box : Boxes())
            if (box->GetRecord() && box->GetRecord()->GetID() == manager) {
                XPtr<XIterator> children;
                box->GetRecord()->GetChildren(&children);
                for (XPtr<XObj> child; children && children->Next(child);)
                    if (XPtr<XChPosition> subordinate(child.Get()); subordinate)
                        keys.push_back(KeyOf(subordinate.Get()));
            }
        return keys;
    }
    static bool Sorted(const std::vector<QString> &keys)
    {
        return std::is_sorted(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    }
    /// The dialog answered: the first key, the scope (-1 as shown), OK or Cancel; what it
    /// showed is noted.
    void Answer(int scope, bool ok)
    {
        prompter.OnModal([this, scope, ok](QDialog &shown) {
            auto *dialog = dynamic_cast<CSortExtDlg *>(&shown);
            ASSERT_NE(dialog, nullptr);
            shownKey = dialog->KeyList(0)->currentText();
            shownScope = dialog->Scope();
            if (scope >= 0) {
                const int ids[] = {CSortExtDlg::kEntireChart, CSortExtDlg::kActiveSubChart,
                                   CSortExtDlg::kSelection};
                static_cast<QAbstractButton *>(dialog->Control(ids[scope]))->click();
            }
            dialog->KeyList(0)->setCurrentIndex(dialog->KeyList(0)->findText(key));
            static_cast<QAbstractButton *>(
                dialog->Control(ok ? zt::platform::IDOK : zt::platform::IDCANCEL))
                ->click();
        });
    }
    bool Sort()
    {
        main->MdiArea()->setActiveSubWindow(frame);
        EXPECT_TRUE(main->Commands().UpdateAction(nmCommand::kSortBoxes).m_bEnabled);
        const bool sent = main->SendCommand(nmCommand::kSortBoxes);
        QCoreApplication::processEvents();
        return sent;
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    long RootId()
    {
        for (CZTGroupBox *box : Boxes())
            if (XPtr<XChPosition> parent, above;
                box->GetRecord() && (!box->GetRecord()->GetParent(&parent) || !parent ||
                                     !parent->GetParent(&above) || !above))
                return box->GetRecord()->GetID();
        return -1;
    }

    CZentrelView *view = nullptr;
    QString key;
    int keyField = -1;
    QString shownKey;
    int shownScope = -1;
};

TEST_F(BoxSort, EveryManagersSubordinatesAreSortedInOneStepAndOneUndoPutsThemBack)
{
    const std::map<long, std::vector<long>> before = Orders();
    ASSERT_FALSE(before.empty());
    bool someUnsorted = false;
    for (const auto &[manager, order] : before)
        someUnsorted = someUnsorted || !Sorted(KeysUnder(manager));
    ASSERT_TRUE(someUnsorted) << "the generated chart's boxes are not in the key's order";
    const long root = RootId();
    ASSERT_GE(root, 0);
    const long steps = Steps();

    Answer(CSortInfoExt::scopeChart, true);
    ASSERT_TRUE(Sort());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(), QStringLiteral("Sort boxes"));
    for (const auto &[manager, order] : before) {
        const std::vector<QString> keys = KeysUnder(manager);
        EXPECT_TRUE(Sorted(keys)) << "under " << manager;
        std::vector<long> now = Orders()[manager];
        std::vector<long> was = order;
        std::sort(now.begin(), now.end());
        std::sort(was.begin(), was.end());
        EXPECT_EQ(now, was) << "every box stays under its manager";
    }
    EXPECT_EQ(RootId(), root) << "the root is not moved";

    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(Orders(), before);
}

TEST_F(BoxSort, SelectedBoxesSortOnlyUnderTheirOwnManagersAndTheDialogKeepsTheChoices)
{
    const std::map<long, std::vector<long>> before = Orders();
    // A manager whose subordinates are out of order, and another one whose are too.
    std::vector<long> unsorted;
    for (const auto &[manager, order] : before)
        if (order.size() >= 2 && !Sorted(KeysUnder(manager)))
            unsorted.push_back(manager);
    if (unsorted.size() < 2)
        GTEST_SKIP() << "the generated chart has fewer than two managers out of order";
    // A subordinate of the first selected.
    const long pick = before.at(unsorted[0]).front();
    for (CZTGroupBox *box : Boxes())
        if (box->GetRecord() && box->GetRecord()->GetID() == pick)
            view->SetActiveElement(box, true, true, true, true);
    QCoreApplication::processEvents();

    Answer(CSortInfoExt::scopeSelection, true);
    const long stepsBefore = Steps();
    ASSERT_TRUE(Sort());
    EXPECT_EQ(Steps(), stepsBefore + 1);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(Sorted(KeysUnder(unsorted[0]))) << "the selected box's manager";
    EXPECT_EQ(Orders()[unsorted[1]], before.at(unsorted[1])) << "another manager's boxes stay";

    // The next sort of the same document shows the key chosen; without a selection the
    // selection's scope is not offered again.
    view->ClearSelection(true, true, false);
    QCoreApplication::processEvents();
    const long steps = Steps();
    Answer(-1, false);
    ASSERT_TRUE(Sort());
    EXPECT_EQ(shownKey, key);
    EXPECT_EQ(shownScope, int(CSortInfoExt::scopeSubChart));
    EXPECT_EQ(Steps(), steps) << "a cancelled dialog changes nothing";
}

} // namespace kvx::test::BoxSortTest
