// Feeds arbitrary bytes as a ribbon document and as a file-menu document to the fillers, with
// the lookups of the test support answering every identifier. Checks what the ribbon bar
// relies on: a tree or none, never a crash; a ribbon's root is a tab page collection whose
// first page is selected when it has one; every node's parent is the node that holds it; and
// bytes that declare a document type (as a parse within the parser's own limits, which
// expands nothing, finds) give no tree, so that no entity they declare is ever expanded.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/Xml/XmlDocument.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/tests/RibbonTestSupport.h"

#include <QtCore/QByteArray>

#include <cstdint>

namespace {

using kvx::nmZTUI::Ribbons::CRibbonNode;

void checkRibbonFuzzTree(const CRibbonNode &node, int depth)
{
    ZT_FUZZ_REQUIRE(depth < 1000);
    for (int i = 0; i < node.GetNodeCount(); ++i) {
        const CRibbonNode *child = node.ElementAt(i);
        ZT_FUZZ_REQUIRE(child && child->GetParentNode() == &node);
        checkRibbonFuzzTree(*child, depth + 1);
    }
}

/// Whether `bytes` parse and declare a document type.
bool ribbonFuzzDeclaresDocumentType(const QByteArray &bytes)
{
    const auto document = zt::platform::XmlDocument::parse(bytes);
    return document && document->declaresDocumentType();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kvx::test::RibbonTestSupport;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The bytes as they come, and after a byte-order mark, so that most reach the parser.
    const QByteArray inputs[] = {bytes, QByteArray("\xFF\xFE", 2) + bytes};
    for (const QByteArray &input : inputs) {
        const bool documentType = ribbonFuzzDeclaresDocumentType(input);
        CTestRibbonFiller ribbon(true);
        if (const auto tree = ribbon.GenerateNodeFrom(nullptr, input)) {
            ZT_FUZZ_REQUIRE(!documentType);
            ZT_FUZZ_REQUIRE(tree->Kind() == CRibbonNode::EKind::TabPageCollection);
            ZT_FUZZ_REQUIRE(tree->PageSelection() == (tree->GetNodeCount() > 0 ? 0 : -1));
            checkRibbonFuzzTree(*tree, 0);
        }
        CTestFileMenuFiller fileMenu(true);
        if (const auto tree = fileMenu.GenerateNodeFrom(nullptr, input)) {
            ZT_FUZZ_REQUIRE(!documentType);
            ZT_FUZZ_REQUIRE(tree->Kind() == CRibbonNode::EKind::File);
            checkRibbonFuzzTree(*tree, 0);
        }
    }
    return 0;
}
