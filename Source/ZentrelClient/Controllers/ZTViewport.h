#pragma once
// CZTViewport: the main chart window's viewport. It keeps the current tool's number, makes the
// tool's controller through the factory, switches tools (SetTool: a read-only chart turns
// every request but zoom rectangle and pan into the select tool unless forced; a type whose
// controller cannot be made, the text editor without a pending target among them, leaves the
// select tool), keeps the start of an in-place edit, and answers the window's questions about
// the current tool. The window (the main view) owns it for its life; the destructor detaches
// the current controller without telling it.

#include "Sharvel/View/MCVViewport.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Controllers/TextEditorInfo.h"

#include <QtCore/QPoint>

namespace kvx {

class CTessarin;
class CZentrelViewBase;
class CZTController;
class CZTElement;
class IControllerHost;

class CZTViewport : public nmMCV::CViewport
{
public:
    CZTViewport();
    ~CZTViewport() override;

    /// The window as the chart view; none for another window.
    CZentrelViewBase *GetView() const;
    /// The window's face for the controllers; none for another window.
    IControllerHost *GetHost() const;
    /// The view's chart; none without one.
    CTessarin *GetTessarin() const;
    /// The current controller as a CZTController; none.
    CZTController *GetController() const;
    /// The current controller's own type, else the stored one.
    int CurrentTool() const;
    /// The stored tool number.
    int StoredTool() const { return m_tool; }

    /// The base's activation; then the panels hear of the tool's selection. False when no
    /// controller was made.
    bool Activate() override;
    /// Detaches the current controller and makes the stored tool's.
    bool CreateController() override;
    /// The current controller, when there is one, finishes (told `next` with `notify`) and
    /// is let go; the property catalogue forgets it as its agent.
    void DetachController(bool notify, int next);
    /// Switches to `type` (see the class comment); with `restoreEditing` the new controller
    /// keeps the selection.
    void SetTool(int type, bool force, bool restoreEditing);
    /// Requests `type` from the window (queued with `post`, else at once) with `argument` as
    /// the switch's force; not forced, a request for the current tool does nothing. Answers
    /// the tool asked for, or 0 without a window or when it could not be queued.
    int RequestTool(int type, bool force, bool post, int argument);
    /// The edit start kept (a start without a size and with mode 0 takes mode 2), then the
    /// text-edit tool requested (the comment tool for a comment). Nothing without an element.
    void StartEditor(CZTElement *element, const int *size, int a, int b, int mode, bool force,
                     bool post, int argument);
    /// A position tool current is requested again with force; true then.
    bool RestartCreationTool();
    /// The controller sets the cursor for the mouse at `point`; false without one.
    bool OnSetCursor(QPoint point);
    /// Whether the view's chart or document refuses edits.
    bool IsChartReadOnly() const;

    CTextEditorInfo &EditorInfo() { return m_editorInfo; }

    // The current controller's answers; the defaults without one.
    bool CanCut() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanDelete() const;
    bool CanShowProperties() const;
    bool UsesTracker() const;
    bool IsRepeatable() const;
    bool ShowsCreateCount() const;
    int IncrementRepeatCount();
    int GetRepeatCount() const;

private:
    CTextEditorInfo m_editorInfo;
    int m_tool = CT_SELECT;
};

} // namespace kvx
