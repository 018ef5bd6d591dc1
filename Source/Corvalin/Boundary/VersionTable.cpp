#include "Corvalin/Boundary/VersionTable.h"

#include "Corvalin/Project/ProjectFileInfo.h"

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
    versionRow(0x100F2, 1, L"Zentrel 4SE(or previous)"),
    versionRow(0x101F2, 2, L"Zentrel 5.0"),
    versionRow(0x110F2, 2, L"Zentrel 5.1"),
    versionRow(0x111F2, 2, L"Zentrel 5.1.5"),
    versionRow(0x600F2, 3, L"Zentrel 6.0"),
    versionRow(0x601F2, 3, L"Zentrel 6.01"),
    versionRow(0x602F2, 3, L"Zentrel 6.02"),
    versionRow(0x603F2, 3, L"Zentrel 6.03"),
    versionRow(0x700F2, 4, L"Zentrel 7.0"),
    versionRow(0x701F2, 4, L"Zentrel 7.0.1"),
    versionRow(0x710F2, 4, L"Zentrel 7.1"),
    versionRow(0x800F2, 5, L"Zentrel 8.0"),
    versionRow(0x820F2, 5, L"Zentrel 8.2"),
    versionRow(0x900F2, 6, L"Zentrel 9.0"),
    versionRow(0xA00F2, 7, L"Zentrel 10.0"),
    versionRow(0xB00F2, 8, L"Zentrel 11.0"),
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
