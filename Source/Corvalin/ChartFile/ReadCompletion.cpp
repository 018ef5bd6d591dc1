#include "Corvalin/ChartFile/ReadCompletion.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Project/FileHierarchy.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"

#include <cstring>

namespace ZTX {

namespace {

std::uint64_t completionBytes(const char *at, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(at[i]);
    return value;
}

double completionDate(const char *at)
{
    const std::uint64_t bits = completionBytes(at, 8);
    double date = 0.0;
    static_assert(sizeof date == sizeof bits);
    std::memcpy(&date, &bits, sizeof date);
    return date;
}

} // namespace

CReadCompletion::EEnd CReadCompletion::CompleteDownLevel(kvx::CSubChart *subChart)
{
    // Abortable: a stop request of the host while the designs are taken cancels them (the
    // designs' own step is taken back) and the read fails as stopped.
    if (subChart && !kvxutils::SetBoxDesigns(subChart, nullptr, nullptr, true))
        return EEnd::Stopped;
    XSetFileType(&m_project, kvx::EFileType(1), kvx::ttFolder0);
    return EEnd::Completed;
}

CReadCompletion::EHierarchy CReadCompletion::RestoreHierarchy(std::int64_t key,
                                                              const kvx::CAuthorBlock &block)
{
    switch (kvx::CFileHierarchy(m_project).Restore(key, block)) {
    case kvx::CFileHierarchy::ERestore::Restored:
        return EHierarchy::Restored;
    case kvx::CFileHierarchy::ERestore::NotCurrent:
        return EHierarchy::NotCurrent;
    case kvx::CFileHierarchy::ERestore::NoHierarchy:
        break;
    }
    return EHierarchy::NoHierarchy;
}

std::int64_t CReadCompletion::HierarchyKey(std::int32_t low, std::int32_t high)
{
    return std::int64_t(std::uint64_t(std::uint32_t(high)) << 32 | std::uint32_t(low));
}

kvx::CAuthorBlock CReadCompletion::AuthorBlockFrom(const char *bytes)
{
    kvx::CAuthorBlock block;
    block.first = std::int32_t(std::uint32_t(completionBytes(bytes, 4)));
    block.second = std::int32_t(std::uint32_t(completionBytes(bytes + 4, 4)));
    block.firstDate = completionDate(bytes + 8);
    block.secondDate = completionDate(bytes + 16);
    return block;
}

} // namespace ZTX
