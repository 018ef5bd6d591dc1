#include "Corvalin/Boundary/ChartFormat.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/ChartFile/ChartReader.h"

namespace kvx {

bool ChartReaderFactory(XReadFilter *source, XPtr<XDataReader> *out, int code,
                        XSerializer *registry)
{
    if (!out)
        return false;
    out->Release();
    const bool accepted = code == 0 || code == -1 || (code >= 1 && code <= 29 && code % 4 == 1);
    if (!accepted || !source)
        return false;
    const char *ahead = nullptr;
    const long count = source->Peek(&ahead);
    const int prefix = ZTX::CReader::ProbePrefix(ahead, count);
    if (prefix < 0)
        return false;
    XPtr<ZTX::CReader> reader;
    reader.Assign(new ZTX::CReader(source, prefix, dynamic_cast<CSerializer *>(registry)));
    *out = XPtr<XDataReader>(reader.Get());
    return true;
}

} // namespace kvx
