#include "Corvalin/Templates/TemplateReader.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"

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
    const int result = m_inner->Read(target);
    if (!kvx::IsResultSuccess(result))
        return result;
    kvx::XProject *project = target ? target->GetProject() : nullptr;
    if (!kvx::IsTemplateCode(templateReaderFormatCodeOf(project)))
        return kvx::prNoMatchingFormat;
    return result;
}

int CReader::GetFileInfo(kvx::CProjectFileInfo *info)
{
    return m_inner->GetFileInfo(info);
}

} // namespace ZTS
