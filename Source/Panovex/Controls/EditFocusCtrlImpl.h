#pragma once
// A focus control over an edit widget (a QLineEdit or a QTextEdit): copy, cut and delete
// apply when the edit has a non-empty selection, paste always; the commands go to the edit.
// Widgets that hold an edit derive from it and name their edit with `SetEditWnd`.

#include "Panovex/Controls/FocusCtrl.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace kvx::FocusCtrl {

class CEditFocusCtrlImpl : public IFocusCtrl
{
public:
    /// The edit commands `DoWMCommand` carries out.
    enum class EditCommand { Copy, Paste, Cut, Clear };

    CEditFocusCtrlImpl(const CEditFocusCtrlImpl &) = default;
    CEditFocusCtrlImpl &operator=(const CEditFocusCtrlImpl &) = default;

    QWidget *getHWND() const override { return m_editWnd; }
    bool IsCopyEnabled() const override { return IsSelection(); }
    bool IsPasteEnabled() const override { return true; }
    bool IsCutEnabled() const override { return IsSelection(); }
    bool IsDelEnabled() const override { return IsSelection(); }
    void Copy() override { DoWMCommand(EditCommand::Copy); }
    void Paste() override { DoWMCommand(EditCommand::Paste); }
    void Cut() override { DoWMCommand(EditCommand::Cut); }
    void Delete() override { DoWMCommand(EditCommand::Clear); }

protected:
    CEditFocusCtrlImpl() = default;

    /// The edit the control stands for (a QLineEdit or a QTextEdit; another widget takes no
    /// command and has no selection).
    void SetEditWnd(QWidget *edit) { m_editWnd = edit; }
    /// Whether the edit's selection is not empty; false without an edit.
    bool IsSelection() const;
    /// Carries the command out on the edit; nothing without one.
    void DoWMCommand(EditCommand command);

private:
    QPointer<QWidget> m_editWnd;
};

} // namespace kvx::FocusCtrl
