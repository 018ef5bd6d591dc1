#include "ZentrelClient/App/CFClearDlg.h"

#include "ZentrelClient/Texts/CondFormatTexts.h"

namespace kvx {

namespace cft = nmCondFormatText;

CCFClearDlg::CCFClearDlg(int &parts, QWidget *parent)
    : CCheckListDialog(parent)
    , m_parts(parts)
{
    m_strTitle = condFormatString(cft::kClearCaption);
}

void CCFClearDlg::OnInitDialog()
{
    CCheckListDialog::OnInitDialog();
    const std::uint32_t texts[] = {cft::kBoxFormat, cft::kFieldFormat, cft::kConnectorFormat};
    for (int row = 0; row < 3; ++row) {
        AddItem(condFormatString(texts[row]));
        SetCheck(row, (m_parts & kRowParts[row]) != 0);
    }
}

void CCFClearDlg::accept()
{
    int parts = 0;
    for (int row = 0; row < 3; ++row)
        if (GetCheck(row))
            parts |= kRowParts[row];
    m_parts = parts;
    CCheckListDialog::accept();
}

} // namespace kvx
