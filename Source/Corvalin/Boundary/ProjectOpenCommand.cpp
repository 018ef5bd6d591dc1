#include "Corvalin/Boundary/ProjectOpenCommand.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <vector>

namespace kvx {

namespace {

constexpr int kOpenNoReader = 106;
constexpr std::int32_t kKind13MailFlag = 0x40;

bool isFailureCode(int code)
{
    return code < 0 || code > 9;
}

} // namespace

COpenProjectCommand::COpenProjectCommand(CSerializer &registry, XChProject *project,
                                         XReadBytes *source, int code,
                                         const char16_t *extension)
    : m_registry(registry)
    , m_project(project)
    , m_source(source)
    , m_code(code)
    , m_extension(extension)
{}

int COpenProjectCommand::Run()
{
    if (!m_project)
        return kOpenNoReader;
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(m_source, m_registry.MaxProbeLength()));

    XPtr<XDataReader> reader;
    int code = -1;
    if (m_code == ftProbe && m_extension && *m_extension) {
        code = ftByExtension;
        m_registry.FindReader(code, m_extension, filter.Get(), &reader);
    }
    if (!reader) {
        code = m_code;
        m_registry.FindReader(code, m_extension, filter.Get(), &reader);
    }
    const int result = reader ? 0 : kOpenNoReader;

    const bool nested = m_project->OpenStep(0, 0, false) > 0;
    if (reader) {
        XSetFileType(m_project, static_cast<EFileType>(code), ttFolder0);
        m_project->ExecuteCommand(XCommand(ckReadChart, reader.Get(), nullptr));
        EnsureKind13Flag(m_project);
    }
    // The outermost close answers the step's recorded result: a failure the reader recorded
    // wins over the local one.
    const int closed = m_project->CloseStep(result, isFailureCode(result));
    return nested ? m_project->GetResult() : closed;
}

void COpenProjectCommand::EnsureKind13Flag(XChProject *project)
{
    XPtr<XIterator> fieldDefs;
    project->GetFieldDefs(&fieldDefs);
    if (!fieldDefs)
        return;
    XPtr<XObj> first;
    XPtr<XObj> object;
    while (fieldDefs->Next(object)) {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::AllMembers);
        if (!data || !data->GetProp(&style, false))
            continue;
        if (((style.m_schema >> 8) & 0xff) != 13)
            continue;
        if (style.m_flags & kKind13MailFlag)
            return;
        if (!first)
            first = object;
    }
    if (!first)
        return;
    XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mMailOption);
    flag.m_flags = kKind13MailFlag;
    project->ExecuteCommand(XCommand(first.Get(), &flag));
}

} // namespace kvx
