#pragma once
// The main program's editing controller, as the tests drive it on a live chart view: a
// double-click at a point of the view edits the element shown there (a box's field or label
// at the point, else the element itself); the element makes its editor, the controller sets
// its start character and selection, itself as owner, the view's zoom, creates its control
// window and focuses it. Tab, Return and the arrows at the text's edges end the edit and move
// to the next or previous field or label of the box; Escape ends it. Every end hides the
// editor, clears the element's and the view's edit element, runs the editor's Update inside
// one undo step and deletes the editor. The view's mouse handling makes the same call on a
// double-click: EditAt with the click's point in the view's client pixels.
//
// An owner call that ends the edit comes from inside the editor's own key handling, so the
// end runs once that handling returned (a queued call; the tests let events run).

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTElement.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace kvx::test {

class CEditingController final : public ITextObjectChangesController
{
public:
    CEditingController(CZTView &view, CProject &project)
        : m_view(view)
        , m_project(project)
    {}
    ~CEditingController() { End(false); }
    CEditingController(const CEditingController &) = delete;
    CEditingController &operator=(const CEditingController &) = delete;

    /// The element the view shows at `point` (client pixels): the field or label of a box
    /// under it, else the element hit; null over nothing.
    CZTElement *ElementAt(const QPoint &point)
    {
        CTessarin *chart = m_view.GetTessarin();
        if (!chart)
            return nullptr;
        CDPoint at(point.x(), point.y());
        m_view.DPtoABS(at);
        CHitTestInfo info;
        CHitTestFilter filter;
        if (!chart->HitTest(at, info, nullptr, &filter) || !info.GetHitElement())
            return nullptr;
        if (auto *detail = dynamic_cast<CBoxHitTestInfo *>(info.GetElHitTestInfo());
            detail && detail->m_element)
            return detail->m_element;
        return info.GetHitElement();
    }
    /// A double-click at `point`: the edit of the element there, the caret at the click; the
    /// control, or null when nothing there is edited in place.
    CXRichEdit *EditAt(const QPoint &point)
    {
        CZTElement *element = ElementAt(point);
        return element ? Start(*element, CZTEditor::smAtClick, point) : nullptr;
    }
    /// Starts editing `element` (ending any edit first); the control, or null.
    CXRichEdit *Start(CZTElement &element, int mode, const QPoint &click = {}, int character = 0)
    {
        End(true);
        m_editor.reset(element.CreateEditor(&m_view));
        if (!m_editor)
            return nullptr;
        m_editor->SetStartChar(character, 0);
        m_editor->SetStartSelection(mode, click.x(), click.y());
        m_editor->SetChangesController(this);
        m_editor->SetZoomFactor(m_view.GetZoomLevel());
        QWidget *control = m_editor->CreateControlWindow(&m_view, true);
        if (control)
            control->setFocus();
        return dynamic_cast<CXRichEdit *>(control);
    }
    /// Ends the edit; with `update`, its changes are written in one undo step. True when the
    /// editor wrote something.
    bool End(bool update = true)
    {
        if (!m_editor)
            return false;
        std::unique_ptr<CZTEditor> editor = std::move(m_editor);
        editor->HideEditor();
        editor->SetEditMode(false);
        m_view.SetEditElem(nullptr);
        bool wrote = false;
        if (update) {
            CDoingScope step(&m_project);
            wrote = editor->Update();
        }
        if (wrote)
            ++steps;
        return wrote;
    }

    CZTEditor *Editor() const { return m_editor.get(); }
    CXRichEdit *Control() const
    {
        return m_editor ? dynamic_cast<CXRichEdit *>(m_editor->GetControl()) : nullptr;
    }
    CZTElement *Edited() const { return m_editor ? m_editor->GetEditElement() : nullptr; }

    // ---- the owner of the editor ----
    void NotifySelectionChanged() override {}
    bool ApplyProperty(XProperty *property, XObj *object) override
    {
        written.push_back(int(property->GetPropId()));
        return m_project.ExecuteCommand(XCommand::ForValue(object, property)) == 0;
    }
    bool ApplyValue(XVariant &value, XObj *object) override
    {
        written.push_back(wroteValue);
        // A field's value lives in the value object of the box's person.
        if (auto *field = dynamic_cast<XChField *>(object)) {
            XPtr<XChPosition> box;
            auto *position =
                field->GetPosition(&box) ? dynamic_cast<CPosition *>(box.Get()) : nullptr;
            XPtr<XChPerson> person;
            if (!position || !position->Record()->GetPerson(&person) || !person)
                return false;
            XPtr<XObj> held;
            auto *own = dynamic_cast<CPerson *>(person.Get());
            if (!own || !own->GetFieldValue(field->GetId(), &held) || !held)
                return false;
            return m_project.ExecuteCommand(XCommand::ForVariant(held.Get(), value)) == 0;
        }
        return m_project.ExecuteCommand(XCommand::ForVariant(object, value)) == 0;
    }
    void EditNextItem(bool) override { later([this] { move(+1); }); }
    void EditPreviousItem() override { later([this] { move(-1); }); }
    void ShowEditorMenu() override {}
    bool RunLinkDialog(QString &, QString &, bool) override { return false; }
    void ApplyLink(XChField *, const wchar_t *, const wchar_t *) override {}
    void CloseEditor(CZTEditor *editor) override
    {
        if (editor == m_editor.get())
            later([this] { End(true); });
    }
    void CopyText(const QString &) override {}
    bool GetClipboardText(QString &) override { return false; }

    /// The undo steps the ends of edits wrote.
    int steps = 0;
    /// What reached the model through the controller, in order: the kind of each property
    /// applied, wroteValue for each value.
    static constexpr int wroteValue = -1;
    std::vector<int> written;

private:
    /// Runs `call` once the event that asked for it is handled.
    template <typename Call> void later(Call call) { QTimer::singleShot(0, &m_context, call); }
    /// Ends the edit and starts the box's next (+1) or previous (-1) field or label; at the
    /// first or last one the edit just ends.
    void move(int step)
    {
        CZTElement *edited = Edited();
        std::vector<CZTElement *> items;
        auto *label = dynamic_cast<CZTLabel *>(edited);
        if (CZTBoxLayoutInfo *layout = label ? label->GetBoxLayoutInfo() : nullptr)
            for (CZTBoxElement *element : layout->GetElementList())
                if (dynamic_cast<CZTLabel *>(element))
                    items.push_back(element);
        End(true);
        for (std::size_t at = 0; at < items.size(); ++at) {
            if (items[at] != edited)
                continue;
            const std::ptrdiff_t next = std::ptrdiff_t(at) + step;
            if (next >= 0 && next < std::ptrdiff_t(items.size()))
                Start(*items[std::size_t(next)], CZTEditor::smSelectAll);
            return;
        }
    }

    CZTView &m_view;
    CProject &m_project;
    std::unique_ptr<CZTEditor> m_editor;
    QObject m_context;
};

} // namespace kvx::test
