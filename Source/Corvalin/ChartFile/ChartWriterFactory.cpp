#include "Corvalin/Boundary/ChartFormat.h"

#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/ChartFile/ChartWriter.h"

namespace kvx {

bool ChartWriterFactory(XSaveFilter *sink, XPtr<XDataWriter> *out, int code,
                        XSerializer *registry)
{
    if (!out)
        return false;
    out->Release();
    if (!sink || !ZTX::CWriter::IsWriterType(code))
        return false;
    XPtr<ZTX::CWriter> writer;
    writer.Assign(new ZTX::CWriter(sink, code, dynamic_cast<CSerializer *>(registry)));
    *out = XPtr<XDataWriter>(writer.Get());
    return true;
}

} // namespace kvx
