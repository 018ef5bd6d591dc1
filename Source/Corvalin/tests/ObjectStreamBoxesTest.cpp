// Boxes read from the object stream: a read of a project with or without a field kept per box
// gives every box what it had (the read asks once whether any field is kept per box, and asks
// again after a field definition's record), and a box added after the read still makes its
// own value of such a field, and only then.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "ObjectStreamBytes.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"
#include "OrgFields.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XChPosition.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test::ObjectStreamBoxesTest {

using object_stream::Host;
using object_stream::NameChartsAndSubCharts;
using object_stream::NewProject;

constexpr std::int16_t personsOwner = 1;
constexpr std::int16_t boxesOwner = 3;

/// The first chart's top box of `project`: the first box below the root of its main sub-chart.
CPosition *topBoxOf(CProject &project)
{
    for (const XPtr<CDataUnknown> &scenario : ChildObjectsOf(&project, ciScenario)) {
        for (const XPtr<CDataUnknown> &hierarchy : ChildObjectsOf(scenario.Get(), ciHierarchy)) {
            for (const XPtr<CDataUnknown> &chart : ChildObjectsOf(hierarchy.Get(), ciChart)) {
                CPosition *root = COrgGenerator::RootOf(chart.Get());
                if (root && !root->Children().empty())
                    return root->Children().front().Get();
            }
        }
    }
    return nullptr;
}

bool holdsOwnValue(CPosition &box, int fieldId)
{
    XPtr<XObj> found;
    return box.FindChild(ciFieldVal, fieldId, &found) && found;
}

TEST(ObjectStreamBoxes, ABoxReadOrAddedAfterAReadHoldsItsOwnValueOfAFieldKeptPerBoxAlone)
{
    struct Case
    {
        const char *what;
        std::int16_t owner; ///< of the department field
    };
    const Case cases[] = {
        {"every field kept by its persons", personsOwner},
        {"the department kept per box", boxesOwner},
    };
    for (const Case &one : cases) {
        SCOPED_TRACE(one.what);
        Host host;
        XPtr<CProject> source = NewProject(host, true);
        ASSERT_TRUE(source);
        COrgGenerator generator(*source, 12);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        NameChartsAndSubCharts(*source);
        CFieldDef *field = generator.Fields().Fields()[COrgFields::departmentField];
        const int fieldId = field->CDataTNamed::GetId();
        {
            CDoingScope step(source.Get());
            field->SetFieldValue(CFieldDef::tagOwner, &one.owner, 0);
        }
        const bool perBox = one.owner == boxesOwner;
        ASSERT_EQ(holdsOwnValue(*generator.Boxes().back(), fieldId), perBox);

        const QByteArray bytes = object_stream::WrittenStream(*source);
        XPtr<CProject> read = NewProject(host, false);
        ASSERT_TRUE(read);
        ASSERT_EQ(object_stream::ReadStreamInto(*read, bytes), 0);
        EXPECT_EQ(COrgCensus::Take(*read), COrgCensus::Take(*source));
        const std::vector<std::string> differences = CProjectComparer::Differences(*source, *read);
        EXPECT_TRUE(differences.empty()) << differences.front();

        // The read is over: a box added by an edit asks the field definitions itself.
        CPosition *top = topBoxOf(*read);
        ASSERT_TRUE(top);
        XPtr<XChPosition> made;
        {
            CDoingScope step(read.Get());
            ASSERT_TRUE(top->AddBox(CPosition::awSubordinate, &made));
        }
        auto *added = dynamic_cast<CPosition *>(made.Get());
        ASSERT_TRUE(added);
        EXPECT_EQ(holdsOwnValue(*added, fieldId), perBox);
        ASSERT_EQ(read->UndoRedo(-1), 0);
        EXPECT_EQ(COrgCensus::Take(*read), COrgCensus::Take(*source)) << "the added box went";
        read->ClearHistory(true, true);
        source->ClearHistory(true, true);
    }
}

} // namespace kvx::test::ObjectStreamBoxesTest
