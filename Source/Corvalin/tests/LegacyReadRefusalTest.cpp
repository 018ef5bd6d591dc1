// An older chart file during whose read the model refuses a change: the open fails with the
// reader's 137 and hands out no project. Inside the open's step a refused change stays
// pending and every later change of the read does nothing, so the open used to answer success
// with the boxes after it left out. A probe group of the file asks for the refused change
// (a property command that carries no property) in the pass and at the place the file gives.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "LegacyBoxStream.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::LegacyReadRefusalTest {

using namespace chart_file;
using namespace legacy_boxes;

constexpr std::uint16_t refusalGroup = probe_group::readRefusal;

/// The answers of the refused changes the probe asked for, in order.
std::vector<int> &refusals()
{
    static std::vector<int> codes;
    return codes;
}

/// At the group's begin marker in the pass its record 1 names, asks the project to set a
/// property on its own sub-chart without giving one.
class CRefusingGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        if (tag == 1 && length >= 2)
            m_pass = std::uint8_t(data[0]);
        if (tag != (refusalGroup | 0x2000) || reader.Pass() != m_pass || !reader.Project())
            return;
        auto *subChart = dynamic_cast<CSubChart *>(reader.Project()->Document().OwnSubChart());
        refusals().push_back(reader.Project()->ExecuteCommand(
            XCommand::ForValue(static_cast<XChSubChart *>(subChart), nullptr)));
    }

private:
    int m_pass = -1;
};

const ZTX::CGroupHandlerRegistration refusingRegistration(refusalGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CRefusingGroup);
});

QByteArray linked(std::uint16_t number)
{
    ZTX::CFixedRecord link = ZTX::CFixedRecord::Plain(0x50, 4);
    link.Set16(0, number);
    return bytesOf(link) + boxAppearance({});
}

/// Box 0 above boxes 1 and 2 (with `boxes`), after a probe group that refuses in `pass`
/// (none: 9).
QByteArray file(int pass, bool withBoxes)
{
    const QByteArray probe =
        marker(refusalGroup) + record(1, u16(pass)) + marker(refusalGroup | 0x2000);
    const QByteArray boxes = boxGroup(boxHeader(0) + boxBranch(0, 0, 0, 0) + linked(1) +
                                      linked(2) + boxHeader(1) + boxHeader(2));
    return stream(documentRecords(probe + (withBoxes ? boxes : QByteArray())));
}

/// The boxes below the top of the project's own sub-chart.
std::size_t boxesBelowTop(CProject &project)
{
    auto *own = dynamic_cast<CSubChart *>(project.Document().OwnSubChart());
    XPtr<XChPosition> top;
    if (!own || !own->GetTopPosition(&top) || !top)
        return 0;
    auto *root = dynamic_cast<CPosition *>(top.Get());
    return root ? root->Children().size() : 0;
}

TEST(LegacyReadRefusal, AChangeTheModelRefusesFailsTheOpenInsteadOfAnEmptySuccess)
{
    struct Row
    {
        int pass;
        bool withBoxes;
        int result;
    };
    // Without boxes the end of the read has no designs to set, and the refusal went unseen.
    for (const Row row : {Row{9, true, prOk}, Row{0, true, prReadFailed},
                          Row{1, true, prReadFailed}, Row{2, true, prReadFailed},
                          Row{9, false, prOk}, Row{1, false, prReadFailed}}) {
        SCOPED_TRACE(testing::Message() << row.pass << (row.withBoxes ? " with boxes" : ""));
        refusals().clear();
        Host host;
        BytesSource source(file(row.pass, row.withBoxes));
        XProject *out = nullptr;
        EXPECT_EQ(XOpenProject(&out, &host.app, &source, -1, nullptr), row.result);
        XPtr<CProject> project;
        project.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
        if (row.result != prOk) {
            EXPECT_EQ(project, nullptr) << "a failed open hands out no project";
            ASSERT_EQ(refusals().size(), 1u);
            EXPECT_TRUE(IsCommandError(refusals()[0])) << "the probe's change was refused";
            continue;
        }
        ASSERT_NE(project, nullptr);
        EXPECT_TRUE(refusals().empty());
        EXPECT_EQ(boxesBelowTop(*project), row.withBoxes ? 2u : 0u) << "the boxes of the file";
    }
}

} // namespace kvx::test::LegacyReadRefusalTest
