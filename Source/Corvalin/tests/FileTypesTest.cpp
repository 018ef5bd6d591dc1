// Format codes, the version table with its product names, and how a project keeps its file
// type and template type in one word.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/VersionTable.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Smorvale/Model/XProject.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kvx::test::FileTypesTest {

TEST(FileTypes, KindsAndChartCodes)
{
    struct Row
    {
        int code;
        bool chart, templ, viewer, other;
        int chartCode;
    };
    const Row rows[] = {
        {1, true, false, false, false, 1},    {29, true, false, false, false, 29},
        {30, false, true, false, false, 29},  {2, false, true, false, false, 1},
        {31, false, false, true, false, 29},  {32, false, false, false, true, 29},
        {4, false, false, false, true, 1},    {0, false, false, false, false, 0},
        {-1, false, false, false, false, -1}, {-2, false, false, false, false, -2},
        {-3, false, false, false, false, -3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(IsChartCode(row.code), row.chart);
        EXPECT_EQ(IsTemplateCode(row.code), row.templ);
        EXPECT_EQ(IsViewerCode(row.code), row.viewer);
        EXPECT_EQ(IsOtherFormatCode(row.code), row.other);
        EXPECT_EQ(ChartCodeOf(row.code), row.chartCode);
    }
}

TEST(FileTypes, VersionTableRowsAreOrderedAndGrouped)
{
    const auto rows = VersionRows();
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows.back().versionCode, 0xB00F2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].versionCode & 0xFF, 0xF2);
        if (i > 0) {
            EXPECT_GT(rows[i].versionCode, rows[i - 1].versionCode);
            EXPECT_GE(rows[i].types[0], rows[i - 1].types[0]);
        }
        EXPECT_TRUE(IsChartCode(rows[i].types[0]));
        for (int k = 1; k < 4; ++k)
            EXPECT_EQ(rows[i].types[k], rows[i].types[0] + k);
    }
}

TEST(FileTypes, ProductNamesByVersionCode)
{
    struct Row
    {
        int versionCode;
        const wchar_t *name;
        std::array<int, 4> types;
    };
    const Row rows[] = {
        {0x700F2, L"Zentrel 7.0", {13, 14, 15, 16}},
        {0x702F2, L"Zentrel 7.1", {13, 14, 15, 16}}, // between rows: the next higher one
        {0xF2, L"Zentrel 4SE(or previous)", {1, 2, 3, 4}},
        {0x100F2, L"Zentrel 4SE(or previous)", {1, 2, 3, 4}},
        {0x111F2, L"Zentrel 5.1.5", {5, 6, 7, 8}},
        {0x603F2, L"Zentrel 6.03", {9, 10, 11, 12}},
        {0x820F2, L"Zentrel 8.2", {17, 18, 19, 20}},
        {0xA00F2, L"Zentrel 10.0", {25, 26, 27, 28}},
        {0xB00F2, L"Zentrel 11.0", {29, 30, 31, 32}},
        // Beyond the table the name is built from the code's bits.
        {0xC01F2, L"Zentrel 12.0.1", {29, 30, 31, 32}},
        {0xC00F2, L"Zentrel 12.0", {29, 30, 31, 32}},
        {0xD52F2, L"Zentrel 13.5.2", {29, 30, 31, 32}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.versionCode);
        std::wstring name = L"stale";
        EFileType types[4] = {ftProbe, ftProbe, ftProbe, ftProbe};
        const wchar_t *answered = CProjectFileInfo::GetProdName(name, row.versionCode, types);
        EXPECT_EQ(name, row.name);
        EXPECT_EQ(answered, name.c_str());
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(types[k], row.types[static_cast<std::size_t>(k)]);
    }
    // Without a place for the types only the name is given.
    std::wstring name;
    EXPECT_EQ(std::wstring(CProjectFileInfo::GetProdName(name, 0x900F2, nullptr)), L"Zentrel 9.0");
}

TEST(FileTypes, SetFileTypePacksTheTemplateTypeForTemplatesOnly)
{
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, nullptr, false, nullptr), 0);
    ASSERT_NE(made, nullptr);
    auto *project = dynamic_cast<CProject *>(made->AsDataUnknown());
    ASSERT_NE(project, nullptr);
    struct Row
    {
        EFileType fileType;
        ETemplateType templateType;
        int readFileType;
        int readTemplateType;
        std::int32_t word;
    };
    const Row rows[] = {
        {ftCurrentTemplate, ttFolder2, 30, 2, 0x2001E},
        {ftCurrentChart, ttFolder2, 29, -1, 29},
        {static_cast<EFileType>(6), ttFolder3, 6, 3, 0x30006},
        {ftCurrentTemplate, ttFolder0, 30, 0, 30},
        {ftCurrentViewer, ttFolder1, 31, -1, 31},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.word);
        XSetFileType(made, row.fileType, row.templateType);
        EXPECT_EQ(project->VersionInfo().FileType(), row.readFileType);
        EXPECT_EQ(project->VersionInfo().TemplateType(), row.readTemplateType);
        EXPECT_EQ(project->VersionInfo().FileTypeWord(), row.word);
    }
    // Nothing to set on no project.
    XSetFileType(nullptr, ftCurrentTemplate, ttFolder1);
    made->Release();
}

} // namespace kvx::test::FileTypesTest
