#pragma once
// CDialogBasedProp: the base of the small modal dialogs that edit one property of a property
// list (CStdPropList) instead of a tabbed format sheet. The dialog edits a working copy; on OK,
// when something was changed and the dialog wrote its choices into the property, the list is
// applied through its event sink with the dialog's apply mode (0 the selection, 1 the active
// sub-chart, 3 the entire chart): the sink makes the change one named step. Cancel, or OK
// without a change, applies nothing.

#include "Panovex/Dialogs/ZTDialog.h"

namespace kvx {

class CStdPropList;
class XProperty;

class CDialogBasedProp : public CZTDialog
{
public:
    enum EApplyMode : int { amSelection = 0, amActiveSubChart = 1, amEntireChart = 3 };
    /// The help ids: the spacing dialog's, the others'.
    static constexpr int kAltHelpId = 199;
    static constexpr int kHelpId = 5;

    CDialogBasedProp(unsigned templateId, QWidget *parent);
    ~CDialogBasedProp() override;

    /// Writes the dialog's choices into the edited property; false when nothing was written.
    virtual bool SaveToProperty() = 0;
    /// The property the dialog edits; none when it was given one of another kind.
    virtual XProperty *GetProperty() const = 0;
    /// Whether the dialog takes the other help id.
    virtual bool UseAltHelpId() const { return false; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }
    /// Hands the list to its event sink with the apply mode; false without a list or sink, or
    /// when the sink took nothing.
    bool Apply();

    void SetPropList(CStdPropList *list) { m_pPropList = list; }
    CStdPropList *GetPropList() const { return m_pPropList; }
    int GetApplyMode() const { return m_applyMode; }
    QWidget *ParentWindow() const { return m_pParent; }

    int GetHelpID() const override;
    /// OK: when modified and written, the list is applied; the dialog closes either way.
    void accept() override;

protected:
    void SetApplyMode(int mode) { m_applyMode = mode; }

private:
    int m_applyMode = amSelection;
    bool m_bModified = false;
    QWidget *m_pParent = nullptr;
    CStdPropList *m_pPropList = nullptr;
};

} // namespace kvx
