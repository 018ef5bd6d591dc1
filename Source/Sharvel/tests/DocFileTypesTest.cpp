// The file types of the document base: a file's type by its extension, a save-dialog entry's
// type, the classes of the types, and the choice between entry, forced type and extension.

#include "DocTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::DocFileTypesTest {

struct SPathCase
{
    const wchar_t *path;
    int type;
};

TEST(DocFileTypes, AFilesTypeIsItsLastExtensionInAnyCase)
{
    const SPathCase cases[] = {
        {L"CHART.ZTX", 29},         {L"chart.ztx.bak", 0},     {L"plain", 0},
        {L"", 0},                   {L"picture.jpeg", 260},    {L"picture.JPG", 260},
        {L"one.qy", 3},             {L"one.qyv", 31},          {L"t.ZtXt", 30},
        {L"x.ztml", 4},             {L"old.zts", 2},           {L"p.gif", 262},
        {L"p.tiff", 263},           {L"p.tif", 0},             {L"p.png", 264},
        {L"p.bmp", 261},            {L"p.wmf", 265},           {L"p.emf", 266},
        {L"page.html", 267},        {L"page.HTM", 267},        {L"dir.ztx/file", 0},
        {L"/a/b.c/chart.ztx", 29},  {L"dir.ztx\\file", 0},     {L".ztx", 29},
        {L"chart.", 0},             {L"chart.ztxx", 0},
    };
    for (const SPathCase &row : cases)
        EXPECT_EQ(CZentrelDocBase::GetFileType(row.path), row.type)
            << QString::fromWCharArray(row.path).toStdString();
    EXPECT_EQ(CZentrelDocBase::GetFileType(static_cast<const wchar_t *>(nullptr)), 0);
}

TEST(DocFileTypes, EachSaveDialogEntryHasItsTypeAndText)
{
    const struct
    {
        int index;
        int type;
        const char *text;
    } cases[] = {
        {0, 29, "Veltrane Zentrel File (*.ztx)|*.ztx|"},
        {1, 30, "Veltrane Zentrel Template (*.ztxt)|*.ztxt|"},
        {2, 25, "Veltrane Zentrel 2012 File (*.ztx)|*.ztx|"},
        {3, 26, "Veltrane Zentrel 2012 Template File (*.ztxt)|*.ztxt|"},
        {4, 21, "Zentrel 9 File (*.ztx)|*.ztx|"},
        {5, 22, "Zentrel 9 Template File (*.ztxt)|*.ztxt|"},
        {6, 4, "Zentrel XML (*.ztml)|*.ztml|"},
        {7, 267, "HTML Document (*.html)|*.html|"},
        {8, 260, "JPEG File (*.jpg)|*.jpg|"},
        {9, 263, "TIFF File (*.tiff)|*.tiff|"},
        {10, 262, "GIF File (*.gif)|*.gif|"},
        {11, 264, "PNG File (*.png)|*.png|"},
        {12, 261, "Windows Bitmap (*.bmp)|*.bmp|"},
        {13, 265, "Windows Metafile (*.wmf)|*.wmf|"},
        {14, 266, "Windows Enhanced Metafile (*.emf)|*.emf|"},
        {-1, 0, ""},
        {15, 0, ""},
        {1000, 0, ""},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(CZentrelDocBase::GetFileType(row.index), row.type) << row.index;
        EXPECT_EQ(CZentrelDocBase::GetFilterEntry(row.index), QString::fromUtf8(row.text))
            << row.index;
    }
}

TEST(DocFileTypes, TheClassOfATypeIsItsRemainderByFour)
{
    // chart, template, viewer, XML
    const struct
    {
        int type;
        bool chart, templ, viewer, xml;
    } cases[] = {
        {0, false, false, false, false},  {-1, false, false, false, false},
        {-4, false, false, false, false}, {1, true, false, false, false},
        {2, false, true, false, false},   {3, false, false, true, false},
        {4, false, false, false, true},   {29, true, false, false, false},
        {30, false, true, false, false},  {31, false, false, true, false},
        {32, false, false, false, true},  {260, false, false, false, true},
        {261, true, false, false, false}, {262, false, true, false, false},
        {263, false, false, true, false}, {264, false, false, false, true},
        {265, true, false, false, false}, {266, false, true, false, false},
        {267, false, false, true, false},
    };
    for (const auto &row : cases) {
        const auto type = EFileType(row.type);
        EXPECT_EQ(CZentrelDocBase::IsChartFileType(type), row.chart) << row.type;
        EXPECT_EQ(CZentrelDocBase::IsTemplateFileType(type), row.templ) << row.type;
        EXPECT_EQ(CZentrelDocBase::IsViewerFileType(type), row.viewer) << row.type;
        EXPECT_EQ(CZentrelDocBase::IsXmlFileType(type), row.xml) << row.type;
        EXPECT_EQ(CZentrelDocBase::IsDirectOpenFileType(type), row.type >= 1) << row.type;
    }
    // A name without an extension is no direct-open type: a document opened from it keeps
    // no path.
    EXPECT_FALSE(CZentrelDocBase::IsDirectOpenFileType(CZentrelDocBase::GetFileType(L"plain")));
    EXPECT_TRUE(
        CZentrelDocBase::IsDirectOpenFileType(CZentrelDocBase::GetFileType(L"picture.jpeg")));
}

TEST(DocFileTypes, TheEntryWinsThenTheForcedTypeThenTheExtension)
{
    CDocTestApp app;
    CTestChartDocument document(app);
    const struct
    {
        int forced;
        const wchar_t *path;
        int index;
        int type;
    } cases[] = {
        {0, L"a.ztx", -1, 29},  {0, L"a.ztx", 15, 29},  {0, L"a.ztx", 1, 30},
        {31, L"a.ztx", -1, 31}, {31, L"a.ztx", 6, 4},   {0, L"plain", -1, 0},
        {32, L"plain", 15, 32}, {0, L"a.qyv", -1, 31},  {25, L"a.png", -1, 25},
    };
    for (const auto &row : cases) {
        document.SetForcedFileType(row.forced);
        EXPECT_EQ(document.GetFileType(row.path, row.index), row.type)
            << row.forced << " " << row.index;
    }
}

} // namespace kvx::test::DocFileTypesTest
