// Feeds arbitrary ini files to the profile reader and writer. The first byte picks a section
// and a key, the rest is the file. Checks what callers rely on: an answer never exceeds the
// caller's buffer and is the start of the full answer; a key written reads back as written,
// and every other key keeps its value.

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Platform/Profile/Profile.h"

#include <array>

namespace {

constexpr std::array<const char16_t *, 4> kProfileSections = {u"CONNECT", u"Section", u"a", u"A b"};
constexpr std::array<const char16_t *, 4> kProfileKeys = {u"Server", u"key", u"KEY", u"k 2"};
const QString kProfileMissing = QStringLiteral("<missing>");

QString readProfileKey(const QString &path, int section, int key)
{
    return zt::platform::readProfileString(path, QString::fromUtf16(kProfileSections[section]),
                                           QString::fromUtf16(kProfileKeys[key]), kProfileMissing,
                                           1 << 20);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString path = zt::fuzz::scratchFilePath(QStringLiteral("profile.ini"));
    zt::fuzz::writeInputFile(path, data + 1, size - 1);
    const int section = data[0] % int(kProfileSections.size());
    const int key = (data[0] >> 2) % int(kProfileKeys.size());

    std::array<std::array<QString, kProfileKeys.size()>, kProfileSections.size()> before;
    for (int s = 0; s < int(kProfileSections.size()); ++s) {
        for (int k = 0; k < int(kProfileKeys.size()); ++k)
            before[s][k] = readProfileKey(path, s, k);
    }

    const QString full = before[section][key];
    const int bufferSize = 1 + (data[0] >> 4);
    const QString limited = zt::platform::readProfileString(
        path, QString::fromUtf16(kProfileSections[section]), QString::fromUtf16(kProfileKeys[key]),
        kProfileMissing, bufferSize);
    ZT_FUZZ_REQUIRE(limited.size() <= bufferSize - 1);
    ZT_FUZZ_REQUIRE(full.startsWith(limited));

    const QString value = QStringLiteral("written value %1").arg(size);
    if (!zt::platform::writeProfileString(path, QString::fromUtf16(kProfileSections[section]),
                                          QString::fromUtf16(kProfileKeys[key]), value))
        return 0;
    ZT_FUZZ_REQUIRE(readProfileKey(path, section, key) == value);
    const auto sameName = [](const char16_t *a, const char16_t *b) {
        return QString::fromUtf16(a).compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
    };
    for (int s = 0; s < int(kProfileSections.size()); ++s) {
        for (int k = 0; k < int(kProfileKeys.size()); ++k) {
            if (sameName(kProfileSections[s], kProfileSections[section]) &&
                sameName(kProfileKeys[k], kProfileKeys[key]))
                continue;
            ZT_FUZZ_REQUIRE(readProfileKey(path, s, k) == before[s][k]);
        }
    }
    return 0;
}
