#include "Corvalin/ChartDownLevel/DownLevelReports.h"

#include "Corvalin/ChartDownLevel/DownLevelBackgrounds.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

namespace ZTX {

namespace {

constexpr std::uint16_t reportsLengthTag = 0x00A8;
constexpr std::uint16_t reportsBytesTag = 0x00A7;

} // namespace

CDownLevelReports::CDownLevelReports(CDownLevelWriter &writer)
    : m_writer(writer)
{}

bool CDownLevelReports::hasReports() const
{
    kvx::XPtr<kvx::XIterator> reports;
    m_writer.Project().GetReports(&reports);
    if (!reports)
        return false;
    reports->Reset();
    kvx::XPtr<kvx::XObj> first;
    return reports->Next(first);
}

bool CDownLevelReports::WriteReports()
{
    if (!hasReports())
        return true;
    kvx::CProject &project = m_writer.Project();
    kvx::XIFHolder *holder = project.GetHolder();
    kvx::XBacking *backing = holder ? holder->getBacking() : nullptr;
    if (!backing)
        return true;
    kvx::XVariant block;
    backing->ConvertReports(&project, block, &m_writer);
    if (block.GetKind() != kvx::xvBytes || !block.GetBytes() || block.GetBytesLength() == 0)
        return true;
    const std::uint32_t length = block.GetBytesLength();
    CRecordStream &stream = m_writer.Stream();
    const bool counted = stream.WriteValue32(reportsLengthTag, length);
    return CDownLevelBackgrounds::WriteChunks(
               stream, reportsBytesTag, reinterpret_cast<const char *>(block.GetBytes()),
               long(length)) &&
           counted;
}

} // namespace ZTX
