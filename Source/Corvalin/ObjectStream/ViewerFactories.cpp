#include "Corvalin/Boundary/ViewerFormat.h"

#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/ObjectStream/ViewerHeader.h"
#include "Corvalin/ObjectStream/ViewerReader.h"

namespace kvx {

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
