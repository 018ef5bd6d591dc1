#include "Corvalin/Persons/PersonValueReports.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Persons/Person.h"

#include <utility>

namespace kvx {

CPersonValueReports::CPersonValueReports() = default;

CPersonValueReports::~CPersonValueReports()
{
    Forget();
}

bool CPersonValueReports::Gather(bool on)
{
    return std::exchange(m_gathering, on);
}

void CPersonValueReports::Note(CPerson &person, bool designated)
{
    if (!m_gathering) {
        CFieldVal::PersonReportMemo memo;
        CFieldVal::ReportPersonValueChange(&person, designated, memo);
        return;
    }
    if (person.m_reportNoted) {
        person.m_reportDesignated = person.m_reportDesignated || designated;
        return;
    }
    // What the report would leave out now is not noted for later either.
    CDataFactory *recorder = model_services::FactoryOf(&person);
    if (!recorder || recorder->IsRecordingOff())
        return;
    person.m_reportNoted = true;
    person.m_reportDesignated = designated;
    m_noted.emplace_back(&person);
}

std::size_t CPersonValueReports::ReportAll()
{
    std::size_t reported = 0;
    // Boxes of many persons share their charts and sub-charts: the memo reports each once in
    // a row.
    CFieldVal::PersonReportMemo memo;
    while (!m_noted.empty()) {
        // Taken out first: a report may not note again, but it must not read a moved list.
        for (const XPtr<CPerson> &person : std::exchange(m_noted, {})) {
            const bool designated = person->m_reportDesignated;
            person->m_reportNoted = false;
            person->m_reportDesignated = false;
            if (person->IsDeleted())
                continue; // its deletion is its report
            CFieldVal::ReportPersonValueChange(person.Get(), designated, memo);
            ++reported;
        }
    }
    return reported;
}

void CPersonValueReports::Forget()
{
    for (const XPtr<CPerson> &person : std::exchange(m_noted, {})) {
        person->m_reportNoted = false;
        person->m_reportDesignated = false;
    }
}

} // namespace kvx
