#pragma once
// CDefineConstantDlg: the dialog "Define Constants", where the user lists, adds, renames,
// retypes, re-values and deletes the chart's named constants. It works on its table alone and
// reaches the model only through the owner's constants editor: OK checks every row, shows the
// first that fails on its cell and applies nothing until every row passes; then it applies
// every row and deletion as one undoable step.

#include "Panovex/Dialogs/ZTDialog.h"

class QPushButton;
class QTimer;

namespace kvx {

class CDefineConstantTbl;
class IConstantEdit;
class XProject;

class CDefineConstantDlg : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5418;
    static constexpr int kHelpId = 279;
    static constexpr unsigned kTableId = 5396;
    static constexpr unsigned kAddId = 5387;
    static constexpr unsigned kDeleteId = 5388;
    /// How often the table is repainted around midnight (the default date is today's).
    static constexpr int kTimerMs = 2000;

    /// `project` is the chart whose expressions a deletion checks (may be null: no check).
    CDefineConstantDlg(IConstantEdit *edit, QWidget *parent, XProject *project = nullptr);
    ~CDefineConstantDlg() override;

    int GetHelpID() const override { return kHelpId; }
    bool IsEditingEnabled() const;
    void updateBtnState();

    void OnBnClickedAdd();
    void OnBnClickedDelete();
    void OnOK();
    void OnTimer();

    CDefineConstantTbl *Table() const { return m_table; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *DeleteButton() const { return m_delete; }

protected:
    void OnInitDialog() override;
    void hideEvent(QHideEvent *event) override;

private:
    IConstantEdit *m_edit;
    CDefineConstantTbl *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace kvx
