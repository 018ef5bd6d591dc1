#include "ZentrelClient/Document/ZTDocTemplate.h"

#include "Platform/KeptFile/KeptFile.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "TessarinEdit/View/NotifySelectionProhibitor.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>

#include <algorithm>

namespace kvx {
namespace {

/// The long form of a path: its canonical form when the file exists, else the path itself.
QString docTemplateLongPath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

CZTDocTemplate::CZTDocTemplate(IDocumentHost &host)
    : m_app(host)
{}

CZTDocTemplate::~CZTDocTemplate()
{
    CloseAllDocuments();
}

bool CZTDocTemplate::GetDocString(QString &out, int index) const
{
    switch (index) {
    case filterName:
        out = clientString(nmClientText::kChartFilesFilter) + QStringLiteral("(*.ztx)");
        return true;
    case filterExt:
        out = QStringLiteral(".ztx");
        return true;
    case regFileTypeId:
        out = QStringLiteral("VeltraneZentrel11.Chart");
        return true;
    default:
        break;
    }
    const QStringList fields = QString::fromLatin1(kDocString).split(QLatin1Char('\n'));
    if (index < 0 || index >= fields.size()) {
        out.clear();
        return false;
    }
    out = fields.at(index);
    return !out.isEmpty();
}

nmDesktop::ShellFileType CZTDocTemplate::ShellFileType() const
{
    nmDesktop::ShellFileType type;
    GetDocString(type.typeId, regFileTypeId);
    GetDocString(type.typeName, regFileTypeName);
    GetDocString(type.extension, filterExt);
    return type;
}

void CZTDocTemplate::SetDefaultTitle(CZentrelDoc &document)
{
    QString name;
    GetDocString(name, docName);
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    document.SetTitle(name + QString::number(m_nUntitledCount + 1));
}

CChildFrame *CZTDocTemplate::CreateNewFrame(CZentrelDoc *document)
{
    auto *main = dynamic_cast<CMainFrameBase *>(m_app.HostMainWindow());
    if (!document || !main || !main->MdiArea())
        return nullptr;
    auto *frame = new CChildFrame(document);
    frame->SetChartModel(&document->GetModel());
    frame->SetDocumentCommands(&document->Commands());
    frame->SetCloseHandler([this, document](CChildFrame *closing) {
        // One of several windows of the chart goes alone; the chart stays open in the others.
        if (document->CollectChildFrames().size() > 1) {
            QPointer<CChildFrame> gone(closing);
            QMetaObject::invokeMethod(
                qApp,
                [this, document, gone] {
                    if (gone && FindOpen(document))
                        DestroyFrame(*document, gone);
                },
                Qt::QueuedConnection);
            return true;
        }
        if (!document->SaveModified())
            return false;
        // The frame is in its close event: the document and its frames go after it.
        QMetaObject::invokeMethod(
            qApp, [this, document] { CloseDocument(document); }, Qt::QueuedConnection);
        return true;
    });
    main->MdiArea()->addSubWindow(frame);
    document->AddFrame(frame);
    return frame;
}

void CZTDocTemplate::InitialUpdateFrame(CChildFrame *frame, CZentrelDoc *document,
                                        bool makeVisible)
{
    if (!frame || !document)
        return;
    {
        // Building the tabs selects in the views: nobody hears of it.
        CNotifySelectionProhibitor quiet;
        // The frame takes its place first: the view of the page shown is built at the size
        // it is shown at, so that it opens on the box it brings into sight.
        frame->setWindowTitle(document->GetTitle());
        if (makeVisible)
            frame->showMaximized();
        document->RebuildFrameTabs(frame);
    }
    if (frame->TabWnd()->GetPageCount() > 0)
        frame->ActivateCurrentTab();
}

void CZTDocTemplate::DestroyFrame(CZentrelDoc &document, CChildFrame *frame)
{
    if (!frame)
        return;
    document.RemoveFrame(frame);
    if (document.GetCurrentView() && frame->isAncestorOf(document.GetCurrentView()))
        document.SetCurrentView(nullptr);
    delete frame;
}

CZentrelDoc *CZTDocTemplate::OpenDocumentFile(const QString *path, bool makeVisible)
{
    auto owned = std::make_unique<CZentrelDoc>(&m_app);
    CZentrelDoc &document = *owned;
    CChildFrame *frame = CreateNewFrame(&document);
    if (!frame && m_app.HostMainWindow()) {
        zt::platform::prompter().Message(m_app.HostMainWindow(),
                                         clientString(nmClientText::kFailedToCreateDoc),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
        return nullptr;
    }
    QString longPath;
    if (!path) {
        SetDefaultTitle(document);
        if (!makeVisible)
            document.SetEmbedded(true);
        if (!document.OnNewDocument()) {
            DestroyFrame(document, frame);
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        longPath = docTemplateLongPath(*path);
        const std::wstring wide = longPath.toStdWString();
        const bool opened = document.OnOpenDocument(wide.c_str());
        QGuiApplication::restoreOverrideCursor();
        if (!opened) {
            DestroyFrame(document, frame);
            return nullptr;
        }
        const EFileType type = CZentrelDocBase::GetFileType(wide.c_str());
        if (document.GetModel().GetTemplateKind() != -1 ||
            CZentrelDocBase::IsTemplateFileType(type)) {
            // A template gives a new chart: saving must not write over the template.
            SetDefaultTitle(document);
            ++m_nUntitledCount;
        } else if (CZentrelDocBase::IsDirectOpenFileType(type)) {
            document.SetPathName(longPath);
            document.SetTitle(QFileInfo(longPath).fileName());
            m_app.AddToRecentFileList(longPath);
        } else {
            document.SetTitle(QFileInfo(longPath).completeBaseName());
            document.SetImported(true);
        }
    }
    m_documents.push_back(std::move(owned));
    InitialUpdateFrame(frame, &document, makeVisible);
    if (frame && frame->TabWnd()->GetPageCount() == 0) {
        CloseDocument(&document);
        return nullptr;
    }
    // The views of the opened document make their chart's first box the active one.
    for (CZentrelView *view : document.Notices().ChartViews())
        view->OnUpdate(kNewDocumentHint);
    if (document.IsImported())
        ConvertAndExit(document, longPath);
    m_app.OnDocumentsChanged();
    return &document;
}

unsigned CZTDocTemplate::SaveConversion(CZentrelDoc &document, const QString &openedPath,
                                        const CParamParser &runner)
{
    QString target = runner.m_strSecondFile;
    if (target.isEmpty()) {
        const QFileInfo source(openedPath);
        target = source.dir().filePath(source.completeBaseName() + QStringLiteral(".ztx"));
    }
    if (QFileInfo::exists(target) && !runner.m_bYes) {
        // Nobody answers a question in a batch run: the existing file is kept.
        QString text = clientString(nmClientText::kConvertTargetKept);
        text.replace(QStringLiteral("%s"), target);
        zt::platform::prompter().Message(nullptr, text, QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
        return kConvertTargetKeptCode;
    }
    const std::wstring wide = target.toStdWString();
    if (!document.OnSaveDocument(wide.c_str())) {
        QString text = clientString(nmClientText::kConvertSaveFailed);
        text.replace(QStringLiteral("%s"), target);
        zt::platform::prompter().Message(nullptr, text, QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
        return kConvertSaveFailedCode;
    }
    return 0;
}

void CZTDocTemplate::ConvertAndExit(CZentrelDoc &document, const QString &openedPath)
{
    const CParamParser *runner = m_app.GetRunningCommandLine();
    if (!runner || runner->m_nCommand != CParamParser::eOpen || !runner->m_bNoLaunch)
        return;
    if (const unsigned code = SaveConversion(document, openedPath, *runner))
        m_app.SetExitCode(code);
    if (auto *main = dynamic_cast<CMainFrameBase *>(m_app.HostMainWindow())) {
        main->hide();
        QMetaObject::invokeMethod(main, [main] { main->CloseWithoutSaving(); },
                                  Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }
}

bool CZTDocTemplate::FindOpen(const CZentrelDoc *document) const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [document](const auto &owned) { return owned.get() == document; });
}

void CZTDocTemplate::CloseDocument(CZentrelDoc *document)
{
    auto found = std::find_if(m_documents.begin(), m_documents.end(),
                              [document](const auto &owned) { return owned.get() == document; });
    if (found == m_documents.end())
        return;
    std::unique_ptr<CZentrelDoc> owned = std::move(*found);
    m_documents.erase(found);
    owned->OnCloseDocument();
    for (CChildFrame *frame : owned->CollectChildFrames())
        DestroyFrame(*owned, frame);
    owned.reset();
    m_app.OnDocumentsChanged();
}

void CZTDocTemplate::CloseAllDocuments()
{
    while (!m_documents.empty())
        CloseDocument(m_documents.back().get());
}

std::vector<CZentrelDoc *> CZTDocTemplate::GetDocuments() const
{
    std::vector<CZentrelDoc *> documents;
    for (const auto &owned : m_documents)
        documents.push_back(owned.get());
    return documents;
}

CZentrelDoc *CZTDocTemplate::FindDocument(const QString &path) const
{
    const QString wanted = zt::platform::KeptFile::canonicalPath(path);
    for (const auto &owned : m_documents) {
        if (!owned->GetPathName().isEmpty() &&
            zt::platform::KeptFile::canonicalPath(owned->GetPathName()) == wanted)
            return owned.get();
    }
    return nullptr;
}

} // namespace kvx
