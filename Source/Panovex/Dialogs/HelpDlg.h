#pragma once
// CHelpDlg: the dialog base of the system. It gives context help by a numeric help id: F1
// pressed in the dialog or in any of its controls (caught before the control sees it) and the
// help button of the caption open the topic of the effective help id (GetHelpID, 2 when that
// answers -1) through DoCallHelp. A derived dialog registers the anchors of its controls in
// DoAnchors, which runs once when the dialog is first shown (OnInitDialog).
//
// The controls take the application's style as every Qt widget does, so there is no pass that
// re-skins them: SubclassExtControls and AddNotSubclassId exist for the dialogs and sheets
// that call them and change nothing.

#include "Panovex/Dialogs/AnchorLayout.h"

#include <QtWidgets/QDialog>

#include <vector>

namespace kvx {

class CHelpDlg : public QDialog
{
public:
    /// The help id that stands for "the help's own first topic" when no id is given.
    static constexpr int kDefaultHelpId = 2;

    explicit CHelpDlg(unsigned int templateId = 0, QWidget *parent = nullptr);
    ~CHelpDlg() override;

    unsigned int TemplateId() const { return m_templateId; }
    /// The dialog's help id: the innermost global guard's (-1 without one) unless overridden.
    virtual int GetHelpID() const;
    /// GetHelpID, or 2 when it answers -1.
    int EffectiveHelpId() const;
    /// Where a derived dialog adds its anchors; empty here.
    virtual void DoAnchors() {}

    /// Kept for callers of the re-skinning pass; the controls are already in style.
    static void SubclassExtControls(QWidget *parent, const std::vector<unsigned int> *excluded);
    /// The control ids kept out of the re-skinning pass (which changes nothing).
    const std::vector<unsigned int> &NotSubclassedIds() const { return m_notSubclassed; }

    const CAnchorLayout &Anchors() const { return m_anchors; }
    bool IsInitialised() const { return m_initialised; }
    void setVisible(bool visible) override;

protected:
    void AddNotSubclassId(unsigned int id);
    /// Makes the next show run OnInitDialog again, its anchors forgotten (a dialog whose
    /// window state ends when it closes).
    void ResetInitialisation();
    /// Anchors `control`'s corners by percentages of the client size's change.
    void AddAnchor(QWidget *control, QPointF topLeft, QPointF bottomRight);
    /// Runs once, just before the dialog first shows: the anchors, then what a derived
    /// dialog adds (it calls its base first).
    virtual void OnInitDialog();
    /// Opens the dialog's help topic.
    void CallHelp() const;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool IsOwnWidget(QObject *object) const;

    unsigned int m_templateId;
    std::vector<unsigned int> m_notSubclassed;
    CAnchorLayout m_anchors;
    bool m_initialised = false;
};

} // namespace kvx
