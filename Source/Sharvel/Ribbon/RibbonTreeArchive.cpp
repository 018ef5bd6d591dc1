#include "Sharvel/Ribbon/RibbonTreeArchive.h"

#include "Platform/Archive/Archive.h"
#include "Sharvel/Ribbon/RibbonCustomStyleNode.h"
#include "Sharvel/Ribbon/RibbonExcludeQATB.h"
#include "Sharvel/Ribbon/RibbonNode.h"

#include <cstdint>

namespace kvx::nmZTUI::Ribbons {

namespace {

using EKind = CRibbonNode::EKind;

void saveRibbonTreeNode(zt::platform::Archive &archive, CRibbonNode &node)
{
    archive << QString::fromLatin1(node.RuntimeClassName()) << std::uint32_t(node.Schema());
    node.Serialize(archive);
    archive << node.GetTextUser();
    archive << std::uint32_t(node.GetNodeCount());
    for (int i = 0; i < node.GetNodeCount(); ++i)
        saveRibbonTreeNode(archive, *node.ElementAt(i));
}

std::unique_ptr<CRibbonNode> makeRibbonTreeNode(const QString &className, std::uint32_t schema)
{
    if (className == QLatin1String("CRibbonNode") && schema == 1)
        return std::make_unique<CRibbonNode>(EKind::Button);
    if (className == QLatin1String("CExcludeQATB") && schema == 1)
        return std::make_unique<Nodes::CExcludeQATB>(EKind::Button);
    // A versionable class reads every schema up to its own.
    constexpr std::uint32_t versionable = 0x80000000u;
    if (className == QLatin1String("CCustomStyleRibbonNode") && (schema & versionable) &&
        (schema & ~versionable) >= 1 &&
        (schema & ~versionable) <= (Nodes::CCustomStyleRibbonNode::kSchema & ~versionable))
        return std::make_unique<Nodes::CCustomStyleRibbonNode>();
    return nullptr;
}

std::unique_ptr<CRibbonNode> loadRibbonTreeNode(zt::platform::Archive &archive,
                                                std::uint32_t version, int depth, QString &error)
{
    if (depth > kRibbonTreeMaxDepth) {
        error = QStringLiteral("the tree is nested deeper than %1 levels").arg(kRibbonTreeMaxDepth);
        return nullptr;
    }
    QString className;
    std::uint32_t schema = 0;
    archive >> className >> schema;
    std::unique_ptr<CRibbonNode> node = makeRibbonTreeNode(className, schema);
    if (!node) {
        error = QStringLiteral("unknown node class \"%1\" of schema 0x%2")
                    .arg(className.left(64))
                    .arg(schema, 0, 16);
        return nullptr;
    }
    if (!node->Serialize(archive)) {
        error = QStringLiteral("a field of a \"%1\" node is out of its range").arg(className);
        return nullptr;
    }
    if (version >= 2) {
        QString userText;
        archive >> userText;
        node->SetTextUser(userText);
    }
    std::uint32_t children = 0;
    archive >> children;
    // Every child takes bytes of its own, so a count larger than the bytes left ends at the
    // end of the bytes.
    for (std::uint32_t i = 0; i < children; ++i) {
        std::unique_ptr<CRibbonNode> child = loadRibbonTreeNode(archive, version, depth + 1, error);
        if (!child)
            return nullptr;
        node->InsertNode(std::move(child));
    }
    return node;
}

} // namespace

void SaveRibbonTree(zt::platform::Archive &archive, CRibbonNode &root)
{
    archive << kRibbonTreeVersion;
    saveRibbonTreeNode(archive, root);
}

std::unique_ptr<CRibbonNode> LoadRibbonTree(zt::platform::Archive &archive, QString *error)
{
    QString reason;
    std::unique_ptr<CRibbonNode> root;
    try {
        std::uint32_t version = 0;
        archive >> version;
        if (version < 1 || version > kRibbonTreeVersion)
            reason = QStringLiteral("unknown version %1 of a stored ribbon tree").arg(version);
        else
            root = loadRibbonTreeNode(archive, version, 0, reason);
    } catch (const zt::platform::ArchiveException &) {
        reason = QStringLiteral("the stored ribbon tree is cut short");
        root.reset();
    }
    if (!root && error)
        *error = reason;
    return root;
}

} // namespace kvx::nmZTUI::Ribbons
