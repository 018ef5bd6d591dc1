#include "Corvalin/Templates/TemplateReader.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"

#include <cstdint>

namespace ZTS {

namespace {

/// The low half of the file-type word of `project`; -1 for none.
int templateReaderFormatCodeOf(kvx::XProject *project)
{
    auto *chartProject = dynamic_cast<kvx::XChProject *>(project);
    kvx::XVersion *version = chartProject ? chartProject->GetVersion() : nullptr;
    return version ? version->GetFileType() : -1;
}

} // namespace

CReader::CReader(kvx::XDataReader *inner)
    : m_inner(inner)
{}

CReader::~CReader() = default;

int CReader::QueryOptions(sm::XAccessFilter *filter)
{
    return m_inner->QueryOptions(filter);
}

int CReader::Read(kvx::XDataFactory *target)
{
    // The file's information record holds the file-type word the template was saved with
    // (the template type above the format code). The open stamps the project with the code
    // of the row that served it before the read, which says nothing of the file itself; the
    // word is taken before the read, which releases the file image at its end.
    kvx::CProjectFileInfo info;
    const bool described = m_inner->GetFileInfo(&info) == 0;
    const int result = m_inner->Read(target);
    if (!kvx::IsResultSuccess(result))
        return result;
    kvx::XProject *project = target ? target->GetProject() : nullptr;
    const std::int32_t word = described ? info.version : -1;
    const std::int32_t code = std::int16_t(std::uint32_t(word) & 0xFFFF);
    if (!kvx::IsTemplateCode(code))
        return kvx::prNoMatchingFormat;
    XSetFileType(project, kvx::EFileType(code),
                 kvx::ETemplateType(std::int16_t(std::uint32_t(word) >> 16)));
    if (!kvx::IsTemplateCode(templateReaderFormatCodeOf(project)))
        return kvx::prNoMatchingFormat;
    return result;
}

int CReader::GetFileInfo(kvx::CProjectFileInfo *info)
{
    return m_inner->GetFileInfo(info);
}

} // namespace ZTS
