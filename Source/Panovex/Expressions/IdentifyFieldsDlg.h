#pragma once
// CIdentifyFieldsDlg: "Identify Fields", where the user maps the roles (Name, Job Title,
// Employee ID ...) to the chart's fields, each field to one role at most. It only reads the
// chart: OK leaves the chosen (role, field id) pairs in Result() for the caller to store with
// the chart; Cancel leaves nothing.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Expressions/IdentifyFields.h"

#include <map>
#include <vector>

namespace kvx {

class CIdentifyFieldsGrid;

class CIdentifyFieldsDlg : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 13254;
    static constexpr int kHelpId = 47;
    static constexpr unsigned kGridId = 13253;
    /// Item text to field id (" " -1, "{Unmapped}" -2).
    using CItemMap = std::map<QString, long>;

    CIdentifyFieldsDlg(XProject *project, QWidget *parent);
    ~CIdentifyFieldsDlg() override;

    int GetHelpID() const override { return kHelpId; }
    CIdentifyFieldsGrid *Grid() const { return m_grid; }
    const nmIdentifyFields::CRolePairs &Result() const { return m_result; }
    void OnOK();

    /// Fills `grid` with a row per named role (sorted by name) and the fields that may play
    /// it, the mapped one chosen.
    static void LoadGridInfo(CIdentifyFieldsGrid &grid, XProject *project, CItemMap &items,
                             const QString &roleHeader, const QString &fieldHeader,
                             const std::vector<long> *excluded, long keyField);
    /// The rows' choices as (role, field id) pairs; (0, -1) when there is none.
    static void SaveData(nmIdentifyFields::CRolePairs &result, CIdentifyFieldsGrid &grid,
                         const CItemMap &items);
    /// Greys in every row the fields other rows chose.
    static void RefillCombo(CIdentifyFieldsGrid &grid);

protected:
    void OnInitDialog() override;

private:
    XProject *m_project;
    CIdentifyFieldsGrid *m_grid;
    CItemMap m_items;
    nmIdentifyFields::CRolePairs m_result;
};

} // namespace kvx
