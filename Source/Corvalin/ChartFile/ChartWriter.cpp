#include "Corvalin/ChartFile/ChartWriter.h"

#include "Corvalin/Boundary/ErrorList.h"
#include "Corvalin/Boundary/SaveError.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/ChartFile/DownLevelHooks.h"
#include "Corvalin/ChartFile/WriteHelper.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XIterator.h"

namespace ZTX {

namespace {

constexpr std::uint16_t writerDescriptionTag = 0x0D0B;
constexpr int writerDefaultType = 25;
constexpr int downLevelType = 1;
constexpr std::uint32_t writerProtectionBits = 0xF0;
constexpr std::uint32_t writerRefusedProtectionBit = 0x20;

kvx::CProject *chartWriterProjectOf(kvx::XObj *object)
{
    return kvx::ProjectObject(object);
}

} // namespace

bool CWriter::IsWriterType(int code)
{
    return code == 0 || (code >= 1 && code <= 29 && code % 4 == 1);
}

std::int32_t CWriter::VersionWordOf(int type)
{
    switch (type == 0 ? writerDefaultType : type) {
    case 1:
        return kvx::fileVersion100;
    case 5:
        return kvx::fileVersion111;
    case 9:
        return kvx::fileVersion603;
    case 13:
        return kvx::fileVersion71;
    case 17:
        return kvx::fileVersion82;
    case 21:
        return kvx::fileVersion9;
    case 25:
        return kvx::fileVersion10;
    case 29:
        return kvx::fileVersion11;
    default:
        return 0;
    }
}

bool CWriter::IsProtected(std::uint32_t flags)
{
    return (flags & writerProtectionBits) != 0;
}

bool CWriter::IsRefusedProtection(std::uint32_t flags)
{
    return (flags & writerProtectionBits & writerRefusedProtectionBit) != 0;
}

CWriter::CWriter(XSaveFilter *sink, int type, kvx::CSerializer *registry)
    : m_stream(sink)
    , m_registry(registry ? registry : &kvx::CSerializer::Instance())
    , m_type(type == 0 ? writerDefaultType : type)
    , m_version(VersionWordOf(type))
{}

CWriter::~CWriter() = default;

bool CWriter::CheckBeforeSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors)
{
    if (errors)
        *errors = nullptr;
    kvx::CProject *own = chartWriterProjectOf(project);
    if (!own)
        return false;
    kvx::CProjectFileInfo info;
    own->FileInfo().GetFileInfo(info, 0);
    const bool refused = m_type == downLevelType ? IsProtected(info.flags)
                                                 : IsRefusedProtection(info.flags);
    if (!refused) {
        // The down-level type has its own check of what the 4.1 layout cannot hold.
        if (m_type != downLevelType)
            return false;
        const DownLevelSaveCheck check = RegisteredDownLevelCheck();
        return check && check(*own, errors);
    }
    if (errors) {
        kvx::XPtr<CErrorList> list;
        list.Assign(new CErrorList);
        kvx::XPtr<CSaveError> error;
        error.Assign(new CSaveError(project, saveErrorProtectionNotHeld));
        list->Add(static_cast<kvx::XSaveError *>(error.Get()));
        *errors = kvx::XPtr<kvx::XIterator>(list.Get());
    }
    return true;
}

int CWriter::Begin(sm::XAccessFilter *)
{
    m_stream.Begin();
    return kvx::prOk;
}

int CWriter::WriteProject(kvx::XDataFactory *source)
{
    {
        CWriteHelper helper(*this);
        if (!helper.WriteHeaderAndBody(source))
            return kvx::prWriteFailed;
    }
    m_description.append(" Saved by build ");
    m_description.append(buildText);
    m_stream.WriteTextRecord(writerDescriptionTag, m_description.constData());
    return m_stream.End() ? kvx::prOk : kvx::prWriteFailed;
}

} // namespace ZTX
