#include "Sharvel/Bars/BarFieldValidator.h"

#include "Sharvel/Bars/BarFieldAction.h"
#include "Sharvel/Bars/ZTCustomizeSite.h"

namespace kvx::nmZTUI::ToolBar {

CBarFieldValidator::CBarFieldValidator(const CBarFieldAction *action, QObject *parent)
    : QValidator(parent)
    , m_pAction(action)
{}

CBarFieldValidator::~CBarFieldValidator() = default;

QValidator::State CBarFieldValidator::validate(QString &input, int &) const
{
    const CZTCustomizeSite *site = m_pAction ? m_pAction->Site() : nullptr;
    return !site || site->OnTextFieldVerify(m_pAction->CommandId(), input) ? Acceptable
                                                                             : Invalid;
}

} // namespace kvx::nmZTUI::ToolBar
