#pragma once
// What the document tests share: an application derived from the base, as the main program's
// is (its documents are the documents the test registers, its active view the one the test
// names, and its password prompt types the password the test gives), and the smallest chart
// document: its project is a generated organisation or the one its file held, read and
// written through the engine's entry points over the document base's adapters.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgCensus.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Platform/Archive/Archive.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

namespace kvx::test {

class CDocTestApp final : public CZentrelBaseApp
{
public:
    std::vector<IShellDocument *> GetDocuments() const override { return documents; }
    CZTView *GetActiveZTView() override
    {
        ++activeViewAsks;
        return activeView;
    }
    CZTView *getActiveZTView() override { return GetActiveZTView(); }
    bool runPswdDialog(IDecryptor *decryptor, EPswdDialogType type) override
    {
        (void)type;
        ++passwordPrompts;
        return decryptor && !password.isEmpty() && decryptor->TryPassword(password);
    }

    std::vector<IShellDocument *> documents;
    CZTView *activeView = nullptr;
    QString password;
    int passwordPrompts = 0;
    /// How often a save asked for the active view (a template's branch starts there).
    int activeViewAsks = 0;
};

class CTestChartDocument final : public CZentrelDocBase
{
public:
    /// What the serialisation does besides writing the project.
    enum class EWrite { Whole, FailHalfway, KillAfterWriting };

    explicit CTestChartDocument(CDocTestApp &app)
        : m_app(app)
    {}
    ~CTestChartDocument() override { DeleteContents(); }

    /// A generated organisation of `boxes` boxes becomes the document's project.
    bool Generate(int boxes)
    {
        DeleteContents();
        XPtr<CProject> made = CProject::MakeProject(&m_app);
        made->Attach();
        m_project = made;
        m_attached = true;
        m_generator = std::make_unique<COrgGenerator>(*made, boxes);
        if (m_generator->Build() != COrgGenerator::EBuild::Built)
            return false;
        m_attached = true;
        SetModifiedFlag(true);
        return true;
    }
    CProject *Project() const { return m_project.Get(); }
    /// What generated the organisation; null for a project read.
    COrgGenerator *Generator() const { return m_generator.get(); }
    /// The hierarchy the generated organisation was built in; null for a project read.
    CHierarchy *GeneratedHierarchy() const
    {
        return m_generator ? m_generator->Hierarchy() : nullptr;
    }
    /// The main sub-chart of the generated organisation's first chart; null for a project
    /// that was read.
    XPtr<XChSubChart> FirstSubChart() const
    {
        XPtr<XChSubChart> subChart;
        if (!m_generator || m_generator->Charts().empty())
            return subChart;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(m_generator->Charts().front()));
        if (chart)
            chart->GetChartSubChart(&subChart);
        return subChart;
    }

    XProject *GetXProject() override { return m_project.Get(); }
    bool IsModelInPlaceSave() override { return m_inPlace; }
    bool SetModelInPlaceSave(bool inPlace) override
    {
        const bool old = m_inPlace;
        m_inPlace = inPlace;
        return old;
    }

    void Serialize(zt::platform::Archive &archive) override
    {
        if (archive.isStoring()) {
            Qy5Writer writer(archive);
            if (write == EWrite::FailHalfway) {
                static const char half[64] = {};
                writer.Write(sizeof half, half);
                throw zt::platform::ArchiveException(zt::platform::ArchiveException::WriteFault);
            }
            ++inPlaceSaves;
            const int result = XSaveProject(m_project.Get(), &writer, false, ftCurrentChart,
                                            m_inPlace ? 0x2 : 0, L".ztx");
            if (result != 0)
                throw zt::platform::ArchiveException(zt::platform::ArchiveException::WriteFault);
            if (write == EWrite::KillAfterWriting) {
                archive.device().waitForBytesWritten(-1);
                dynamic_cast<QFile &>(archive.device()).flush();
                std::raise(SIGKILL);
            }
            return;
        }
        Qy5Reader reader(archive);
        XProject *read = nullptr;
        const int result = XOpenProject(&read, &m_app, &reader, ftProbe, nullptr);
        if (result < 0 || result > 9 || !read)
            throw zt::platform::ArchiveException(zt::platform::ArchiveException::EndOfFile);
        m_project.Attach(dynamic_cast<CProject *>(read->AsDataUnknown()));
        m_attached = false;
    }
    void DeleteContents() override
    {
        m_generator.reset();
        if (!m_project)
            return;
        m_project->ClearHistory(true, true);
        if (m_attached)
            m_project->Detach();
        m_project.Release();
        m_attached = false;
    }

    // What the main program's document sets for one save.
    void SetForcedFileType(int type) { m_nForcedFileType = EFileType(type); }
    void SetProtection(int kind, const QString &text, const XVariant &prepared)
    {
        m_nProtectKind = kind;
        m_strProtectPassword = text;
        m_protectData = prepared;
    }
    void SetTemporaryFile(bool on) { m_bTemporaryFile = on; }
    void SetSaveType(int type) { m_nSaveType = ESaveType(type); }

    using CZentrelDocBase::SaveAsHTML;
    using CZentrelDocBase::SaveAsPicture;
    using CZentrelDocBase::ShowSaveChartDialog;

    using CZentrelDocBase::IsSaveAsPossible;
    using CZentrelDocBase::SetCurrentZtxFileSettingsBeforeSave;

    EWrite write = EWrite::Whole;
    int inPlaceSaves = 0;

private:
    CDocTestApp &m_app;
    XPtr<CProject> m_project;
    std::unique_ptr<COrgGenerator> m_generator;
    bool m_attached = false;
    bool m_inPlace = false;
};

/// The bytes of a file; empty when it cannot be read.
inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The names in a folder (hidden ones too), sorted.
inline QStringList FolderNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace kvx::test
