#pragma once
// What the chart link tests share: an application derived from the base whose
// OpenDocumentFile reads the chart file into a new chart document of the test support (kept
// under the path as it was asked, or under its canonical form) and records every file it was
// asked to open, and a navigator that records the positions it is handed.

#include "DocTestSupport.h"
#include "Panovex/ChartView/NavigateInfo.h"
#include "Platform/KeptFile/KeptFile.h"

#include <memory>
#include <vector>

namespace kvx::test {

class CLinkTestApp final : public CZentrelBaseApp
{
    /// The application the read projects belong to (never the current one); it outlives the
    /// documents.
    CDocTestApp m_documentApp;

public:
    /// Opens `path` into a new document, at most `openLimit` times in all (a link that opened
    /// more would loop); none when the file does not read as a chart.
    IShellDocument *OpenDocumentFile(const QString &path) override
    {
        opened.push_back(path);
        if (int(opened.size()) > openLimit)
            return nullptr;
        auto document = std::make_unique<CTestChartDocument>(m_documentApp);
        if (!document->OnOpenDocument(path.toStdWString().c_str()))
            return nullptr;
        document->SetPathName(keepCanonical ? zt::platform::KeptFile::canonicalPath(path) : path);
        documents.push_back(std::move(document));
        return documents.back().get();
    }

    /// The files asked to be opened, in order.
    std::vector<QString> opened;
    std::vector<std::unique_ptr<CTestChartDocument>> documents;
    /// Whether an opened document keeps the canonical form of its path (as a document manager
    /// that recognises files does).
    bool keepCanonical = false;
    int openLimit = 8;
};

/// Records the positions it is handed and accepts each; counts the other operation.
class CRecordingNavigator final : public nmNavigate::INavigatePosition
{
public:
    bool NavigatePosition(XChPosition *position, XChart *chart) override
    {
        positions.push_back(position);
        charts.push_back(chart);
        return true;
    }
    bool NavigateNothing() override
    {
        ++documentsTold;
        return false;
    }

    std::vector<XChPosition *> positions;
    std::vector<XChart *> charts;
    int documentsTold = 0;
};

} // namespace kvx::test
