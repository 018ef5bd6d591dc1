#include "TessarinEdit/Validators/SmartEditValidator.h"

namespace kvx {

CSmartEditValidator::CSmartEditValidator(const QString &shown)
    : m_shown(shown)
{}

CSmartEditValidator::~CSmartEditValidator() = default;

void CSmartEditValidator::GetInitialText(QString &text) const
{
    text = m_shown;
}

} // namespace kvx
