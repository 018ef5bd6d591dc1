#include "Corvalin/Boundary/ViewerFormat.h"

#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/ObjectStream/ViewerHeader.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"

namespace kvx {

namespace {

/// The save filter as the byte sink the viewer writer writes to; the writer keeps it.
class CViewerFilterBytes final : public XSaveBytes
{
public:
    explicit CViewerFilterBytes(XSaveFilter *filter)
        : m_filter(filter)
    {}
    bool Write(long count, const void *data) override
    {
        return count == 0 || (m_filter && m_filter->Write(data, count) == count);
    }
    /// The registry's sink is closed by whoever made it.
    bool Close(int) override { return true; }

private:
    XPtr<XSaveFilter> m_filter;
};

struct CViewerFilterHolder
{
    explicit CViewerFilterHolder(XSaveFilter *filter)
        : bytes(filter)
    {}
    CViewerFilterBytes bytes;
};

/// A viewer writer that owns the sink over the registry's save filter.
class CFilteredViewerWriter final : private CViewerFilterHolder, public QY5::CWriter
{
public:
    CFilteredViewerWriter(XSaveFilter *filter, int code)
        : CViewerFilterHolder(filter)
        , QY5::CWriter(&bytes, code)
    {}
};

} // namespace

bool ViewerReaderFactory(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    if (!out)
        return false;
    out->Release();
    const bool accepted =
        code == 0 || code == -1 || (code >= 7 && code <= 31 && code % 4 == 3);
    if (!accepted || !source)
        return false;
    const char *ahead = nullptr;
    const long count = source->Peek(&ahead);
    if (!QY5::ProbeViewerBytes(ahead, count))
        return false;
    XPtr<QY5::CReader> reader;
    reader.Assign(new QY5::CReader(source));
    *out = XPtr<XDataReader>(reader.Get());
    return true;
}

} // namespace kvx

namespace kvx {

bool ViewerWriterFactory(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    if (!out)
        return false;
    out->Release();
    const bool accepted = code == 0 || (code >= 7 && code <= 31 && code % 4 == 3);
    if (!accepted || !sink)
        return false;
    XPtr<CFilteredViewerWriter> writer;
    writer.Assign(new CFilteredViewerWriter(sink, code));
    *out = XPtr<XDataWriter>(static_cast<QY5::CWriter *>(writer.Get()));
    return true;
}

} // namespace kvx
