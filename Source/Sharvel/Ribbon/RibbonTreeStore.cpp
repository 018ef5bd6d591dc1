#include "Sharvel/Ribbon/RibbonTreeStore.h"

#include "Platform/Archive/Archive.h"
#include "Platform/Registry/Registry.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonTreeArchive.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <map>
#include <tuple>

namespace kvx::nmZTUI::Ribbons {

namespace {

using RibbonStoreKey = std::tuple<int, unsigned, unsigned>;

RibbonStoreKey ribbonStoreKeyOf(const CRibbonNode &node)
{
    return {int(node.Kind()), node.GetCmdID(false), node.GetCmdID(true)};
}

void ribbonStoreIndex(const CRibbonNode &node, std::map<RibbonStoreKey, const CRibbonNode *> &index)
{
    index.emplace(ribbonStoreKeyOf(node), &node);
    for (int i = 0; i < node.GetNodeCount(); ++i)
        ribbonStoreIndex(*node.ElementAt(i), index);
}

void ribbonStorePictures(CRibbonNode &node,
                         const std::map<RibbonStoreKey, const CRibbonNode *> &index)
{
    const auto found = index.find(ribbonStoreKeyOf(node));
    if (found != index.end()) {
        const CRibbonNode &shipped = *found->second;
        if (node.LargeIcon().isNull())
            node.LargeIcon() = shipped.LargeIcon();
        if (node.SmallIcon().isNull())
            node.SmallIcon() = shipped.SmallIcon();
        if (node.CustomIcon().isNull())
            node.CustomIcon() = shipped.CustomIcon();
        if (node.CmdScreenTip() && shipped.CmdScreenTip() &&
            node.CmdScreenTip()->picture.isNull()) {
            CRibbonScreenTip tip = *node.CmdScreenTip();
            tip.picture = shipped.CmdScreenTip()->picture;
            node.CmdScreenTipAttach(std::move(tip));
        }
    }
    for (int i = 0; i < node.GetNodeCount(); ++i)
        ribbonStorePictures(*node.ElementAt(i), index);
}

} // namespace

QString CRibbonTreeStore::DefaultPath()
{
    return zt::platform::registryFolder(zt::platform::HKEY_CURRENT_USER) +
           QStringLiteral("RibbonTree.bin");
}

bool CRibbonTreeStore::Save(CRibbonNode &root, const QString &path, QString *error)
{
    const auto fail = [error, &path](const QString &reason) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Store);
        SaveRibbonTree(archive, root);
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("its folder cannot be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

std::unique_ptr<CRibbonNode> CRibbonTreeStore::Load(const QString &path, QString *error)
{
    if (error)
        error->clear();
    const QFileInfo info(path);
    if (!info.exists())
        return nullptr;
    const auto fail = [error, &path](const QString &reason) -> std::unique_ptr<CRibbonNode> {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
        return nullptr;
    };
    if (!info.isFile())
        return fail(QStringLiteral("it is not a file"));
    if (info.size() > kMaxFileSize)
        return fail(QStringLiteral("it is larger than a ribbon"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QBuffer buffer;
    buffer.setData(file.read(kMaxFileSize + 1));
    buffer.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
    QString reason;
    std::unique_ptr<CRibbonNode> root = LoadRibbonTree(archive, &reason);
    if (!root)
        return fail(reason);
    if (!buffer.atEnd())
        return fail(QStringLiteral("bytes follow the stored ribbon tree"));
    return root;
}

bool CRibbonTreeStore::Applies(const CRibbonNode &stored, const CRibbonNode &shipped)
{
    if (ribbonStoreKeyOf(stored) != ribbonStoreKeyOf(shipped) ||
        stored.GetNodeCount() != shipped.GetNodeCount())
        return false;
    for (int i = 0; i < shipped.GetNodeCount(); ++i)
        if (ribbonStoreKeyOf(*stored.ElementAt(i)) != ribbonStoreKeyOf(*shipped.ElementAt(i)))
            return false;
    return true;
}

void CRibbonTreeStore::TakePictures(CRibbonNode &stored, const CRibbonNode &shipped)
{
    std::map<RibbonStoreKey, const CRibbonNode *> index;
    ribbonStoreIndex(shipped, index);
    ribbonStorePictures(stored, index);
}

} // namespace kvx::nmZTUI::Ribbons
