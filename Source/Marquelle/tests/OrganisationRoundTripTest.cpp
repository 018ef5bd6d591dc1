// Whole organisations written as chart documents and read back into new projects: the boxes,
// assistants and co-workers, persons and every field value come back equal, compared object
// by object with the comparer that pairs objects by their place in the walk (a read numbers
// every object anew). What the document does not carry is named below, one entry a member.
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace OrganisationRoundTripTest {

using namespace ZTML::test;
using kvx::test::CComparerDrops;
using kvx::test::CComparerPairing;
using kvx::test::COrgGenerator;
using kvx::test::CProjectComparer;

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

/// The field of a record that names its person.
constexpr int recordPersonTag = 26;

/// A generated organisation whose document shows its first chart; the second chart, which a
/// document does not hold, is deleted as the user would delete it.
struct Organisation
{
    kvx::XPtr<kvx::CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    bool built = false;

    Organisation(int boxes, COrgGenerator::EShape shape)
        : project(kvx::CProject::MakeProject())
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetShape(shape);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        kvx::CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
        kvx::XPtr<kvx::XObj> holder;
        if (!root || !root->GetSubChart(&holder) || !holder)
            return;
        project->ExchAttr(-68, holder->AsDataUnknown(), kvx::ciSubChart);
        ZTX::DownLevelDelete(*project, {kvx::XPtr<kvx::XObj>(static_cast<kvx::XObj *>(
                                           static_cast<kvx::XDataUnknown *>(generator->Charts().back())))});
        project->ClearHistory(true, true);
        built = true;
    }
    ~Organisation()
    {
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
};

struct ReadBack
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    ReadBack() { project->Attach(); }
    ~ReadBack()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
};

/// What a chart document holds of a project, for the comparer: boxes, records, persons, field
/// definitions and the values of the persons' fields (inside their person, by their field).
CComparerPairing pairing(const std::vector<kvx::CFieldDef *> &fields)
{
    CComparerPairing out;
    out.classes = {kvx::ciFieldDef, kvx::ciPosition, kvx::ciPerson, kvx::ciRecord};
    out.through = {{kvx::ciRecord, kvx::ciPosition, -1},
                   {kvx::ciPerson, kvx::ciRecord, recordPersonTag}};
    out.keyed = {kvx::ciFieldVal};
    out.references = {{kvx::ciRecord, recordPersonTag, kvx::ciPerson}};
    // A date travels as its display text, which comes back as the text of a text field.
    for (kvx::CFieldDef *field : fields)
        if (field->FieldType() == kvx::CFieldValueText::ftDate)
            out.absent.emplace_back(kvx::ciFieldVal, int(field->GetId()));
    return out;
}

CComparerDrops drops()
{
    CComparerDrops out;
    out.fields = {
        // The type word of a definition names its kind, not its type code: money of any
        // sub-type comes back as money (0xA03), a date as text.
        {kvx::ciFieldDef, kvx::CFieldDef::tagSchema},
        {kvx::ciFieldDef, kvx::CFieldDef::tagDateFormat},
        // A text field's look is the text look its values name, made anew by the reader:
        // the ids of its font and text format objects differ.
        {kvx::ciFieldDef, kvx::CFieldDef::tagFont},
        {kvx::ciFieldDef, kvx::CFieldDef::tagTextFormat},
        {kvx::ciFieldDef, kvx::CFieldDef::tagFormatValue},
        // A person's key number is the project's serial number in its key: the read numbers
        // the persons of its project afresh.
        {kvx::ciPerson, kvx::CDataTNamed::keyNumberTag},
    };
    return out;
}

TEST(OrganisationRoundTrip, Probe)
{
    Organisation org(40, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    const std::vector<std::string> differences =
        CProjectComparer::Differences(*org.project, *back.project, drops(), pairing(org.generator->Fields().Fields()), 40);
    EXPECT_TRUE(differences.empty()) << joined(differences);
}

} // namespace OrganisationRoundTripTest
