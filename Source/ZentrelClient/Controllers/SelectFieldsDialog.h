#pragma once
// CSelectFieldsDialog: the user ticks which of the project's field definitions take part in
// an operation of the chart window (Select Fields). It works on two containers the caller
// owns: the edit copies of the field definitions and the ids ticked at the start. Definitions
// marked deleted are neither shown nor removed. On OK the id list holds the ids of the ticked
// definitions that are stored in the project (a new one, of a negative id, may be ticked but
// is never returned; ids of no listed definition are dropped) and the definitions not ticked
// are taken out of the list; Cancel changes neither.

#include "Sharvel/Dialogs/CheckListDialog.h"

#include <vector>

namespace kvx {

class CCmnFieldDef;
class CCmnFieldDefList;

class CSelectFieldsDialog : public CCheckListDialog
{
public:
    /// The dialog's help topic.
    static constexpr int kHelpId = 187;

    CSelectFieldsDialog(CCmnFieldDefList *fieldDefs, std::vector<long> *fieldIds,
                        QWidget *parent);
    ~CSelectFieldsDialog() override;

    int GetHelpID() const override { return kHelpId; }
    /// The definition the line `row` shows; none.
    CCmnFieldDef *DefinitionAt(int row) const;
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    CCmnFieldDefList *m_pFieldDefs;
    std::vector<long> *m_pFieldIds;
    std::vector<CCmnFieldDef *> m_lines;
};

} // namespace kvx
