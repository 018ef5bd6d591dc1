#include "ZentrelClient/Frame/Ribbon/RibbonDataProvider.h"

#include "Platform/Paths/AppPaths.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "ZentrelClient/Frame/Ribbon/CommandPictures.h"
#include "ZentrelClient/Frame/Ribbon/FileMenuBtnItem.h"
#include "ZentrelClient/Frame/Ribbon/QuickAccessBtnItem.h"
#include "ZentrelClient/Frame/Ribbon/RbnRightBtnItem.h"
#include "ZentrelClient/Frame/Ribbon/RibbonFiller.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/RibbonStrings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

namespace kvx::nmZTUI::Ribbons {

namespace {

/// The largest ribbon document read (the shipped one is far smaller).
constexpr qint64 kLargestRibbonDocument = 16 * 1024 * 1024;

bool hasTabPages(const CRibbonNode &root)
{
    for (int i = 0; i < root.GetNodeCount(); ++i)
        if (root.ElementAt(i)->Kind() == CRibbonNode::EKind::TabPageCollection &&
            root.ElementAt(i)->GetNodeCount() > 0)
            return true;
    return false;
}

} // namespace

CRibbonDataProvider::CRibbonDataProvider(CMainFrameBase *frame)
    : m_pFrame(frame)
{
    // The ribbon's pictures are the library's resources.
    DataFilling::CCommandPictures::EnsureResources();
}

CRibbonDataProvider::~CRibbonDataProvider() = default;

std::shared_ptr<IFiller> CRibbonDataProvider::GetRibbonFiller()
{
    return std::make_shared<CRibbonFiller>();
}

std::shared_ptr<IFiller> CRibbonDataProvider::GetFileMenuFiller()
{
    return std::make_shared<CFileMenuBtnItem>();
}

std::shared_ptr<IFiller> CRibbonDataProvider::GetQuickAccessFiller()
{
    return std::make_shared<CQuickAccessBtnItem>();
}

std::shared_ptr<IFiller> CRibbonDataProvider::GetRightButtonsFiller()
{
    return std::make_shared<CRbnRightBtnItem>();
}

bool CRibbonDataProvider::LoadFileButtonImage(QImage &image)
{
    image = XMLFiller::MakeMagentaTransparent(
        QImage(QStringLiteral(":/zentrel/bitmaps/%1.bmp").arg(kFileButtonBitmap)));
    return !image.isNull();
}

IRecentDocServer *CRibbonDataProvider::GetRecentDocServer()
{
    return m_pFrame ? m_pFrame->GetRecentDocServer() : nullptr;
}

QString CRibbonDataProvider::RibbonDocumentProblem()
{
    const QString folder = zt::platform::dataFolder();
    const QString path = XMLFiller::DocumentPath(
        CRibbonFiller::kResourceId, zt::platform::translationLanguage(QStringLiteral("Sharvel")),
        folder);
    if (path.isEmpty())
        return QStringLiteral("%1en/%2.xml is missing").arg(folder).arg(CRibbonFiller::kResourceId);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be opened").arg(path);
    if (file.size() > kLargestRibbonDocument)
        return QStringLiteral("%1 is too large").arg(path);
    CRibbonFiller filler;
    QString error;
    std::unique_ptr<CRibbonNode> tree = filler.GenerateNodeFrom(nullptr, file.readAll(), &error);
    if (!tree)
        return QStringLiteral("%1: %2").arg(path,
                                            error.isEmpty() ? QStringLiteral("not XML") : error);
    if (tree->GetNodeCount() == 0)
        return QStringLiteral("%1 holds no tab page").arg(path);
    return {};
}

std::unique_ptr<CRibbonHolder> CRibbonDataProvider::MakeRibbon()
{
    auto holder = std::make_unique<CRibbonHolder>(this);
    if (!holder->RibbonWindow() || hasTabPages(holder->Root()))
        return holder;
    QString problem = RibbonDocumentProblem();
    if (problem.isEmpty())
        problem = QStringLiteral("no tab page was made");
    zt::platform::prompter().Message(
        m_pFrame, clientString(nmRibbonText::kRibbonNotRead).arg(problem),
        QCoreApplication::applicationName(), zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    return nullptr;
}

} // namespace kvx::nmZTUI::Ribbons
