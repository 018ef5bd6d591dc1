#pragma once
// CRepAvailList: a grid of the report settings sheet that selects whole rows, several at a
// time, and tells its page (INotifiedDlg) each change of its selection under its own id.

#include "Panovex/Grid/GridWnd.h"

#include <cstdint>
#include <vector>

namespace kvx {

class INotifiedDlg;

class CRepAvailList : public CZTGridWnd
{
public:
    CRepAvailList(unsigned id, INotifiedDlg *notified, QWidget *parent = nullptr);
    ~CRepAvailList() override;

    unsigned Id() const { return m_id; }
    /// The selected rows, lowest first.
    std::vector<std::uint32_t> SelectedRows();
    /// Selects exactly `rows` (whole rows).
    void SelectRows(const std::vector<std::uint32_t> &rows);
    /// Restores a selection remembered before the rows were rebuilt: all of them when the
    /// largest is still a row, else the last row.
    void RestoreSelection(const std::vector<std::uint32_t> &rows);

protected:
    INotifiedDlg *m_notified;

private:
    unsigned m_id;
};

} // namespace kvx
