// Small accessors of the project: its display name, its dates, the kinds of its own
// properties, and its answers as the choice of what a save writes.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPropIds.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <iterator>

namespace kvx {

namespace {

// The attributes of the dates in the project's attribute exchange.
constexpr int tagProjectDate1 = 56;
constexpr int tagProjectDate2 = 88;
constexpr int tagProjectDateFlags = 97; ///< two bytes: date 1 set, date 2 set

} // namespace

void CProject::GetDisplayName(XVariant &out)
{
    out.SetText(u"--Project--");
}

bool CProject::GetDate(int which, double &out)
{
    if (which >= 0 && which <= 2)
        return m_impl->version.GetDate(which, out);
    out = m_impl->holderServices.Now();
    return true;
}

void CProject::SetDate1(double date)
{
    const std::uint8_t oldFlags[2] = {m_impl->version.DatesValid()[0],
                                      m_impl->version.DatesValid()[1]};
    const std::uint8_t newFlags[2] = {1, m_impl->version.DatesValid()[1]};
    const double oldDate = m_impl->version.Date1();
    RecordChange(this, tagProjectDateFlags, oldFlags, newFlags, 2, 2);
    RecordChange(this, tagProjectDate1, &oldDate, &date, 0, 0);
    m_impl->version.DatesValid()[0] = 1;
    m_impl->version.Date1() = date;
    RecordObjectChange(this, versionChangeFlag);
}

void CProject::SetModifiedDate(double date, bool valid)
{
    const std::uint8_t oldFlags[2] = {m_impl->version.DatesValid()[0],
                                      m_impl->version.DatesValid()[1]};
    const std::uint8_t newFlags[2] = {oldFlags[0], static_cast<std::uint8_t>(valid ? 1 : 0)};
    const double oldDate = m_impl->version.Date2();
    RecordChange(this, tagProjectDateFlags, oldFlags, newFlags, 2, 2);
    RecordChange(this, tagProjectDate2, &oldDate, &date, 0, 0);
    m_impl->version.DatesValid()[1] = newFlags[1];
    m_impl->version.Date2() = date;
    RecordObjectChange(this, versionChangeFlag);
}

int XGetProjectPropIds(const int **ids, int /*kind*/)
{
    static constexpr int projectKinds[] = {23, 26, 14, 31, 30, 29, 39, 34, 28,
                                           56, 35, 36, 37, 38, 43, 42, 57, 58};
    if (ids)
        *ids = projectKinds;
    return static_cast<int>(std::size(projectKinds));
}

int CProject::GetPropIds(const int **ids)
{
    return XGetProjectPropIds(ids, 0);
}

bool CProject::enumChoices(int, XPtr<XIterator> *out)
{
    if (out)
        out->Release(); // no list: every object of the class
    return true;
}

bool CProject::enumExtraChoices(XPtr<XIterator> *out)
{
    if (out)
        out->Release();
    return false;
}

bool CProject::enumFlags(int *out)
{
    if (out)
        *out = 0;
    return false;
}

} // namespace kvx
