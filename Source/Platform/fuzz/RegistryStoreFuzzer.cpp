// Feeds arbitrary bytes to the registry as the file of its machine root (in a folder of the
// harness's own, named by ZT_MACHINE_CONFIG_DIR) and reads the keys through the registry's
// calls, as the settings and the application-data folder are read. Checks what the callers
// rely on, as on Windows: every key enumerated opens, and the names enumerated are the names
// listed; a value reads as it enumerates, its size asked alone is its size, a buffer one byte
// too small answers ERROR_MORE_DATA and is left alone, and a buffer of its size gets its exact
// bytes; and a value written into the damaged store reads back, with every key and value read
// before still there alike.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/Registry/Registry.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

using zt::platform::RegKey;

/// Every value met: the key's path and the value's name (in lower case, as they compare),
/// its type and its bytes.
using RegistryValues = std::map<std::pair<QString, QString>, std::pair<std::uint32_t, QByteArray>>;

constexpr int kRegistryMostKeys = 200;
constexpr std::uint32_t kRegistryMostValues = 200;

void registryCheckValue(const RegKey &key, const QString &name, std::uint32_t type,
                        const QByteArray &data)
{
    std::uint32_t readType = 0xffffffffu;
    QByteArray read;
    ZT_FUZZ_REQUIRE(key.queryValue(name, &readType, &read) == zt::platform::ERROR_SUCCESS);
    ZT_FUZZ_REQUIRE(readType == type && read == data);
    std::uint32_t size = 0;
    ZT_FUZZ_REQUIRE(key.queryValue(name, nullptr, nullptr, &size) == zt::platform::ERROR_SUCCESS);
    ZT_FUZZ_REQUIRE(size == std::uint32_t(data.size()));
    QByteArray buffer(data.size() + 1, char(0x5a));
    if (size > 0) {
        std::uint32_t small = size - 1;
        ZT_FUZZ_REQUIRE(key.queryValue(name, nullptr, buffer.data(), &small) ==
                        zt::platform::ERROR_MORE_DATA);
        ZT_FUZZ_REQUIRE(buffer == QByteArray(data.size() + 1, char(0x5a)));
    }
    std::uint32_t whole = size;
    ZT_FUZZ_REQUIRE(key.queryValue(name, nullptr, buffer.data(), &whole) ==
                    zt::platform::ERROR_SUCCESS);
    ZT_FUZZ_REQUIRE(whole == size && buffer.left(size) == data);
}

/// Walks the keys below `key` (a bounded number of them), checking each, into `values`.
void registryWalk(const RegKey &key, int &keys, RegistryValues &values)
{
    if (++keys > kRegistryMostKeys)
        return;
    QStringList names;
    ZT_FUZZ_REQUIRE(key.valueNames(&names) == zt::platform::ERROR_SUCCESS);
    for (std::uint32_t index = 0; index < kRegistryMostValues; ++index) {
        QString name;
        std::uint32_t type = 0;
        QByteArray data;
        const std::int32_t result = key.enumValue(index, &name, &type, &data);
        if (result == zt::platform::ERROR_NO_MORE_ITEMS) {
            ZT_FUZZ_REQUIRE(index == std::uint32_t(names.size()));
            break;
        }
        ZT_FUZZ_REQUIRE(result == zt::platform::ERROR_SUCCESS);
        ZT_FUZZ_REQUIRE(index < std::uint32_t(names.size()) && names[index] == name);
        registryCheckValue(key, name, type, data);
        values[{key.path().toLower(), name.toLower()}] = {type, data};
    }
    QStringList subKeys;
    ZT_FUZZ_REQUIRE(key.subKeyNames(&subKeys) == zt::platform::ERROR_SUCCESS);
    for (std::uint32_t index = 0;; ++index) {
        QString name;
        const std::int32_t result = key.enumKey(index, &name);
        if (result == zt::platform::ERROR_NO_MORE_ITEMS) {
            ZT_FUZZ_REQUIRE(index == std::uint32_t(subKeys.size()));
            break;
        }
        ZT_FUZZ_REQUIRE(result == zt::platform::ERROR_SUCCESS);
        ZT_FUZZ_REQUIRE(index < std::uint32_t(subKeys.size()) && subKeys[index] == name);
        RegKey child;
        ZT_FUZZ_REQUIRE(child.open(key, name) == zt::platform::ERROR_SUCCESS);
        registryWalk(child, keys, values);
        if (keys > kRegistryMostKeys)
            return;
    }
}

RegistryValues registryRead(int &keys)
{
    RegistryValues values;
    keys = 0;
    RegKey root;
    ZT_FUZZ_REQUIRE(root.open(zt::platform::HKEY_LOCAL_MACHINE, QString()) ==
                    zt::platform::ERROR_SUCCESS);
    registryWalk(root, keys, values);
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    ZT_FUZZ_REQUIRE(folder.isValid());
    qputenv("ZT_MACHINE_CONFIG_DIR", QFile::encodeName(folder.path()));
    const QString file = zt::platform::registryFolder(zt::platform::HKEY_LOCAL_MACHINE) +
                         QStringLiteral("machine.reg.ini");
    {
        QFile out(file);
        ZT_FUZZ_REQUIRE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ZT_FUZZ_REQUIRE(out.write(reinterpret_cast<const char *>(data), qint64(size)) ==
                        qint64(size));
    }
    int keys = 0;
    const RegistryValues before = registryRead(keys);
    if (keys > kRegistryMostKeys)
        return 0; // a store too large to compare whole after the write

    // A value written into the store read back, and the rest kept.
    const QByteArray written = QByteArray(reinterpret_cast<const char *>(data),
                                          qsizetype(std::min<std::size_t>(size, 64)));
    {
        RegKey key;
        ZT_FUZZ_REQUIRE(key.create(zt::platform::HKEY_LOCAL_MACHINE,
                                   QStringLiteral("Software\\Fuzz Written")) ==
                        zt::platform::ERROR_SUCCESS);
        ZT_FUZZ_REQUIRE(key.setValue(QStringLiteral("Bytes"), zt::platform::REG_BINARY,
                                     written) == zt::platform::ERROR_SUCCESS);
    }
    RegistryValues after = registryRead(keys);
    const auto mine = after.find({QStringLiteral("software\\fuzz written"), QStringLiteral("bytes")});
    ZT_FUZZ_REQUIRE(mine != after.end());
    ZT_FUZZ_REQUIRE(mine->second == std::make_pair(zt::platform::REG_BINARY, written));
    after.erase(mine);
    if (keys <= kRegistryMostKeys) {
        RegistryValues expected = before;
        expected.erase({QStringLiteral("software\\fuzz written"), QStringLiteral("bytes")});
        ZT_FUZZ_REQUIRE(after == expected);
    }
    return 0;
}
