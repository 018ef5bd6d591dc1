#include "Stepmora/Dialogs/DialogBasedProp.h"

#include "Corvalin/Model/PropEvent.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {
namespace {

/// The list's flags word keeps its upper bits; the low byte is the scope of an apply.
constexpr int kScopeBits = 0xff;

} // namespace

CDialogBasedProp::CDialogBasedProp(unsigned templateId, QWidget *parent)
    : CZTDialog(templateId, parent)
    , m_pParent(parent)
{}

CDialogBasedProp::~CDialogBasedProp() = default;

bool CDialogBasedProp::Apply()
{
    IXPropEvent *sink = m_pPropList ? m_pPropList->GetEvent() : nullptr;
    if (!sink)
        return false;
    m_pPropList->SetFlags((m_pPropList->GetFlags() & ~kScopeBits) | (m_applyMode & 0x0f));
    return sink->ApplyPropList(m_pPropList);
}

int CDialogBasedProp::GetHelpID() const
{
    return UseAltHelpId() ? kAltHelpId : kHelpId;
}

void CDialogBasedProp::accept()
{
    if (IsModified() && SaveToProperty()) {
        Apply();
        SetModified(false);
    }
    CZTDialog::accept();
}

} // namespace kvx
