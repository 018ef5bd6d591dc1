// Feeds arbitrary bytes to the loader of a stored ribbon tree. Checks what the ribbon relies
// on: a tree or none with its reason, never a crash; every node's parent is the node that
// holds it, no deeper than the loader allows; a tree loaded stores and loads again the same.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/Archive/Archive.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonTreeArchive.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstdint>

namespace {

using kvx::nmZTUI::Ribbons::CRibbonNode;

void checkRibbonTreeFuzzNode(const CRibbonNode &node, int depth)
{
    ZT_FUZZ_REQUIRE(depth <= kvx::nmZTUI::Ribbons::kRibbonTreeMaxDepth);
    for (int i = 0; i < node.GetNodeCount(); ++i) {
        const CRibbonNode *child = node.ElementAt(i);
        ZT_FUZZ_REQUIRE(child && child->GetParentNode() == &node);
        checkRibbonTreeFuzzNode(*child, depth + 1);
    }
}

std::unique_ptr<CRibbonNode> loadRibbonTreeFuzzBytes(const QByteArray &bytes, QString &error)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(in, zt::platform::Archive::Mode::Load);
    return kvx::nmZTUI::Ribbons::LoadRibbonTree(archive, &error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::unique_ptr<CRibbonNode> tree = loadRibbonTreeFuzzBytes(bytes, error);
    if (!tree) {
        ZT_FUZZ_REQUIRE(!error.isEmpty());
        return 0;
    }
    checkRibbonTreeFuzzNode(*tree, 0);
    QByteArray stored;
    {
        QBuffer out(&stored);
        out.open(QIODevice::WriteOnly);
        zt::platform::Archive archive(out, zt::platform::Archive::Mode::Store);
        kvx::nmZTUI::Ribbons::SaveRibbonTree(archive, *tree);
    }
    const std::unique_ptr<CRibbonNode> again = loadRibbonTreeFuzzBytes(stored, error);
    ZT_FUZZ_REQUIRE(again != nullptr);
    QByteArray storedAgain;
    {
        QBuffer out(&storedAgain);
        out.open(QIODevice::WriteOnly);
        zt::platform::Archive archive(out, zt::platform::Archive::Mode::Store);
        kvx::nmZTUI::Ribbons::SaveRibbonTree(archive, *again);
    }
    ZT_FUZZ_REQUIRE(storedAgain == stored);
    return 0;
}
