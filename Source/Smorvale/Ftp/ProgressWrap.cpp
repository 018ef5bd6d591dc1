#include "ProgressWrap.h"

#include "Smorvale/Ftp/ILocalProgress.h"

namespace sm {

bool CProgressWrap::SetDescriptionText(const QString &text)
{
    if (!m_sink)
        return false;
    m_sink->SetText(text);
    return true;
}

void CProgressWrap::SetLimit(int upper)
{
    m_limit = upper;
    if (m_sink)
        m_sink->SetRange(0, upper, 1);
}

bool CProgressWrap::StepIt(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!StepIt())
            return false;
    }
    return m_sink != nullptr;
}

bool CProgressWrap::StepIt()
{
    if (!m_sink)
        return false;
    m_sink->StepIt();
    return true;
}

} // namespace sm
