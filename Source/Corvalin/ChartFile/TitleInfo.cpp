#include "Corvalin/ChartFile/TitleInfo.h"

#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/ChartFile/AuthorReader.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectObject.h"

namespace {

/// Where each summary text of the file information goes in the title information.
constexpr int titleSlotOfSummary[5] = {5, 2, 3, 6, 4};

/// The summary texts of the file information record of the chart file `path`; false when it
/// has none.
bool summaryOfFile(const wchar_t *path, kvx::CProjectFileInfo &summary)
{
    CFileReadBytes file(QString::fromWCharArray(path), false);
    kvx::XPtr<kvx::CReadFilter> filter;
    filter.Assign(new kvx::CReadFilter(&file, 1024));
    // The peek first: it sets `ahead` (the order of a call's arguments is the compiler's).
    const char *ahead = nullptr;
    const long count = filter->Peek(&ahead);
    const int prefix = ZTX::CReader::ProbePrefix(ahead, count);
    if (prefix < 0)
        return false;
    kvx::XPtr<ZTX::CReader> reader;
    reader.Assign(new ZTX::CReader(filter.Get(), prefix));
    // The stamp of a file without file information: version 1.
    return reader->GetFileInfo(&summary) == 0 && summary.version != 1;
}

int titleInfoOf(kvx::CProjectTitleInfo &info, kvx::XChartApp *host, const wchar_t *path)
{
    kvx::XProject *made = nullptr;
    const int created = XCreateProject(&made, host, false, nullptr);
    kvx::XPtr<kvx::CProject> project;
    project.Attach(kvx::ProjectObject(made));
    if (!kvx::IsResultSuccess(created))
        return created;
    if (!project)
        return kvx::prWrongArgument;
    CFileReadBytes file(QString::fromWCharArray(path), false);
    kvx::XPtr<kvx::CReadFilter> filter;
    filter.Assign(new kvx::CReadFilter(&file, 1024));
    kvx::XPtr<QY5::CAuthorReader> reader;
    reader.Assign(new QY5::CAuthorReader(filter.Get()));
    if (!filter || !reader)
        return -3;
    project->BeginBatch();
    const int read = reader->ReadChart(project.Get());
    project->EndBatch();
    int result = read;
    if (kvx::IsResultSuccess(read)) {
        // A current file keeps its summary texts in its file information (its copy, read
        // for its authors alone, gives none); an older file's records put them in the project.
        kvx::CProjectFileInfo summary;
        if (!summaryOfFile(path, summary))
            project->FileInfo().GetFileInfo(summary, kvx::CProjectFileInfo::frSummaryTexts);
        for (int i = 0; i < 5; ++i)
            info.texts[titleSlotOfSummary[i]] = summary.texts[i];
        if (kvx::CAuthor *last = QY5::CAuthorReader::LastAuthor(*project)) {
            info.texts[0] = QString::fromUtf16(last->GetName());
            info.texts[1] = QString::fromUtf16(last->GetEmail());
        }
        result = 0;
    }
    reader.Release();
    filter.Release();
    project->ClearHistory(true, true);
    return result;
}

} // namespace

extern "C" int XGetProjectTitleInfo(kvx::CProjectTitleInfo *info, kvx::XChartApp *host,
                                    const wchar_t *path)
{
    if (!info || !host || !path)
        return -5;
    try {
        return titleInfoOf(*info, host, path);
    } catch (...) {
        return kvx::prReadFailed;
    }
}
