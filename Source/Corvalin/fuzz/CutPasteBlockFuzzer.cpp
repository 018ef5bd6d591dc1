// Feeds arbitrary bytes, as the clipboard's cut-and-paste block of a project, to the question
// whether a paste is a move inside one chart (FieldValInheritor::GetCutPasteFlags). The first
// byte chooses whether bytes 4 to 19 of the block are replaced by the project's own chart
// identifier (bit 0), so that the matching path is reached; the rest is the block, held in a
// value of exactly its length, so that a read past it is caught. Besides the sanitizers it
// checks the answer: a move exactly when the block holds its three members (24 bytes or more),
// its mode is a cut and its identifier is the project's; the same answer when asked again, and
// the block left as it was.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Copy/FieldValInheritor.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "FuzzProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XVersion.h"

#include <QByteArray>
#include <QUuid>

#include <cstdint>
#include <cstring>

namespace {

namespace cpbf {

using kvxutils::Field::FieldValInheritor;

/// A project with one scenario, hierarchy and chart and one record box under the chart's root.
struct PasteBoard
{
    kvx::XPtr<kvx::CProject> project;
    kvx::XPtr<kvx::CScenario> scenario;
    kvx::XPtr<kvx::CPosition> box;
    QByteArray identity;

    bool Make()
    {
        project = kvx::fuzz_support::NewAttachedProject();
        kvx::XPtr<kvx::XChScenario> scenarioMade;
        project->Creation().NewScenario(&scenarioMade, nullptr);
        scenario = kvx::XPtr<kvx::CScenario>(dynamic_cast<kvx::CScenario *>(scenarioMade.Get()));
        kvx::XPtr<kvx::XChHierarchy> hierarchyMade;
        if (!scenario || scenario->CreateHierarchy(&hierarchyMade) == -1)
            return false;
        auto *hierarchy = dynamic_cast<kvx::CHierarchy *>(hierarchyMade.Get());
        kvx::XPtr<kvx::XChart> chart;
        kvx::XPtr<kvx::XChSubChart> main;
        if (!hierarchy || hierarchy->CreateChart(&chart) == -1 || !chart ||
            !chart->GetChartSubChart(&main) || !main)
            return false;
        auto *subChart = dynamic_cast<kvx::CSubChart *>(main.Get());
        kvx::CPosition *root = subChart ? subChart->Root() : nullptr;
        if (!root)
            return false;
        {
            kvx::CDoingScope step(project.Get());
            kvx::CHierarchyEdit(*hierarchy).AddSubordinate(&box, root, -1);
        }
        QUuid id;
        if (!box || !project->GetVersion()->GetIdentity(id))
            return false;
        identity = id.toRfc4122();
        project->ClearHistory(true, true);
        return identity.size() == 16;
    }
    void TakeApart()
    {
        box.Release();
        scenario.Release();
        if (project) {
            project->ClearHistory(true, true);
            project->Detach();
        }
    }
};

/// The answer the block should give, read here on its own.
bool expectedMove(const QByteArray &block, const QByteArray &identity)
{
    if (block.size() < FieldValInheritor::cutPasteBlockSize)
        return false;
    std::int32_t mode = 0;
    std::memcpy(&mode, block.constData() + 20, sizeof mode);
    return mode == FieldValInheritor::cutMode &&
           std::memcmp(block.constData() + 4, identity.constData(), 16) == 0;
}

void checkCutPasteBlock(PasteBoard &paste, QByteArray block, bool ownIdentity)
{
    if (ownIdentity && block.size() >= 20)
        std::memcpy(block.data() + 4, paste.identity.constData(), 16);
    kvx::XVariant value;
    if (!value.SetBytes(static_cast<std::uint32_t>(block.size()), block.constData()) &&
        !block.isEmpty())
        return;
    ZT_FUZZ_REQUIRE(
        paste.project->Parameters().SetParamValue(FieldValInheritor::cutPasteBlock, 0, value));
    const bool move = expectedMove(block, paste.identity);
    const auto answer = FieldValInheritor::GetCutPasteFlags(paste.box.Get(), paste.box.Get());
    ZT_FUZZ_REQUIRE(answer == (move ? kvxutils::Field::fdfOnMove : kvxutils::Field::fdfOnCopy));
    ZT_FUZZ_REQUIRE(FieldValInheritor::GetCutPasteFlags(paste.box.Get(), paste.box.Get()) ==
                    answer);
    kvx::XVariant kept;
    ZT_FUZZ_REQUIRE(
        paste.project->Parameters().GetParamValue(FieldValInheritor::cutPasteBlock, 0, kept));
    ZT_FUZZ_REQUIRE(kept.GetKind() == value.GetKind());
    if (kept.GetKind() == kvx::xvBytes) {
        ZT_FUZZ_REQUIRE(kept.GetBytesLength() == static_cast<std::uint32_t>(block.size()));
        ZT_FUZZ_REQUIRE(block.isEmpty() ||
                        std::memcmp(kept.GetBytes(), block.constData(),
                                    static_cast<std::size_t>(block.size())) == 0);
    }
}

} // namespace cpbf

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > 1 << 12)
        return 0;
    cpbf::PasteBoard paste;
    ZT_FUZZ_REQUIRE(paste.Make());
    cpbf::checkCutPasteBlock(
        paste, QByteArray(reinterpret_cast<const char *>(data) + 1, static_cast<int>(size - 1)),
        (data[0] & 1) != 0);
    paste.TakeApart();
    return 0;
}
