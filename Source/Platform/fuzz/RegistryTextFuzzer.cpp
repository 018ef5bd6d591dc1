// Feeds arbitrary bytes to the reader of the registry store's text form. Checks what callers
// rely on: whatever tree the reader makes is written, read back and written again to the
// same bytes, and a copy of the tree writes the same text.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/Registry/RegistryStore_p.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    zt::platform::RegNode root;
    zt::platform::parseRegistryText(text, root);
    const QByteArray written = zt::platform::writeRegistryText(root);

    zt::platform::RegNode reread;
    zt::platform::parseRegistryText(written, reread);
    ZT_FUZZ_REQUIRE(zt::platform::writeRegistryText(reread) == written);
    ZT_FUZZ_REQUIRE(zt::platform::writeRegistryText(*root.clone()) == written);
    return 0;
}
