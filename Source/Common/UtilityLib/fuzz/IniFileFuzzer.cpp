// Feeds arbitrary files to the UTF-16 ini file reader. Checks what callers rely on: a file
// that does not load leaves no sections, and a file that loads is saved and read back with
// the same sections, in the same order, with the same parameters, and saves to the same bytes
// again.

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Common/UtilityLib/IniFile.h"

#include <QtCore/QFile>

#include <utility>
#include <vector>

namespace {

using IniSnapshot = std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>>;

IniSnapshot snapshotOfIni(const zt::CIniFile &ini)
{
    IniSnapshot snapshot;
    for (const QString &name : ini.sectionNames()) {
        const zt::CIniSection *section = ini.FindSection(name);
        ZT_FUZZ_REQUIRE(section != nullptr);
        std::vector<std::pair<QString, QString>> parameters;
        for (int i = 0; i < section->GetParameterCount(); ++i) {
            const zt::CIniParameter parameter = section->GetParameterText(i);
            parameters.emplace_back(parameter.name(), parameter.value());
        }
        snapshot.emplace_back(name, std::move(parameters));
    }
    return snapshot;
}

QByteArray iniFileBytes(const QString &path)
{
    QFile file(path);
    ZT_FUZZ_REQUIRE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = zt::fuzz::scratchFilePath(QStringLiteral("input.ini"));
    const QString saved = zt::fuzz::scratchFilePath(QStringLiteral("saved.ini"));
    const QString again = zt::fuzz::scratchFilePath(QStringLiteral("again.ini"));
    zt::fuzz::writeInputFile(input, data, size);

    zt::CIniFile ini;
    if (!ini.Load(input)) {
        ZT_FUZZ_REQUIRE(ini.sectionCount() == 0);
        return 0;
    }
    const IniSnapshot loaded = snapshotOfIni(ini);
    ZT_FUZZ_REQUIRE(ini.Save(saved));

    zt::CIniFile reread;
    ZT_FUZZ_REQUIRE(reread.Load(saved));
    ZT_FUZZ_REQUIRE(snapshotOfIni(reread) == loaded);
    ZT_FUZZ_REQUIRE(reread.Save(again));
    ZT_FUZZ_REQUIRE(iniFileBytes(again) == iniFileBytes(saved));
    return 0;
}
