#include "Corvalin/Boundary/VersionTable.h"

#include "Corvalin/Project/ProjectFileInfo.h"
#include "Smorvale/Model/FileVersions.h"

#include <array>

namespace kvx {

namespace {

constexpr EFileType versionGroup(int group, int kind)
{
    return static_cast<EFileType>(4 * group - 3 + kind);
}

/// A row of version group `group` (1 for the oldest): its four format codes in kind order.
constexpr CVersionRow versionRow(std::int32_t code, int group, const wchar_t *name)
{
    return {code,
            {versionGroup(group, 0), versionGroup(group, 1), versionGroup(group, 2),
             versionGroup(group, 3)},
            name};
}

constexpr std::array<CVersionRow, 16> versionTableRows = {
    versionRow(fileVersion100, 1, L"Zentrel 4SE(or previous)"),
    versionRow(fileVersion101, 2, L"Zentrel 5.0"),
    versionRow(fileVersion110, 2, L"Zentrel 5.1"),
    versionRow(fileVersion111, 2, L"Zentrel 5.1.5"),
    versionRow(fileVersion6, 3, L"Zentrel 6.0"),
    versionRow(fileVersion601, 3, L"Zentrel 6.01"),
    versionRow(fileVersion602, 3, L"Zentrel 6.02"),
    versionRow(fileVersion603, 3, L"Zentrel 6.03"),
    versionRow(fileVersion7, 4, L"Zentrel 7.0"),
    versionRow(fileVersion701, 4, L"Zentrel 7.0.1"),
    versionRow(fileVersion71, 4, L"Zentrel 7.1"),
    versionRow(fileVersion8, 5, L"Zentrel 8.0"),
    versionRow(fileVersion82, 5, L"Zentrel 8.2"),
    versionRow(fileVersion9, 6, L"Zentrel 9.0"),
    versionRow(fileVersion10, 7, L"Zentrel 10.0"),
    versionRow(fileVersion11, 8, L"Zentrel 11.0"),
};

} // namespace

std::span<const CVersionRow> VersionRows()
{
    return versionTableRows;
}

const CVersionRow *VersionRowFor(std::int32_t versionCode)
{
    for (const CVersionRow &row : versionTableRows) {
        if (row.versionCode >= versionCode)
            return &row;
    }
    return nullptr;
}

const wchar_t *CProjectFileInfo::GetProdName(std::wstring &name, int versionCode, EFileType *types)
{
    if (const CVersionRow *row = VersionRowFor(versionCode)) {
        name = row->productName;
        if (types) {
            for (int i = 0; i < 4; ++i)
                types[i] = row->types[i];
        }
        return name.c_str();
    }
    const auto bits = static_cast<std::uint32_t>(versionCode);
    const unsigned major = (bits >> 16) & 0xFFu;
    const unsigned minor = (bits >> 12) & 0xFu;
    const unsigned revision = (bits >> 8) & 0xFu;
    name = L"Zentrel " + std::to_wstring(major) + L"." + std::to_wstring(minor);
    if (revision != 0)
        name += L"." + std::to_wstring(revision);
    if (types) {
        for (int i = 0; i < 4; ++i)
            types[i] = static_cast<EFileType>(ftCurrentChart + i);
    }
    return name.c_str();
}

} // namespace kvx
