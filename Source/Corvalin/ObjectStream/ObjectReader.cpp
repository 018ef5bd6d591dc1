#include "Corvalin/ObjectStream/ObjectReader.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/ObjectStream/ObjectWriterSerializer.h"

namespace QY5 {

CObjectReader::CObjectReader(kvx::CDataUnknown *target)
{
    kvx::CProjectServices *project = kvx::ProjectOf(target);
    SetProject(project ? &project->Root() : nullptr);
    SetRootTarget(target);
}

int CObjectReader::Decode(const void *data, long count)
{
    Buffer().SetBlock(count > 0 && data ? QByteArray(static_cast<const char *>(data), count)
                                        : QByteArray());
    int result = kvx::prStreamBroken;
    try {
        result = ReadObjectStream();
    } catch (...) {
        result = kvx::prViewerUnreadable;
    }
    Buffer().Clear();
    SetProject(nullptr);
    return result;
}

int CObjectReader::CObjSerializer::Deserialize(kvx::XObj *target, const void *data, long count)
{
    kvx::CDataUnknown *object = target ? target->AsDataUnknown() : nullptr;
    if (!object)
        return kvx::prWrongArgument;
    kvx::XPtr<CObjectReader> reader;
    reader.Assign(new CObjectReader(object));
    return reader->Decode(data, count);
}

} // namespace QY5

namespace kvx {

bool CreateObjectWriter(XPtr<XObjectWriter> *out)
{
    if (!out)
        return false;
    XPtr<QY5::CWriter::CObjSerializer> made;
    made.Assign(new QY5::CWriter::CObjSerializer);
    *out = XPtr<XObjectWriter>(made.Get());
    return bool(*out);
}

bool CreateObjectReader(XPtr<XObjectReader> *out)
{
    if (!out)
        return false;
    XPtr<QY5::CObjectReader::CObjSerializer> made;
    made.Assign(new QY5::CObjectReader::CObjSerializer);
    *out = XPtr<XObjectReader>(made.Get());
    return bool(*out);
}

} // namespace kvx
