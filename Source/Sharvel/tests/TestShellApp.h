#pragma once
// What the application-base tests share: an application derived from the base, as the main
// program's is, whose documents are small records of the test (the file each shows, the views
// it has, how often its frames were renumbered) and which records the files it was asked to
// open and the start requests it carried out.

#include "Sharvel/App/ShellDocument.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/CommandLine/ParamParser.h"

#include <memory>
#include <vector>

namespace kvx::test {

class CTestShellDocument final : public IShellDocument
{
public:
    explicit CTestShellDocument(QString path)
        : m_path(std::move(path))
    {}
    QString GetPathName() const override { return m_path; }
    void UpdateFrameCounts() override { ++frameCountUpdates; }
    bool ShowsView(const CZTView *view) const override
    {
        return std::find(views.begin(), views.end(), view) != views.end();
    }

    std::vector<const CZTView *> views;
    int frameCountUpdates = 0;

private:
    QString m_path;
};

class CTestShellApp final : public CZentrelBaseApp
{
public:
    using CZentrelBaseApp::OnUpdatePrint;
    using CZentrelBaseApp::OnUpdatePrintSetup;
    using CZentrelBaseApp::OpenWorkspace;

    IShellDocument *OpenDocumentFile(const QString &path) override
    {
        opened.push_back(path);
        documents.push_back(std::make_unique<CTestShellDocument>(path));
        return documents.back().get();
    }
    std::vector<IShellDocument *> GetDocuments() const override
    {
        std::vector<IShellDocument *> all;
        for (const auto &document : documents)
            all.push_back(document.get());
        return all;
    }

    bool ProcessShellCommand(CParamParser &parser) override
    {
        shellCommands.push_back(parser.m_nShellCommand);
        return CZentrelBaseApp::ProcessShellCommand(parser);
    }

    std::vector<QString> opened;
    /// The start requests carried out, by shell command.
    std::vector<int> shellCommands;
    std::vector<std::unique_ptr<CTestShellDocument>> documents;
};

} // namespace kvx::test
