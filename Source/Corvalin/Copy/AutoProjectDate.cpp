#include "Corvalin/Copy/AutoProjectDate.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"

namespace kvx {

CAutoProjectDate::CAutoProjectDate(XChSubChart *subChart, long which, double value)
{
    CProjectServices *project = ProjectOf(subChart);
    if (!project || which < 0 || which > 2)
        return;
    m_date = project->Document().DateSlot(static_cast<int>(which));
    if (!m_date)
        return;
    m_saved = *m_date;
    *m_date = value;
}

CAutoProjectDate::~CAutoProjectDate()
{
    if (m_date)
        *m_date = m_saved;
}

} // namespace kvx
