#include "Corvalin/ChartFile/AuthorReader.h"

#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVersion.h"
#include "Smorvale/Streams/MemoryStream.h"

namespace QY5 {

namespace {

/// Takes the text fields of the stream's author records into one author; everything else is
/// read and dropped.
class CAuthorTexts final : public kvx::XStorage
{
public:
    explicit CAuthorTexts(kvx::CAuthor &author)
        : m_author(author)
    {}
    bool BeginObject(int classId, int, bool) override
    {
        ++m_depth;
        if (classId == kvx::ciAuthor && m_authorDepth == 0)
            m_authorDepth = m_depth;
        return true;
    }
    void WriteField(int tag, const void *data, int count) override
    {
        // The decoder hands narrow texts on widened, as texts (type 3).
        if (m_authorDepth != 0 && m_depth == m_authorDepth && (tag & 0xF) == 3 && data)
            m_author.ExchAttr(tag, data, count);
    }
    void EndObject(int, int, bool) override
    {
        if (m_depth == m_authorDepth)
            m_authorDepth = 0;
        --m_depth;
    }

private:
    kvx::CAuthor &m_author;
    int m_depth = 0;
    int m_authorDepth = 0;
};

/// The chart-file reader whose embedded copy goes to an author reader.
class CAuthorChartReader final : public ZTX::CReader
{
public:
    using ZTX::CReader::CReader;
    int ReadEmbeddedCopy() override
    {
        std::shared_ptr<sm::CMemoryStream> stream = EmbeddedCopyStream();
        if (!stream || !Project())
            return 0;
        CStreamReadBytes bytes(stream);
        kvx::XPtr<kvx::CReadFilter> filter;
        filter.Assign(new kvx::CReadFilter(&bytes, 1024));
        kvx::XPtr<CAuthorReader> reader;
        reader.Assign(new CAuthorReader(filter.Get()));
        reader->Read(Project());
        return 0;
    }
};

} // namespace

kvx::CAuthor *CAuthorReader::LastAuthor(kvx::CProject &project)
{
    kvx::XPtr<kvx::XIterator> authors;
    project.GetChildren(kvx::ciAuthor, &authors);
    kvx::CAuthor *last = nullptr;
    kvx::XPtr<kvx::XObj> element;
    while (authors && authors->Next(element)) {
        kvx::CDataUnknown *object = element ? element->AsDataUnknown() : nullptr;
        auto *author = object ? dynamic_cast<kvx::CAuthor *>(object) : nullptr;
        if (author && (!last || author->GetId() > last->GetId()))
            last = author;
    }
    return last;
}

CAuthorReader::CAuthorReader(XReadFilter *source)
    : CReader(source)
    , m_chartSource(source)
{}

int CAuthorReader::ReadChart(kvx::XDataFactory *target)
{
    if (!m_chartSource)
        return kvx::prWrongArgument;
    const char *ahead = nullptr;
    const long count = m_chartSource->Peek(&ahead);
    if (count <= 0)
        return kvx::prFileUnreadable;
    const int prefix = ZTX::CReader::ProbePrefix(ahead, count);
    if (prefix < 0)
        return kvx::prNoMatchingFormat;
    kvx::XPtr<CAuthorChartReader> reader;
    reader.Assign(new CAuthorChartReader(m_chartSource.Get(), prefix));
    return reader->Read(target);
}

int CAuthorReader::ReadObjectStream()
{
    kvx::CProject *project = kvx::ProjectObject(Project());
    kvx::XVersion *version = project ? project->GetVersion() : nullptr;
    if (!version)
        return 0;
    version->AddAuthor(QString(), QString());
    kvx::CAuthor *author = LastAuthor(*project);
    if (!author)
        return 0;
    CAuthorTexts texts(*author);
    return DecodeObjectStream(Buffer(), texts);
}

} // namespace QY5
