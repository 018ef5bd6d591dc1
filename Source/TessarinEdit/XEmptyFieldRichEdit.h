#pragma once

// CXEmptyFieldRichEdit: the inert placeholder the view's field editor shows while the edited
// field is empty. It takes no typing, clicks, context menu or drops of its own: a right click
// asks the editor for its context menu, a double click goes to the editor's companion, and
// its size requests reach the editor only while the editor is in empty mode.

#include "TessarinEdit/AuxRichEditWnd.h"

namespace kvx {

class IZTEditCompanion;
class IZTRichEditorCalls;

class CXEmptyFieldRichEdit : public CAuxRichEditWnd
{
public:
    explicit CXEmptyFieldRichEdit(IZTRichEditorCalls *editor, QWidget *parent = nullptr);
    ~CXEmptyFieldRichEdit() override;

    /// The editor's companion, which gets the double clicks (null: none).
    void SetCompanion(IZTEditCompanion *companion) { m_companion = companion; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void OnRequestResize(const QRect &requested) override;

private:
    IZTRichEditorCalls *m_editor;
    IZTEditCompanion *m_companion = nullptr;
};

} // namespace kvx
