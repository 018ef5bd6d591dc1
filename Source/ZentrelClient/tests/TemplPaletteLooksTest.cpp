// A template dragged from the Templates panel onto a box of a designed organisation gives the
// box the template's looks at the cursor: each field of the box the look the template holds
// for that field, the box its own look; in the select-fields tool the field under the cursor
// alone takes the template's look for it. Each drop is one step "Apply template" that one
// Undo takes back; the other boxes and fields keep their looks.

#include "ChartOpsTestSupport.h"
#include "ChartTemplateTestSupport.h"
#include "EditingToolsSupport.h"
#include "ModelTestSupport.h"
#include "ProgramFrameTestSupport.h"
#include "SelectToolTestSupport.h"
#include "ScopedDocuments.h"
#include "TemplateFolder.h"

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Lists/XOleDragListCtrl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Services/Comparer.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Templates/TemplPalette.h"
#include "ZentrelClient/Frame/Templates/TmplListCtrl.h"
#include "ZentrelClient/Frame/Templates/TmplShortcutBar.h"
#include "ZentrelClient/Texts/TemplatePaletteTexts.h"
#include "ZentrelClient/View/TemplateProperties.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::TemplPaletteLooksTest {

constexpr std::uint32_t kBoxColour = 0x3366CC;
constexpr std::uint32_t kTextColour = 0x0A7B3C;

std::uint32_t boxColourOf(CPosition &box)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    return box.GetProp(&look, false) ? look.m_background.m_color : 0;
}

/// The stored text colour of the field of definition `id` of `box`; 0 for none.
std::uint32_t textColourOf(CPosition &box, long id)
{
    XChField *field = nullptr;
    if (!CComparer::GetFieldByIds(&field, &box, {id}) || !field)
        return 0;
    XPtr<XChField> held;
    held.Attach(field);
    XPropAuto<CTextStyleProp> look(CTextStyle::mColor);
    return CStdPropList::ReadFrom(static_cast<XObj *>(field), look) &&
                   (look.GetMembers() & CTextStyle::mColor)
               ? look.m_color
               : 0;
}

/// The shipped chart template with every level's box look given `boxColour` and the look of
/// the field of definition `fieldId` the text colour `textColour` (as an edit of its design
/// would), saved as a chart template at `path`.
bool writeLooksTemplate(XChartApp *host, const QString &path, long fieldId,
                        std::uint32_t boxColour, std::uint32_t textColour)
{
    if (!ChartTemplates::writeColouredTemplate(host, path, boxColour))
        return false;
    XProject *read = nullptr;
    if (XOpenProjectFile(&read, host, path.toStdWString().c_str(), 0, 0) != 0)
        return false;
    XPtr<XProject> project;
    project.Attach(read);
    auto *own = dynamic_cast<XChProject *>(project.Get());
    bool written = false;
    {
        std::vector<XPtr<XChart>> charts = ChartTemplates::chartsOf(project.Get());
        XChart *chart = charts.empty() ? nullptr : charts.front().Get();
        bool given = chart != nullptr;
        {
            CDoingScope step(own);
            for (int level = -1; chart && level <= 15; ++level) {
                XPtr<XChBoxDesign> design;
                CBoxDesign *levelDesign = chart->GetBoxDesign(level, &design) && design
                                              ? CBoxDesign::Of(design.Get())
                                              : nullptr;
                XPtr<CDesignList> list = levelDesign ? levelDesign->EnsureList(int(fieldId)) : nullptr;
                XPtr<CDesignItem> item;
                if (!list || !list->SetItem(&item, xpTextStyle, CTextStyle::mColor) || !item) {
                    given = given && level != -1;
                    continue;
                }
                XPropAuto<CTextStyleProp> look(CTextStyle::mColor);
                look.m_color = textColour;
                item->SetProp(&look);
            }
        }
        written = given &&
                  XSaveProjectFile(own, path.toStdWString().c_str(), ftCurrentTemplate, true) == 0;
    }
    own->ClearHistory(true, true);
    return written;
}

class TemplPaletteLooks : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(documents.IsValid());
        ASSERT_TRUE(GetMyTemplatesFolder(templates, true));
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto *frame = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->SendCommand(nmCommand::kPanelTemplates));
        QCoreApplication::processEvents();
        panel = dynamic_cast<CTemplPalette *>(frame->GetPanel(CTemplPalette::kPaletteId));
        ASSERT_NE(panel, nullptr);
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        std::vector<CPosition *> boxes = Boxes();
        ASSERT_GE(boxes.size(), 6u);
        first = visibleBox(*view, {boxes.begin() + 1, boxes.end()});
        second = visibleBox(*view, {boxes.rbegin(), boxes.rend() - 1});
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(first, second);
        // The template's field: the first text field the first box draws.
        CZTField *shown = DrawnTextField(first);
        ASSERT_NE(shown, nullptr);
        fieldId = shown->GetID();
        const QString path = QDir(templates).filePath(QStringLiteral("Looks.ztxt"));
        {
            CModelTestApp writer;
            ASSERT_TRUE(writeLooksTemplate(&writer, path, fieldId, kBoxColour, kTextColour));
        }
        // The folder watch lists it; the design page holds it alone.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !panel->IsReloadPending() && !panel->Bar()->IsLoading(); }, 20000));
        panel->Bar()->StartLoading();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !panel->IsReloadPending() && !panel->Bar()->IsLoading(); }, 20000));
        panel->Bar()->ExpandPage(0);
        ASSERT_EQ(Designs().GetItemCount(), 1);
        Designs().SelectItem(0);
        ASSERT_NE(textColourOf(*first, fieldId), kTextColour);
        ASSERT_NE(boxColourOf(*first), kBoxColour);
    }
    CTmplListCtrl &Designs() const { return *panel->Bar()->List(0); }
    std::vector<CPosition *> Boxes()
    {
        std::vector<CPosition *> boxes;
        auto *chart = dynamic_cast<CChart *>(view->GetXChart());
        CChartTree::ForEachBox(
            chart->MainRootBox(),
            [&](CPosition &box) {
                if (box.IsRecordBox())
                    boxes.push_back(&box);
            },
            false, false);
        return boxes;
    }
    /// The first text field the box of `position` draws; none.
    CZTField *DrawnTextField(CPosition *position)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view, position);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box)
            return nullptr;
        CZTBoxFields walk(*box);
        for (CZTLabel *at = walk.GetFirstField(); at;
             at = walk.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(at);
            if (field && !field->IsPicture() && field->GetID() >= 0)
                return field;
        }
        return nullptr;
    }
    /// A client point of the view over the field of `fieldId` the box of `position` draws.
    QPoint OnField(CPosition *position) { return OnField(DrawnTextField(position)); }
    QPoint OnField(CZTField *field)
    {
        if (!field)
            return {};
        CTemplateProperties looks(*view);
        const QRect rect = selectDeviceRect(*view, field);
        for (int y = rect.top() + 1; y < rect.bottom(); y += 2)
            for (int x = rect.left() + 1; x < rect.right(); x += 2)
                if (looks.GetFieldAt({x, y}) == field)
                    return {x, y};
        ADD_FAILURE() << "no point of the field finds it";
        return rect.center();
    }
    /// The template dragged from the Design list as its drag runs, dropped at `at`.
    bool DropAt(QPoint at)
    {
        CXOleDragListCtrl::CDragInfo info(Designs(), 0, QPoint(5, 5));
        QMimeData data;
        data.setData(CXOleDragListCtrl::getClipboardFormat(), info.Serialize());
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QWidget *port = view->viewport();
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &move);
        QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &drop);
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }
    long UndoCount()
    {
        XPtr<XIterator> steps;
        long count = 0;
        if (Project().GetUndoSteps(&steps) && steps)
            for (XPtr<XObj> each; steps->Next(each);)
                ++count;
        return count;
    }
    CProject &Project() { return *dynamic_cast<CProject *>(document->GetXProject()->AsDataUnknown()); }

    CScopedDocuments documents{QStringLiteral("templates-looks")};
    QString templates;
    CTemplPalette *panel = nullptr;
    CZentrelView *view = nullptr;
    CPosition *first = nullptr;
    CPosition *second = nullptr;
    long fieldId = -1;
};

TEST_F(TemplPaletteLooks, ADropOntoABoxGivesItsFieldsAndItselfTheTemplatesLooksInOneStep)
{
    const std::uint32_t secondText = textColourOf(*second, fieldId);
    const long steps = UndoCount();
    ASSERT_TRUE(DropAt(boxCentre(*view, first)));
    EXPECT_EQ(textColourOf(*first, fieldId), kTextColour) << "the field's look";
    EXPECT_EQ(boxColourOf(*first), kBoxColour) << "the box's own look";
    EXPECT_NE(boxColourOf(*second), kBoxColour) << "another box keeps its look";
    EXPECT_EQ(textColourOf(*second, fieldId), secondText);
    EXPECT_EQ(UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(Project()), templatePaletteString(nmTemplatePaletteText::kApplyStep));
    const CZTSelection *selection = view->GetSelection();
    ASSERT_EQ(selection->GetCount(), 1) << "the box dropped on becomes the selection";
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_NE(textColourOf(*first, fieldId), kTextColour);
    EXPECT_NE(boxColourOf(*first), kBoxColour);
}

TEST_F(TemplPaletteLooks, InTheSelectFieldsToolTheFieldUnderTheCursorAloneTakesItsLook)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectFields));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
    const long steps = UndoCount();
    ASSERT_TRUE(DropAt(OnField(first)));
    EXPECT_EQ(textColourOf(*first, fieldId), kTextColour) << "the field under the cursor";
    EXPECT_NE(boxColourOf(*first), kBoxColour) << "the box's own look is not the field's";
    EXPECT_NE(textColourOf(*second, fieldId), kTextColour);
    EXPECT_EQ(UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(Project()), templatePaletteString(nmTemplatePaletteText::kApplyStep));
    const CZTSelection *selection = view->GetSelection();
    ASSERT_EQ(selection->GetCount(), 1);
    for (CZTElement *selected : selection->GetSelectionList())
        EXPECT_EQ(selected->GetType(), zteField) << "the field becomes the selection";
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_NE(textColourOf(*first, fieldId), kTextColour);
}

TEST_F(TemplPaletteLooks, ADropOntoABoxOfTheSelectionGivesEverySelectedBoxTheLooksInOneStep)
{
    selectClick(*view, boxCentre(*view, first));
    selectClick(*view, boxCentre(*view, second), Qt::ControlModifier);
    ASSERT_EQ(view->GetSelection()->GetCount(), 2);
    const long steps = UndoCount();
    ASSERT_TRUE(DropAt(boxCentre(*view, second)));
    for (CPosition *box : Boxes()) {
        const bool selected = box == first || box == second;
        EXPECT_EQ(boxColourOf(*box) == kBoxColour, selected) << "box " << box->GetID();
        EXPECT_EQ(textColourOf(*box, fieldId) == kTextColour, selected) << "box " << box->GetID();
    }
    EXPECT_EQ(UndoCount(), steps + 1) << "one step for the whole selection";
    EXPECT_EQ(view->GetSelection()->GetCount(), 2) << "the selection stays";
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_NE(boxColourOf(*first), kBoxColour);
    EXPECT_NE(textColourOf(*second, fieldId), kTextColour);
}

TEST_F(TemplPaletteLooks, TheLookAsAWholeAloneChangesTheBoxButNoneOfItsFields)
{
    CTemplateProperties looks(*view);
    PropertyMap map;
    ASSERT_TRUE(looks.PreparePropertyMap(Designs().PathOf(0), map, zteBox));
    ASSERT_EQ(map.count(fieldId), 1u) << "the template's field look is in the map";
    ASSERT_EQ(map.count(CTemplatePropertyMap::kWhole), 1u);
    // Only the box's own look kept.
    for (auto at = map.begin(); at != map.end();)
        at = at->first == CTemplatePropertyMap::kWhole ? std::next(at) : map.erase(at);
    const std::uint32_t textBefore = textColourOf(*first, fieldId);
    const long steps = UndoCount();
    ASSERT_TRUE(looks.ApplyPropertiesToBox(CControllerChart::FindBox(view, first), map));
    EXPECT_EQ(boxColourOf(*first), kBoxColour);
    EXPECT_EQ(textColourOf(*first, fieldId), textBefore) << "no field changed";
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(Project()), templatePaletteString(nmTemplatePaletteText::kApplyStep));

    // Nothing to apply, or nothing to apply it to: no step.
    PropertyMap empty;
    EXPECT_FALSE(looks.ApplyPropertiesToBox(CControllerChart::FindBox(view, second), empty));
    EXPECT_FALSE(looks.ApplyPropertiesToBox(nullptr, map));
    EXPECT_FALSE(looks.ApplyPropertiesToField(nullptr, map));
    EXPECT_FALSE(looks.PreparePropertyMap(QDir(templates).filePath(QStringLiteral("None.ztxt")),
                                          empty, zteBox));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(UndoCount(), steps + 1);
}

TEST_F(TemplPaletteLooks, InTheSelectFieldsToolADropOntoASelectedFieldGivesEverySelectedFieldItsLook)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectFields));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
    selectClick(*view, OnField(first));
    selectClick(*view, OnField(second), Qt::ControlModifier);
    ASSERT_EQ(view->GetSelection()->GetCount(), 2);
    const long steps = UndoCount();
    ASSERT_TRUE(DropAt(OnField(second)));
    EXPECT_EQ(textColourOf(*first, fieldId), kTextColour);
    EXPECT_EQ(textColourOf(*second, fieldId), kTextColour);
    EXPECT_NE(boxColourOf(*first), kBoxColour);
    EXPECT_EQ(UndoCount(), steps + 1) << "one step";
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_NE(textColourOf(*first, fieldId), kTextColour);
    EXPECT_NE(textColourOf(*second, fieldId), kTextColour);
}

TEST_F(TemplPaletteLooks, ASelectedFieldTheTemplateHasNoLookForKeepsTheStepOfTheOthers)
{
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectFields));
    QApplication::processEvents();
    // Another text field of the same box, of a definition the template gives no look.
    CZTField *other = nullptr;
    {
        CZTGroupBox *node = CControllerChart::FindBox(view, first);
        ASSERT_NE(node, nullptr);
        CZTBoxFields walk(*node->AsBox());
        for (CZTLabel *at = walk.GetFirstField(); at && !other;
             at = walk.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(at);
            if (field && !field->IsPicture() && field->GetID() >= 0 && field->GetID() != fieldId)
                other = field;
        }
    }
    ASSERT_NE(other, nullptr) << "the designed box shows two text fields";
    const long otherId = other->GetID();
    const std::uint32_t otherBefore = textColourOf(*first, otherId);
    selectClick(*view, OnField(first));
    selectClick(*view, OnField(other), Qt::ControlModifier);
    ASSERT_EQ(view->GetSelection()->GetCount(), 2);
    const long steps = UndoCount();
    ASSERT_TRUE(DropAt(OnField(first)));
    EXPECT_EQ(textColourOf(*first, fieldId), kTextColour) << "the field with a look took it";
    EXPECT_EQ(textColourOf(*first, otherId), otherBefore) << "the other kept its own";
    EXPECT_EQ(UndoCount(), steps + 1);
}

} // namespace kvx::test::TemplPaletteLooksTest
