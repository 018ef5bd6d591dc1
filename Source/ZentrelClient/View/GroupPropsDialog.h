#pragma once
// CGroupPropsDialog: the group dialog of the chart window's Create Group command, over an edit
// copy of a group: its name, its condition as text (read over the project's fields; empty
// selects every box) and what happens to the boxes outside it (grayed or hidden, their
// contents hidden or not). OK writes the copy only when the name is not empty and no other
// group has it and the condition can be read; otherwise it says why and stays open.

#include "Panovex/Dialogs/ZTDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kvx {

class XGroup;
class XProject;

class CGroupPropsDialog final : public CZTDialog
{
public:
    CGroupPropsDialog(XProject *project, XGroup &group, QWidget *parent = nullptr);

    QLineEdit *NameEdit() const { return m_name; }
    QLineEdit *ConditionEdit() const { return m_condition; }
    /// 0 gray, 1 hide.
    QComboBox *OutsideChoice() const { return m_outside; }
    QCheckBox *HideContent() const { return m_hideContent; }

    void accept() override;

private:
    /// Whether a group of the project other than the copy's own has `name`.
    bool nameTaken(const QString &name) const;
    void refuse(const QString &text, QWidget *focus);

    XProject *m_project;
    XGroup &m_group;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_condition = nullptr;
    QComboBox *m_outside = nullptr;
    QCheckBox *m_hideContent = nullptr;
};

/// Makes this dialog the group dialog of the holders of group copies, unless a library has
/// registered one of its own.
void InstallGroupPropsDialogFace();

} // namespace kvx
