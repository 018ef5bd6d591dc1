// The user's actions on a chart document as the program shows it (a chart file opened into a
// document, a child frame whose pages are the program's chart views, offscreen), whose boxes
// show their fields: a collapse symbol clicked, a branch style set, a box brought into sight
// below collapsed boxes, a comment edited in place, the chart tabs' row widened. Each is one
// named step of the document (the tab row's width none: it is kept out of the undo history),
// leaves the document modified, is told to the observers once, goes back and forth with undo
// and redo, and has closing ask to save.

#include "ModelTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Undo/Doing.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/tests/BoxContentLayouts.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/XRichEdit.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/tests/ChartFrameTestSupport.h"
#include "ZentrelClient/tests/StaffLabelLayout.h"

#include <QtCore/QFileInfo>
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::EditSessionTest {

using zt::platform::IDNO;

/// The branch style SetBranchStyle leaves as it is.
constexpr int kUnchangedBranchStyle = 256;

/// The names of the undo entries, newest first.
std::vector<QString> undoNames(XProject *project)
{
    std::vector<QString> names;
    XPtr<XIterator> steps;
    auto *chart = dynamic_cast<XChProject *>(project);
    if (!chart || !chart->GetUndoSteps(&steps) || !steps)
        return names;
    XPtr<XObj> step;
    while (steps->Next(step)) {
        auto *doing = dynamic_cast<XChDoing *>(step.Get());
        names.push_back(doing && doing->GetName() ? QString::fromUtf16(doing->GetName())
                                                  : QString());
    }
    return names;
}

/// Types `text` into `widget` as the keyboard does, a key press and release a character.
void typeInto(QWidget &widget, const QString &text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&widget, &release);
    }
}

long redoCount(XProject *project)
{
    XPtr<XIterator> steps;
    auto *chart = dynamic_cast<XChProject *>(project);
    return chart && chart->GetRedoSteps(&steps) && steps ? steps->Count() : 0;
}

/// A chart file of `boxes` boxes, each showing a label and its surname, the top box carrying a
/// comment; false when it could not be written.
bool writeChart(CChartFrameTestHost &host, const QString &path, int boxes)
{
    XPtr<CProject> project = CProject::MakeProject(&host);
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetShape(COrgGenerator::EShape::PlainTree);
        if (generator.Build() == COrgGenerator::EBuild::Built) {
            written = ShowStaffOverSurname(*project, generator);
            auto *page = dynamic_cast<CChart *>(generator.Charts().front());
            XPtr<CDrawing> note;
            CChart::NewDrawing request;
            request.out = &note;
            request.binding = generator.Boxes().front();
            written = written && page && page->AddDrawing(request) >= 0 && note;
            if (written) {
                CDoingScope step(project.Get());
                const std::int16_t type = CDrawing::typeComment;
                note->SetFieldValue(CDrawing::tagType, &type, 0);
                note->SetRect(CDRect(0, 0, 2, 1.5));
                XVariant text;
                text.SetText(QStringLiteral("Hiring"));
                note->SetValue(text);
            }
            written = written &&
                      XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                       path.toStdWString().c_str(), ftCurrentChart, false) == 0;
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

/// The owner of an in-place editor as the program's edit controller is: it writes the edit's
/// changes as the chart model's commands and ends the edit as the controller does.
class CModelEditOwner final : public ITextObjectChangesController
{
public:
    explicit CModelEditOwner(CZTModel &model)
        : m_model(model)
    {}
    void NotifySelectionChanged() override {}
    bool ApplyProperty(XProperty *property, XObj *object) override
    {
        const XCommand command = XCommand::ForValue(object, property);
        return m_model.ExecuteCommand(CZTCommand(&command, nullptr, 0)) == 0;
    }
    bool ApplyValue(XVariant &value, XObj *object) override
    {
        return m_model.ExecuteCommand(CZTCommand(&value, object, nullptr, 0)) == 0;
    }
    void EditNextItem(bool) override {}
    void EditPreviousItem() override {}
    void ShowEditorMenu() override {}
    bool RunLinkDialog(QString &, QString &, bool) override { return false; }
    void ApplyLink(XChField *, const wchar_t *, const wchar_t *) override {}
    void CloseEditor(CZTEditor *) override {}
    void CopyText(const QString &) override {}
    bool GetClipboardText(QString &) override { return false; }

    /// Ends the edit: the editor hidden, the view's edit element cleared, its text written.
    bool End(std::unique_ptr<CZTEditor> editor, CZTView &view)
    {
        editor->HideEditor();
        editor->SetEditMode(false);
        view.SetEditElem(nullptr);
        return editor->Update();
    }

private:
    CZTModel &m_model;
};

/// A chart document as the program shows it: the chart file opened into a document, shown in
/// a child frame whose active page is the program's chart view; an observer of the
/// application's steps.
struct SShownDocument
{
    SShownDocument()
    {
        factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
        path = folder.filePath(QStringLiteral("organisation.ztx"));
        if (!folder.isValid() || !writeChart(host, path, 20))
            return;
        document = std::make_unique<CZentrelDoc>(&host);
        if (!document->OnOpenDocument(path.toStdWString().c_str()))
            return;
        frame = std::make_unique<CChildFrame>(document.get());
        frame->SetChartModel(&document->GetModel());
        document->AddFrame(frame.get());
        frame->resize(900, 700);
        frame->show();
        document->RebuildFrameTabs(frame.get());
        frame->ActivateCurrentTab();
        view = frame->GetActiveView();
        project = document->GetProject();
        listener = std::make_unique<CStepListener>(&host);
        shown = view && view->GetTessarin() && project;
    }
    ~SShownDocument()
    {
        listener.reset();
        if (document) {
            document->RemoveFrame(frame.get());
            frame.reset();
            document->OnCloseDocument();
        }
        // The process's in-place editors as they were: later tests of the process rely on it.
        if (!factoryBefore)
            CZTEditorFactory::Uninstall();
    }
    SShownDocument(const SShownDocument &) = delete;
    SShownDocument &operator=(const SShownDocument &) = delete;

    CZTModel &Model() { return document->GetModel(); }
    std::vector<CZTBox *> Boxes() const
    {
        CZTBoxList list;
        view->GetTessarin()->GetBoxList(&list, 0x1 | 0x2);
        return {list.begin(), list.end()};
    }
    /// The box the active view shows for `position`.
    CZTBox *BoxOf(XChPosition *position) const
    {
        CZTGroupBox *node = position ? view->GetTessarin()->Finder().FindBox(position, 7) : nullptr;
        return node ? node->AsBox() : nullptr;
    }
    /// A box below the top with subordinates whose collapse symbol the view shows, scrolled
    /// into the window; the symbol's client point in `at`.
    CZTBox *ManagerWithSymbol(QPoint &at) const
    {
        const CViewInfo unit(*view);
        for (CZTBox *box : Boxes()) {
            if (!box->HasChilds() || box->IsIntermediate() || !box->GetParentBox(true) ||
                !box->GetParentBox(true)->AsBox())
                continue;
            view->Scrolling().ScrollToBox(box, false, false);
            IZTEditView &edit = *view;
            const zt::platform::Rect symbol =
                edit.ABStoDP(box->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse));
            at = {int((symbol.left + symbol.right) / 2), int((symbol.top + symbol.bottom) / 2)};
            CDPoint point(at.x(), at.y());
            view->DPtoABS(point);
            CViewInfo info(*view);
            CHitTestInfo hit;
            view->GetTessarin()->HitTest(point, hit, &info, nullptr);
            if (view->viewport()->rect().contains(at) && hit.GetHitElement() == box &&
                hit.GetHitType() == htCollapse)
                return box;
        }
        return nullptr;
    }
    static int BranchStyleOf(XChPosition *position)
    {
        XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
        CDataUnknown *data = position ? position->AsDataUnknown() : nullptr;
        return data && data->GetProp(&layout, false) ? layout.m_branchStyle : -1;
    }
    /// The tab row's share the project keeps; -1 when it keeps none.
    double TabShare() const
    {
        XVariant value;
        CProjectServices *services = ProjectOf(static_cast<XObj *>(project));
        return services && services->Parameters().GetParamValue(
                               nmZTUI::View::CZTTabPageContainer::kTabWidthParameter, -1, value)
                   ? value.GetDouble()
                   : -1.0;
    }
    /// The steps of the document's project the observer heard.
    long HeardSteps() const
    {
        long count = 0;
        for (const CStepListener::Heard &heard : listener->heard)
            count += heard.project == project ? 1 : 0;
        return count;
    }

    bool factoryBefore = false;
    QTemporaryDir folder;
    QString path;
    CChartFrameTestHost host;
    std::unique_ptr<CZentrelDoc> document;
    std::unique_ptr<CChildFrame> frame;
    CZTView *view = nullptr;
    XProject *project = nullptr;
    std::unique_ptr<CStepListener> listener;
    bool shown = false;
};

TEST(EditSession, TheChartsBoxesShowTheirFields)
{
    SShownDocument doc;
    ASSERT_TRUE(doc.shown);
    int withFields = 0;
    for (CZTBox *box : doc.Boxes())
        if (CZTBoxLayoutInfo *layout = box->GetBoxLayoutInfo())
            for (CZTBoxElement *element : layout->GetElementList())
                withFields += element->GetType() == zteField ? 1 : 0;
    EXPECT_EQ(withFields, 20) << "each box shows its surname";
    EXPECT_FALSE(doc.document->IsModified());
}

TEST(EditSession, EachUserActionIsOneNamedStepThatModifiesTheDocumentAndIsToldOnce)
{
    struct Action
    {
        const char *what;
        /// Makes the situation the action starts from (may write steps of its own).
        std::function<void(SShownDocument &)> prepare;
        /// The user's action; false when it could not be made.
        std::function<bool(SShownDocument &)> act;
        /// Whether what the action changed shows now.
        std::function<bool(SShownDocument &)> done;
        /// The name of its undo step; empty: kept out of the undo history.
        QString step;
    };
    QPoint at;
    XPtr<XChPosition> target;
    XPtr<XChPosition> above[2];
    CDrawing *note = nullptr;
    const Action actions[] = {
        {"a collapse symbol clicked",
         [&](SShownDocument &d) {
             CZTBox *box = d.ManagerWithSymbol(at);
             target = box ? box->GetRecord() : nullptr;
         },
         [&](SShownDocument &d) {
             return target && d.view->DoLButtonDown(0, {at.x(), at.y()}) == CZTView::ztaCollapsed;
         },
         [&](SShownDocument &d) {
             CZTBox *box = d.BoxOf(target.Get());
             return box && box->IsCollapsed();
         },
         QStringLiteral("Collapse")},
        {"a branch style set",
         [&](SShownDocument &d) {
             for (CZTBox *box : d.Boxes())
                 if (box->HasChilds() && d.BranchStyleOf(box->GetRecord()) != bsOneColumn) {
                     target = box->GetRecord();
                     break;
                 }
         },
         [&](SShownDocument &d) {
             CZTBox *box = d.BoxOf(target.Get());
             return box && box->SetBranchStyle(bsOneColumn, kUnchangedBranchStyle) == 0;
         },
         [&](SShownDocument &d) { return d.BranchStyleOf(target.Get()) == bsOneColumn; },
         QStringLiteral("Change branch style")},
        {"a box below two collapsed boxes shown",
         [&](SShownDocument &d) {
             for (CZTBox *box : d.Boxes()) {
                 CZTGroupBox *up = box->GetParentBox(true);
                 CZTGroupBox *top = up ? up->GetParentBox(true) : nullptr;
                 if (up && up->AsBox() && top && top->AsBox()) {
                     target = box->GetRecord();
                     above[0] = up->AsBox()->GetRecord();
                     above[1] = top->AsBox()->GetRecord();
                     break;
                 }
             }
             for (const XPtr<XChPosition> &position : above)
                 if (CZTBox *box = d.BoxOf(position.Get()))
                     box->SetCollapsed(true);
             d.view->Layout();
         },
         [&](SShownDocument &d) {
             CZTBox *box = d.BoxOf(target.Get());
             if (!box || box->IsVisible())
                 return false;
             d.view->SetBoxVisible(box);
             return true;
         },
         [&](SShownDocument &d) {
             CZTBox *box = d.BoxOf(target.Get());
             CZTBox *manager = d.BoxOf(above[0].Get());
             CZTBox *top = d.BoxOf(above[1].Get());
             return box && manager && top && !manager->IsCollapsed() && !top->IsCollapsed() &&
                    box->IsVisible();
         },
         QStringLiteral("Set box visible")},
        {"a box below two collapsed boxes selected from a list of positions",
         [&](SShownDocument &d) {
             for (CZTBox *box : d.Boxes()) {
                 CZTGroupBox *up = box->GetParentBox(true);
                 CZTGroupBox *top = up ? up->GetParentBox(true) : nullptr;
                 if (up && up->AsBox() && top && top->AsBox()) {
                     target = box->GetRecord();
                     above[0] = up->AsBox()->GetRecord();
                     above[1] = top->AsBox()->GetRecord();
                 }
             }
             for (const XPtr<XChPosition> &position : above)
                 if (CZTBox *box = d.BoxOf(position.Get()))
                     box->SetCollapsed(true);
             d.view->Layout();
         },
         [&](SShownDocument &d) {
             CZTBox *box = d.BoxOf(target.Get());
             if (!box || box->IsVisible())
                 return false;
             d.view->DoSelectPosition(target.Get(), true, false);
             box = d.BoxOf(target.Get());
             return box && d.view->GetSelection()->IsSelect(box);
         },
         [&](SShownDocument &d) {
             CZTBox *box = d.BoxOf(target.Get());
             return box && box->IsVisible();
         },
         QStringLiteral("Set box visible")},
        {"a comment edited in place",
         [&](SShownDocument &d) {
             const std::vector<CZTBox *> boxes = d.Boxes();
             CZTComment *comment = boxes.empty() ? nullptr : boxes.front()->GetComment();
             note = comment ? comment->GetXFreeObject() : nullptr;
         },
         [&](SShownDocument &d) {
             CZTComment *comment = d.Boxes().front()->GetComment();
             std::unique_ptr<CZTEditor> editor(comment ? comment->CreateEditor(d.view) : nullptr);
             if (!editor)
                 return false;
             CModelEditOwner owner(d.Model());
             editor->SetStartSelection(CZTEditor::smSelectAll, 0, 0);
             editor->SetChangesController(&owner);
             editor->SetZoomFactor(d.view->GetZoomLevel());
             auto *control = dynamic_cast<CXRichEdit *>(editor->CreateControlWindow(d.view, true));
             if (!control)
                 return false;
             control->setFocus();
             typeInto(*control, QStringLiteral("Moves in May"));
             return owner.End(std::move(editor), *d.view);
         },
         [&](SShownDocument &) {
             XVariant value;
             return note && note->GetValue(value) &&
                    value.GetText().contains(QStringLiteral("Moves in May")) &&
                    !note->GetCommentExtra().isEmpty();
         },
         QStringLiteral("Change text")},
        {"the chart tabs' row widened",
         [&](SShownDocument &d) {
             // A step undone waits to be redone: the width leaves it waiting.
             CZTBox *box = d.ManagerWithSymbol(at);
             if (box)
                 box->SetCollapsed(true);
             d.Model().Undo();
         },
         [&](SShownDocument &d) {
             nmZTUI::View::CScrollTab *row = d.frame->TabWnd()->GetTabRow();
             if (!row || row->width() <= 0)
                 return false;
             row->SetSpinDeltaPos(-40);
             return true;
         },
         [&](SShownDocument &d) {
             return std::abs(d.TabShare() - d.frame->TabWnd()->GetTabRow()->GetSpinPos()) < 1e-9;
         },
         QString()},
    };
    for (const Action &action : actions) {
        SCOPED_TRACE(action.what);
        SShownDocument doc;
        // What the rows hold of the document goes before the document does.
        const std::unique_ptr<void, std::function<void(void *)>> letGo(&doc, [&](void *) {
            target = nullptr;
            above[0] = above[1] = nullptr;
            note = nullptr;
        });
        ASSERT_TRUE(doc.shown);
        action.prepare(doc);
        // The user starts from a saved chart.
        doc.document->SetModifiedFlag(false);
        const std::vector<QString> before = undoNames(doc.project);
        const long redoBefore = redoCount(doc.project);
        doc.listener->heard.clear();

        ASSERT_TRUE(action.act(doc));
        EXPECT_TRUE(action.done(doc));
        std::vector<QString> after = undoNames(doc.project);
        if (action.step.isEmpty()) {
            EXPECT_EQ(after, before) << "kept out of the undo history";
            EXPECT_EQ(redoCount(doc.project), redoBefore);
        } else {
            EXPECT_EQ(after.size(), before.size() + 1) << "one step";
            EXPECT_EQ(after.empty() ? QString() : after.front(), action.step);
        }
        EXPECT_TRUE(doc.document->IsModified());
        EXPECT_EQ(doc.HeardSteps(), 1) << "the observers are told once";

        // Back and forth: undone the action is gone, redone it is back. The tab row's width
        // stays whatever the history does (the waiting step redone, then undone again).
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            if (!action.step.isEmpty()) {
                EXPECT_TRUE(doc.Model().Undo());
                EXPECT_FALSE(action.done(doc)) << "undone";
                EXPECT_TRUE(doc.Model().Redo());
                EXPECT_TRUE(action.done(doc)) << "redone";
            } else {
                EXPECT_TRUE(doc.Model().Redo());
                EXPECT_TRUE(action.done(doc));
                EXPECT_TRUE(doc.Model().Undo());
                EXPECT_TRUE(action.done(doc));
            }
        }

        // Closing asks whether to save the change.
        zt::test::RecordingPrompter prompter;
        prompter.Script({IDNO});
        EXPECT_TRUE(doc.document->SaveModified());
        const std::vector<zt::test::RecordingPrompter::Prompt> asked = prompter.Prompts();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(
            asked.front().text.startsWith(QStringLiteral("Do you want to save the changes to")))
            << asked.front().text.toStdString();
        EXPECT_TRUE(asked.front().text.contains(QFileInfo(doc.document->GetPathName()).fileName()))
            << asked.front().text.toStdString();
    }
}

} // namespace kvx::test::EditSessionTest
