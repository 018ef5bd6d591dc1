#pragma once
// CCFClearDlg: "Clear Format", the check list in which the user picks which parts of a
// conditional format "Clear Format" removes: the box format, the field formats and the
// connector format. It starts from the caller's set of parts and writes the ticked parts back
// on OK; Cancel leaves the set as it was.

#include "Sharvel/Dialogs/CheckListDialog.h"

namespace kvx {

class CCFClearDlg final : public CCheckListDialog
{
public:
    /// The part bits of the rows, in their order.
    static constexpr int kRowParts[] = {1, 4, 2};

    CCFClearDlg(int &parts, QWidget *parent);

    int GetHelpID() const override { return 35; }
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    int &m_parts;
};

} // namespace kvx
