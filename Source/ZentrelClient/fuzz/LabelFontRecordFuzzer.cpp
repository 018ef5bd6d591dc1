// Feeds arbitrary bytes to the stored label font's reader. Invariants: any length reads
// without harm; a record of the full length whose alignment field is one byte widened is
// written back byte for byte; what is written is always the full length and reads back to
// the same record.

#include "ZentrelClient/App/LabelFontRecord.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    kvx::XPtr<kvx::CTextStyleProp> font(new kvx::CTextStyleProp);
    kvx::nmLabelFont::ReadRecord(bytes, *font);
    const QByteArray written = kvx::nmLabelFont::WriteRecord(*font);
    if (written.size() != kvx::nmLabelFont::kRecordSize)
        std::abort();
    const bool widened = bytes.size() >= kvx::nmLabelFont::kRecordSize && bytes[102] == 0 &&
                         bytes[103] == 0 && bytes[104] == 0;
    if (widened && written != bytes.left(kvx::nmLabelFont::kRecordSize))
        std::abort();
    kvx::XPtr<kvx::CTextStyleProp> again(new kvx::CTextStyleProp);
    kvx::nmLabelFont::ReadRecord(written, *again);
    if (kvx::nmLabelFont::WriteRecord(*again) != written)
        std::abort();
    return 0;
}
