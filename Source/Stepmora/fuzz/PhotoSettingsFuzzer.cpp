// Feeds arbitrary bytes to the photo manager's readers of its stored settings. Invariants: a
// current block read as broken keeps no setting; one read whole writes back a block that reads
// to the same settings and writes back byte for byte; the older settings never give more
// settings than the block has room for records; the older style reads only from 40 bytes.

#include "Stepmora/ToolDialogs/PhotoSettingsBlock.h"

#include <cstdint>
#include <cstdlib>

using kvx::PhotoManager::CPhotoSettingsBlock;
using kvx::PhotoManager::SPhotoSettings;
using kvx::PhotoManager::SPhotoStyleValues;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    SPhotoSettings read;
    if (!CPhotoSettingsBlock::Read(bytes, read)) {
        if (!read.infos.empty())
            std::abort();
    } else {
        const QByteArray written = CPhotoSettingsBlock::Write(read);
        SPhotoSettings again;
        if (!CPhotoSettingsBlock::Read(written, again) || again.infos != read.infos ||
            again.level != read.level || CPhotoSettingsBlock::Write(again) != written)
            std::abort();
    }
    SPhotoSettings legacy;
    CPhotoSettingsBlock::ReadLegacy(bytes, legacy);
    if (legacy.infos.size() > std::size_t(size / CPhotoSettingsBlock::kLegacyRecordHead))
        std::abort();
    SPhotoStyleValues style;
    if (CPhotoSettingsBlock::ReadLegacyStyle(bytes, style) !=
        (size == std::size_t(CPhotoSettingsBlock::kLegacyStyleSize)))
        std::abort();
    return 0;
}
