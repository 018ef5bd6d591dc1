#include "Corvalin/Templates/TemplateWriter.h"

namespace ZTS {

CWriter::CWriter(kvx::XDataWriter *inner)
    : m_inner(inner)
{}

CWriter::~CWriter() = default;

bool CWriter::CheckBeforeSave(kvx::XProject *, kvx::XPtr<kvx::XIterator> *)
{
    return false;
}

int CWriter::Begin(sm::XAccessFilter *filter)
{
    return m_inner->Begin(filter);
}

int CWriter::WriteProject(kvx::XDataFactory *source)
{
    return m_inner->WriteProject(source);
}

int CWriter::GetVersion()
{
    return m_inner->GetVersion();
}

} // namespace ZTS
