#include "Marquelle/Module/ZtmlFactories.h"

#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Marquelle/Reader/ZtmlReader.h"
#include "Marquelle/Writer/ZtmlWriter.h"

#include <cstring>

namespace ZTML {

kvx::XSerializerModule *MakeSerializerModule()
{
    return new kvx::XSerializerModule({
        {8, u".zt5", 12, nullptr, nullptr},
        {4, u".ztml", 12, &CreateZtmlReader, &CreateZtmlWriter},
    });
}

bool IsXmlHead(const char *bytes, long count)
{
    static const char eightBit[] = "<?xml";
    static const unsigned char little[] = {0xFF, 0xFE, '<', 0, '?', 0, 'x', 0, 'm', 0, 'l', 0};
    static const unsigned char big[] = {0xFE, 0xFF, 0, '<', 0, '?', 0, 'x', 0, 'm', 0, 'l'};
    if (!bytes)
        return false;
    if (count >= 5 && std::memcmp(bytes, eightBit, 5) == 0)
        return true;
    return count >= 12 &&
           (std::memcmp(bytes, little, 12) == 0 || std::memcmp(bytes, big, 12) == 0);
}

bool CreateZtmlReader(XReadFilter *source, kvx::XPtr<kvx::XDataReader> *out, int code,
                      kvx::XSerializer *)
{
    if (!out)
        return false;
    *out = nullptr;
    if (code != -1 && code != 0 && code != 4 && code != 8)
        return false;
    const char *bytes = nullptr;
    const long held = source ? source->Peek(&bytes) : 0;
    if (!IsXmlHead(bytes, held))
        return false;
    kvx::XPtr<CReader> reader;
    reader.Assign(new CReader(source));
    *out = kvx::XPtr<kvx::XDataReader>(reader.Get());
    return true;
}

bool CreateZtmlWriter(XSaveFilter *sink, kvx::XPtr<kvx::XDataWriter> *out, int code,
                      kvx::XSerializer *)
{
    if (!out)
        return false;
    *out = nullptr;
    if (code != 0 && code != 4)
        return false;
    kvx::XPtr<ZT4::CWriter> writer;
    writer.Assign(new ZT4::CWriter(sink));
    *out = kvx::XPtr<kvx::XDataWriter>(writer.Get());
    return true;
}

} // namespace ZTML
