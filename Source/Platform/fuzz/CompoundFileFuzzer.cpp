// Feeds arbitrary files to the compound file reader. Checks what callers rely on: a file that
// is refused gives an invalid storage and a failure code; a file that reads gives a tree that
// is written as a new compound file and read back as the same tree, byte for byte.

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <map>

namespace {

// Every stream's bytes and every storage, by its path in the tree.
using CompoundSnapshot = std::map<QString, QByteArray>;

void snapshotOfStorage(const zt::platform::Storage &storage, const QString &prefix,
                       CompoundSnapshot &snapshot)
{
    zt::platform::Storage self = storage;
    for (const QString &name : storage.streamNames()) {
        std::unique_ptr<zt::platform::Stream> stream;
        ZT_FUZZ_REQUIRE(self.openStream(name, zt::platform::StreamMode::Read, stream) ==
                        zt::platform::S_OK);
        ZT_FUZZ_REQUIRE(stream != nullptr);
        snapshot[prefix + name] = stream->readAll();
    }
    for (const QString &name : storage.storageNames()) {
        zt::platform::Storage child;
        ZT_FUZZ_REQUIRE(storage.openStorage(name, child) == zt::platform::S_OK);
        snapshot[prefix + name + u'/'] = QByteArray("storage");
        snapshotOfStorage(child, prefix + name + u'/', snapshot);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = zt::fuzz::scratchFilePath(QStringLiteral("input.cfb"));
    const QString copy = zt::fuzz::scratchFilePath(QStringLiteral("copy.cfb"));
    zt::fuzz::writeInputFile(input, data, size);
    zt::platform::HResult result = 1;
    const zt::platform::Storage storage = zt::platform::Storage::loadFromFile(input, &result);
    if (!storage.isValid()) {
        ZT_FUZZ_REQUIRE(!zt::platform::succeeded(result));
        return 0;
    }
    ZT_FUZZ_REQUIRE(result == zt::platform::S_OK);
    CompoundSnapshot loaded;
    snapshotOfStorage(storage, QString(), loaded);

    ZT_FUZZ_REQUIRE(storage.saveToFile(copy) == zt::platform::S_OK);
    const zt::platform::Storage reread = zt::platform::Storage::loadFromFile(copy, &result);
    ZT_FUZZ_REQUIRE(reread.isValid() && result == zt::platform::S_OK);
    CompoundSnapshot again;
    snapshotOfStorage(reread, QString(), again);
    ZT_FUZZ_REQUIRE(again == loaded);
    return 0;
}
