#pragma once
// CSelectEditCommands: the select tool's clipboard and deletion commands over a chart view and
// its selection: whether the selection can be copied, cut or deleted; the copy (a scratch
// chart of the selection on the clipboard, marked as copied or cut from this chart, or the
// text of a lone comment or line label); the cut; and the deletion of the selected objects
// with what goes with their boxes, the persons of the deleted boxes taken along only when the
// deletion came from the keyboard with Ctrl held (and only those no remaining box shows).
//
// It keeps nothing between commands but the cut in progress; made for one command over the
// view and the model (or a controller's), it needs neither the tool nor the window.

#include <QtCore/Qt>

namespace kvx {

class CZentrelViewBase;
class CZTBox;
class CZTController;
class CZTModel;
class CZTSelection;
class CTessarin;

class CSelectEditCommands
{
public:
    /// What a copy did.
    enum class ECopyResult {
        Nothing,  ///< not allowed, or nothing to copy: the clipboard as it was
        Text,     ///< the text of a lone comment or line label
        Chart,    ///< the scratch chart of the selection with its picture and text
        Failed,   ///< the copy could not be made: the clipboard as it was, the user told
    };

    CSelectEditCommands(CZentrelViewBase *view, CZTModel *model);
    /// Over the controller's view and model.
    explicit CSelectEditCommands(CZTController &controller);

    // ---- the queries ----
    /// A selection shown, not empty, with an element other than a connector segment or an
    /// auxiliary line.
    bool CanCopy() const;
    /// The chart editable, the selection shown and not empty, with an element that is no
    /// connector segment and is no box or a box that may be deleted.
    bool CanDelete() const;
    /// CanCopy and CanDelete, and something besides comments and line labels selected.
    bool CanCut() const;
    /// Whether `box` may be deleted: it has a position and, in branch mode, its position
    /// (a record row's: its head box's) is not the branch's root.
    bool IsBoxDeletable(CZTBox *box) const;

    // ---- the commands ----
    /// The copy (see ECopyResult); `forCut` marks the copy as cut from this chart.
    ECopyResult Copy(bool forCut);
    /// The copy marked as cut, then the deletion (comments stay). False when not allowed or
    /// when the copy failed (nothing deleted then).
    bool Cut();
    /// Deletes the selected objects as one step "Delete object(s)"; `fromKeyboard` with Ctrl
    /// in `held` deletes the persons of the deleted boxes too, in the same step. False when not
    /// allowed or when the model refused.
    bool Delete(bool fromKeyboard, Qt::KeyboardModifiers held);
    /// As Delete with the keys held now.
    bool Delete(bool fromKeyboard);
    /// A lone comment or line label (and no cut): its text on the clipboard; true when the
    /// selection was of that kind, whether or not the text was empty.
    bool CopySelectionText();

private:
    CZTSelection *Selection() const;
    CTessarin *Chart() const;
    bool IsChartEditable() const;
    /// The view's selection holds only comments and line labels, at least one.
    bool HoldsOnlyTexts() const;

    CZentrelViewBase *m_pView;
    CZTModel *m_pModel;
    bool m_cutInProgress = false;
};

} // namespace kvx
