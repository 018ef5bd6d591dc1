#include "ZentrelClient/View/ZentrelViewEditCommands.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/NewPositionController.h"
#include "ZentrelClient/Clipboard/BoxClipboard.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/ObjectPaste.h"
#include "ZentrelClient/Clipboard/PersonPaste.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/View/SelectTextObjects.h"
#include "ZentrelClient/Controllers/UndoSteps.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ChartWindowTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QAction>

#include <utility>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

/// "&Undo %s" (or the redo text) with `name`.
QString editCommandsStepText(bool undo, const QString &name)
{
    QString text = chartWindowText(undo ? nmChartWindowText::kUndoStep
                                        : nmChartWindowText::kRedoStep);
    return text.replace(QStringLiteral("%s"), name);
}

} // namespace

CZentrelViewEditCommands::CZentrelViewEditCommands(CZentrelView &view)
    : m_view(view)
{
    Register();
}

CZTController *CZentrelViewEditCommands::Controller() const
{
    CZTController *controller =
        m_view.GetTessarin() ? m_view.Viewport().GetController() : nullptr;
    // The select tool's edit commands are the view's rules over its selection.
    return controller && controller->GetType() != CT_SELECT ? controller : nullptr;
}

bool CZentrelViewEditCommands::CopiesBoxes() const
{
    const int tool = m_view.GetTessarin() ? m_view.GetCurrentTool() : -1;
    return tool == CT_SELECT || tool == CT_MRB_CHILD_BOX;
}

bool CZentrelViewEditCommands::SelectsObjects() const
{
    return m_view.GetTessarin() && m_view.GetCurrentTool() == CT_SELECT;
}

bool CZentrelViewEditCommands::EditsInPlace() const
{
    const int tool = m_view.GetCurrentTool();
    return Controller() && (tool == CT_TEXT_EDIT || tool == CT_COMMENT);
}

QString CZentrelViewEditCommands::AcceleratorPart(unsigned id) const
{
    auto *app = dynamic_cast<CZentrelBaseApp *>(CChartAppImpl::CurrentApp());
    auto *frame = app ? dynamic_cast<CMainFrameBase *>(app->GetMainWnd()) : nullptr;
    QAction *action = frame ? frame->Commands().FindAction(id) : nullptr;
    if (!action)
        return {};
    // The text the item shows now carries its accelerator after a tab once it was set here.
    const QString shown = action->text();
    if (const qsizetype tab = shown.indexOf(QLatin1Char('\t')); tab >= 0)
        return shown.mid(tab);
    if (!action->shortcut().isEmpty())
        return QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    return {};
}

void CZentrelViewEditCommands::UpdateUndo(CCmdUIState &state, bool undo) const
{
    CZTModel *model = m_view.GetModel();
    CZTController *controller = Controller();
    QString text = editCommandsStepText(undo, QString());
    bool enabled = false;
    if (EditsInPlace() && (undo ? controller->CanUndo() : controller->CanRedo())) {
        enabled = true; // the editor's own step: the text stays without a name
    } else if (model) {
        // An editor that has nothing to take back ends the editing and the model's step goes.
        enabled = CUndoSteps::HasStep(model, undo);
        if (enabled) {
            const QString name = CUndoSteps::NewestName(model, undo);
            if (!name.isEmpty())
                text = editCommandsStepText(undo, name);
        }
    }
    state.SetText(text + AcceleratorPart(state.m_nID));
    state.Enable(enabled);
}

void CZentrelViewEditCommands::RunUndo(bool undo)
{
    CZTModel *model = m_view.GetModel();
    if (CZTController *controller = Controller(); controller && EditsInPlace()) {
        if (undo ? controller->CanUndo() : controller->CanRedo()) {
            undo ? controller->Undo() : controller->Redo();
            return;
        }
        if (!model)
            return;
        // The editing ends at once, so that the model's step is not taken under the editor.
        m_view.SendToolSwitch(CT_SELECT, 0);
        if (EditsInPlace())
            return; // the editor kept its text (a value it refuses): nothing is taken back
    }
    if (!model || !CUndoSteps::HasStep(model, undo))
        return;
    m_view.ChooseTool(CT_SELECT);
    if (CZTController *controller = Controller())
        undo ? controller->Undo() : controller->Redo();
    else
        undo ? model->Undo() : model->Redo();
}

CZTGroupBox *CZentrelViewEditCommands::HotBox() const
{
    CZTSelection *selection = m_view.GetSelection();
    if (!selection || !selection->IsShowSelection())
        return nullptr;
    const auto asBox = [](CZTElement *element) {
        return element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                       : nullptr;
    };
    if (CZTGroupBox *active = asBox(selection->GetActiveElement()))
        return active;
    CZTGroupBox *only = nullptr;
    for (CZTElement *element : selection->GetSelectionList()) {
        if (CZTGroupBox *box = asBox(element)) {
            if (only)
                return nullptr; // more than one box
            only = box;
        }
    }
    return only;
}

int CZentrelViewEditCommands::AddAtHotBox(int type)
{
    CZTGroupBox *hot = HotBox();
    if (!hot || !hot->GetXPosition())
        return 0;
    if (m_view.GetCurrentTool() != CT_SELECT)
        return m_view.GetCurrentTool();
    if (m_view.Viewport().IsChartReadOnly() ||
        (m_view.GetMasterPageMode() && isPositionTool(type)))
        return 0;
    XChPosition *position = hot->GetXPosition();
    m_view.SendToolSwitch(type, 0);
    auto *tool = dynamic_cast<CNewPositionController *>(m_view.Viewport().GetController());
    if (!tool || tool->GetType() != type)
        return 0;
    const int added = tool->AddTo(position);
    // An insertion at the hot box runs once: the select tool comes back.
    m_view.SendToolSwitch(CT_SELECT, 0);
    return added;
}

bool CZentrelViewEditCommands::CanInsertField(int field) const
{
    CZTController *controller = Controller();
    if (!controller || m_view.GetCurrentTool() != CT_TEXT_EDIT ||
        !controller->CanInsertTag(field))
        return false;
    // A field without a value for the sub-chart shown (an e-mail nobody gave, the path of a
    // chart never saved) would insert nothing the user sees.
    QString value;
    GetTagValue(EAutoTextTag(field), value, 0, m_view.GetXSubChart());
    return !value.isEmpty();
}

void CZentrelViewEditCommands::Register()
{
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    // With a controller its own; with the select tool (no controller) the select tool's
    // clipboard and deletion commands over the view's selection.
    struct SClipboard
    {
        unsigned id;
        bool (CZTController::*can)();
        void (*run)(CZTController &);
        bool (*canSelect)(const CSelectEditCommands &);
        void (*runSelect)(CSelectEditCommands &);
    };
    const SClipboard clipboard[] = {
        {nmCommand::kEditCut, &CZTController::CanCut, [](CZTController &c) { c.Cut(); },
         [](const CSelectEditCommands &e) { return e.CanCut(); },
         [](CSelectEditCommands &e) { e.Cut(); }},
        {nmCommand::kEditCopy, &CZTController::CanCopy, [](CZTController &c) { c.Copy(false); },
         [](const CSelectEditCommands &e) { return e.CanCopy(); },
         [](CSelectEditCommands &e) { e.Copy(false); }},
        {nmCommand::kEditPaste, &CZTController::CanPaste, [](CZTController &c) { c.Paste(); },
         [](const CSelectEditCommands &) { return false; }, [](CSelectEditCommands &) {}},
        {nmCommand::kEditClear, &CZTController::CanDelete,
         [](CZTController &c) { c.Delete(true); },
         [](const CSelectEditCommands &e) { return e.CanDelete(); },
         [](CSelectEditCommands &e) { e.Delete(false, Qt::NoModifier); }},
    };
    for (const SClipboard &command : clipboard) {
        table.Register(
            command.id,
            [this, command](unsigned) {
                if (CZTController *controller = Controller()) {
                    command.run(*controller);
                } else if (m_view.GetTessarin() && m_view.GetCurrentTool() == CT_SELECT) {
                    if (command.id == nmCommand::kEditPaste) {
                        // A box's look or contents, else a person onto the active box,
                        // else a chart, else text or a picture.
                        CBoxClipboard boxes(&m_view, m_view.GetModel());
                        CPersonPaste person(&m_view, m_view.GetModel());
                        CChartPaste chart(&m_view, m_view.GetModel());
                        if (boxes.CanPaste())
                            boxes.Paste();
                        else if (XChPosition *target = person.ActiveBox();
                                 person.CanPaste(target)) {
                            // The box that took the person stays the active one.
                            if (CPersonPaste::Pasted(person.Paste(target)))
                                if (CZTGroupBox *box = CControllerChart::FindBox(&m_view, target))
                                    m_view.SetActiveElement(box, true, true, true, true);
                        }
                        else if (chart.CanPaste())
                            chart.Paste();
                        else
                            CObjectPaste(&m_view, m_view.GetModel()).Paste();
                        return;
                    }
                    CSelectEditCommands select(&m_view, m_view.GetModel());
                    command.runSelect(select);
                }
            },
            [this, command](CCmdUIState &state) {
                if (CZTController *controller = Controller()) {
                    state.Enable((controller->*command.can)());
                    return;
                }
                if (command.id == nmCommand::kEditPaste) {
                    state.Enable(m_view.GetCurrentTool() == CT_SELECT &&
                                 (CBoxClipboard(&m_view, m_view.GetModel()).CanPaste() ||
                                  CPersonPaste(&m_view, m_view.GetModel())
                                      .CanPaste(CPersonPaste(&m_view, m_view.GetModel())
                                                    .ActiveBox()) ||
                                  CChartPaste(&m_view, m_view.GetModel()).CanPaste() ||
                                  CObjectPaste(&m_view, m_view.GetModel()).CanPaste()));
                    return;
                }
                state.Enable(m_view.GetTessarin() && m_view.GetCurrentTool() == CT_SELECT &&
                             command.canSelect(CSelectEditCommands(&m_view, m_view.GetModel())));
            });
    }
    // Copy Format and Copy Contents: the hot box's look or values, with the select tool (or
    // the tool of a multiple-record box's rows) current.
    for (const auto &[id, kind] : {std::pair{nmCommand::kCopyFormat, CBoxClipboard::EKind::Format},
                                   std::pair{nmCommand::kCopyContents,
                                             CBoxClipboard::EKind::Contents}})
        table.Register(
            id,
            [this, kind = kind](unsigned) {
                if (CopiesBoxes())
                    CBoxClipboard(&m_view, m_view.GetModel()).Copy(kind);
            },
            [this](CCmdUIState &state) {
                state.Enable(CopiesBoxes() &&
                             CBoxClipboard(&m_view, m_view.GetModel()).CanCopy());
            });
    for (const unsigned id : {nmCommand::kEditUndo, nmCommand::kQuickUndo})
        table.Register(
            id, [this](unsigned) { RunUndo(true); },
            [this](CCmdUIState &state) { UpdateUndo(state, true); });
    for (const unsigned id : {nmCommand::kEditRedo, nmCommand::kQuickRedo})
        table.Register(
            id, [this](unsigned) { RunUndo(false); },
            [this](CCmdUIState &state) { UpdateUndo(state, false); });
    // The header and footer fields: into the text being edited; with the select tool a new
    // free text of the field.
    table.RegisterRange(
        nmCommand::kAutoTextPage, nmCommand::kAutoTextSubChartNumber,
        [this](unsigned id) {
            const int field = int(id - nmCommand::kAutoTextPage);
            if (CanInsertField(field))
                Controller()->InsertTag(field);
            else if (SelectsObjects())
                CSelectTextObjects(m_view).InsertAutoText(field);
        },
        [this](CCmdUIState &state) {
            const int field = int(state.m_nID - nmCommand::kAutoTextPage);
            state.Enable(CanInsertField(field) ||
                         (SelectsObjects() && CSelectTextObjects(m_view).CanInsertAutoText(field)));
        });
    table.Register(
        nmCommand::kSelectAll,
        [this](unsigned) {
            if (CZTController *controller = Controller())
                controller->SelectAll();
            else if (m_view.GetTessarin() && m_view.GetCurrentTool() == CT_SELECT)
                m_view.OnSelect(CZTSelection::selAll);
        },
        [this](CCmdUIState &state) {
            CZTController *controller = Controller();
            state.Enable(controller ? controller->CanSelectAll()
                                    : m_view.GetTessarin() != nullptr);
        });
}

int CZentrelView::AddSubordinateAtHotBox()
{
    return m_pEditCommands->AddAtHotBox(CT_NEW_SUBORDINATE);
}

int CZentrelView::AddManagerAtHotBox()
{
    return m_pEditCommands->AddAtHotBox(CT_NEW_MANAGER);
}

int CZentrelView::AddAssistantAtHotBox()
{
    return m_pEditCommands->AddAtHotBox(CT_NEW_ASSISTANT);
}

int CZentrelView::AddRightCoWorkerAtHotBox()
{
    return m_pEditCommands->AddAtHotBox(CT_NEW_RIGHT_PEER);
}

int CZentrelView::AddLeftCoWorkerAtHotBox()
{
    return m_pEditCommands->AddAtHotBox(CT_NEW_LEFT_PEER);
}

void CZentrelView::OnVkDelete(unsigned)
{
    if (!GetTessarin())
        return;
    if (CZTController *controller = m_viewport.GetController()) {
        if (controller->CanDelete())
            controller->Delete(true);
        return;
    }
    // The select tool's: from the keyboard, with Ctrl held the persons go along.
    if (GetCurrentTool() == CT_SELECT)
        CSelectEditCommands(this, m_pModel).Delete(true);
}

} // namespace kvx
