#pragma once
// The Search panel in the program's own main window over a generated chart without a search
// definition: the frame fixture and readers of the panel's rows, cells and headings.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/App/DataSearchHolder.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Platform/Gdi/Geometry.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/SysData/SysData.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Search/SearchCfInfo.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Panovex/Staging/ItemBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Panovex/Search/SearchFrameWnd.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kvx::test::SearchPanelProgramTest {


inline XChPerson *personOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

inline std::vector<CPosition *> boxesWithPersons(CZTView &view)
{
    std::vector<CPosition *> boxes;
    if (CChart *chart = CChart::Of(view.GetXChart()))
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                if (personOf(&box))
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes, false, true);
    return boxes;
}

/// The id of the field named `name` of `project`; -1 for none.
inline int fieldNamed(XProject *project, const QString &name)
{
    XPtr<XIterator> definitions;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&definitions);
    if (definitions)
        definitions->xiRestart();
    for (XPtr<XObj> each; definitions && definitions->Next(each);)
        if (XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
            definition && PanelObjectName(each.Get()) == name)
            return int(definition->GetId());
    return -1;
}

inline QString valueOf(XChPerson *person, int fieldId)
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    XVariant scratch;
    const XVariant *stored = own ? own->StoredValueForReading(fieldId, scratch) : nullptr;
    return stored && stored->GetKind() == xvText ? stored->GetText() : QString();
}

inline XChPosition *managerOf(CPosition *box)
{
    XPtr<XChPosition> manager;
    return box && box->GetManager(&manager) >= 0 ? manager.Get() : nullptr;
}

inline QPoint centreOf(CZentrelView &view, CPosition *position)
{
    CZTGroupBox *box = CControllerChart::FindBox(&view, position);
    if (!box)
        return {-1, -1};
    IZTEditView &edit = view;
    const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
    return {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
}

inline bool dropInto(CZentrelView &view, const QMimeData *data, const QPoint &point,
              Qt::KeyboardModifiers held = {})
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    return enter.isAccepted() && drop.isAccepted();
}

inline void choose(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    box->setFocus();
    for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), target);
}

class SearchPanelProgram : public CProgramFrameFixture
{
protected:
    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    void Undo()
    {
        ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
        QCoreApplication::processEvents();
    }
    /// The palette docked by its command, defined by a click on its link.
    CSearchPanel *SearchPanel()
    {
        if (!Main()->SendCommand(nmCommand::kPanelSearch))
            return nullptr;
        QCoreApplication::processEvents();
        CZTPalette *palette = Main()->GetPanel(CSearchFrameWnd::kPaletteId);
        auto *frame = palette ? dynamic_cast<CSearchFrameWnd *>(palette->GetPaletteWnd()) : nullptr;
        CSearchPanel *panel = frame ? frame->Panel() : nullptr;
        if (!panel || !panel->isVisible() || panel->isPanelCreated() ||
            !panel->DefineLink()->isVisible()) {
            ADD_FAILURE() << "the palette shows no link to define the search: " << (palette != nullptr)
                          << (frame != nullptr) << (panel != nullptr)
                          << (panel && panel->isVisible()) << (panel && panel->isPanelCreated())
                          << (panel && panel->getXProject() != nullptr);
            return nullptr;
        }
        QTest::mouseClick(panel->DefineLink(), Qt::LeftButton);
        QCoreApplication::processEvents();
        return panel->isPanelCreated() ? panel : nullptr;
    }
    /// A row of the standard criterion as a user sets it, and the Search button.
    static void Criterion(CSearchPanel &panel, const QString &field, const QString &comparison,
                          const QString &contents)
    {
        CExpressionCtrl *editor = panel.CurrentEditor();
        ASSERT_NE(editor, nullptr);
        choose(editor->fieldBox(0), field);
        choose(editor->comparisonBox(0), comparison);
        editor->contentsBox(0)->lineEdit()->selectAll();
        QTest::keyClick(editor->contentsBox(0)->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(editor->contentsBox(0)->lineEdit(), contents);
    }
    static void PressSearch(CSearchPanel &panel)
    {
        QTest::mouseClick(panel.SearchBtn(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    /// Presses the left (select) or right (state) icon of a row header.
    static void PressIcon(CSearchGrid &grid, int row, bool state)
    {
        QHeaderView *rows = grid.verticalHeader();
        const QPoint at(state ? CSearchGrid::kIconColumnWidth + 8 : 8,
                        rows->sectionViewportPosition(row) + rows->sectionSize(row) / 2);
        QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    /// The people of the chart whose department is `department`.
    std::set<XChPerson *> PeopleOf(CZTView &view, const QString &department)
    {
        std::set<XChPerson *> people;
        const int field = fieldNamed(document->GetModel().GetProject(), QStringLiteral("Department"));
        for (CPosition *box : boxesWithPersons(view))
            if (valueOf(personOf(box), field) == department)
                people.insert(personOf(box));
        return people;
    }
    static std::set<XChPerson *> Listed(const CSearchPanel &panel)
    {
        std::set<XChPerson *> listed;
        for (const XPtr<XObj> &result : panel.Results())
            listed.insert(CSearchPanel::PersonOfResult(result.Get()));
        return listed;
    }
};

} // namespace kvx::test::SearchPanelProgramTest
