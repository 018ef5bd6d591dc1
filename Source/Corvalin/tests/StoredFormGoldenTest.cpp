// The stored form of every model class a generated organisation holds, pinned at every file
// version a writer may be asked for: the records of all objects of one class, in the order a
// chart writer walks them, hashed into one digest per class and version. A change to how a
// class reads or writes itself must leave these digests as they are.

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSelItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Annotations/SummaryItem.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Scenarios/StagingAreaItem.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FormatRecords.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XVersion.h"
#include "StoredRecordsSupport.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::StoredFormGoldenTest {

namespace {

constexpr int goldenBoxCount = 60;

/// Every file version some class writes differently from its neighbours, oldest first.
constexpr std::int32_t writtenVersions[] = {
    fileVersion5,     fileVersion6Beta,  fileVersion6,      fileVersion601,
    fileVersion7Beta, fileVersion7,      fileVersion71Beta, fileVersion71,
    fileVersion8Beta, fileVersion8,      fileVersion82,     fileVersion9Beta,
    fileVersion9,     fileVersion10Beta, fileVersion10,     currentFileVersion,
};

/// Records that hold the clock's time when the project or an author was made: their bytes are
/// left out of the digests (their tags and counts stay).
bool takenFromClock(int classId, int tag)
{
    constexpr int uniqueNumberTag = 20, firstDateTag = 56, creationDateTag = 72, secondDateTag = 88;
    if (classId == ciProject)
        return tag == uniqueNumberTag || tag == firstDateTag || tag == creationDateTag ||
               tag == secondDateTag;
    return classId == ciAuthor && tag == CAuthor::tagDate;
}

/// The records of every object below `node`, gathered by class in walk order.
void collectByClass(const StoredTreeNode &node, std::map<int, std::vector<FormatRecord>> &out)
{
    std::vector<FormatRecord> &records = out[node.classId];
    // The object's class and id open its share, so that records moving between objects show.
    records.push_back(ValueRecord(-2, node.id));
    for (const StoredTreeRecord &record : node.records) {
        std::vector<char> bytes(record.data.begin(), record.data.end());
        if (takenFromClock(node.classId, record.tag))
            bytes.assign(bytes.size(), 0);
        records.push_back({record.tag, std::move(bytes), record.count});
    }
    for (const StoredTreeNode &child : node.children)
        collectByClass(child, out);
}

/// Digest by class id for one file version.
std::map<int, std::string> digestsAt(CProject &project, std::int32_t version)
{
    std::map<int, std::vector<FormatRecord>> byClass;
    collectByClass(WriteStoredTree(project, version), byClass);
    std::map<int, std::string> digests;
    for (const auto &[classId, records] : byClass)
        digests[classId] = RecordsDigest(records);
    return digests;
}

using Golden = stored_records::GoldenDigest;

// Taken from the writers before their records were described by tables.
const Golden goldenDigests[] = {
#include "StoredFormGolden.inc"
};

/// A field definition of `schema` made as a user makes one; null when the project refused it.
CFieldDef *newField(CProject &project, std::int32_t schema, const char16_t *name)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return nullptr;
    CDoingScope step(&project);
    field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    XVariant text;
    text.SetText(name);
    field->SetValue(text);
    return field;
}

/// The items of a report as a user sets one up: columns of the surname (of a width of its
/// own) and the salary, a descending sort by the salary and a grouping by the department with a
/// summary of the salary; then the report's own look.
void addReportItems(CProject &project, COrgGenerator &generator, XChReport &chReport)
{
    auto *report = dynamic_cast<CReport *>(static_cast<XObj *>(&chReport)->AsDataUnknown());
    ASSERT_TRUE(report);
    const auto idOf = [&](int field) {
        return generator.Fields().Fields().at(field)->CDataTNamed::GetId();
    };
    CDataUnknown *surname = report->AddItem(ciRepSelItem, idOf(COrgFields::surnameField), nullptr);
    ASSERT_TRUE(surname);
    EXPECT_TRUE(report->AddItem(ciRepSelItem, idOf(COrgFields::salaryField), nullptr));
    {
        CDoingScope step(&project);
        const std::int32_t width = 180;
        surname->SetFieldValue(CRepSelItem::tagWidth, &width, 0);
    }
    CDataUnknown *sort = report->AddItem(ciRepSortItem, idOf(COrgFields::salaryField), nullptr);
    ASSERT_TRUE(sort);
    {
        CDoingScope step(&project);
        XVariant descending;
        descending.SetBool(true);
        sort->SetValue(descending);
    }
    auto *group = dynamic_cast<CRepGroupItem *>(
        report->AddItem(ciRepGroupItem, idOf(COrgFields::departmentField), nullptr));
    ASSERT_TRUE(group);
    CRepSummary *summary = group->AddSummary(1);
    ASSERT_TRUE(summary);
    CFieldDef *salary = generator.Fields().Fields().at(COrgFields::salaryField);
    {
        CDoingScope step(&project);
        summary->SetFieldValue(CRepSummary::tagLink, static_cast<CDataUnknown *>(salary),
                               CRepSummary::linkAdd);
    }
    ASSERT_EQ(summary->FieldDefs().size(), 1u);
    // The report's own look: peers included, a filter on the salary, backgrounds of the odd and
    // even rows, a range of levels, and hidden.
    XPropAuto<CReportStyleProp> style(CReportStyle::mTotals | CReportStyle::mExpression |
                                      CReportStyle::mOddRows | CReportStyle::mEvenRows |
                                      CReportStyle::mLowBound | CReportStyle::mHighBound |
                                      CReportStyle::mExtraFlag);
    style.m_includePeers = 1;
    style.m_expression.Assign(new CExpression(
        new expression::CExprValueNode(static_cast<XObj *>(static_cast<XDataUnknown *>(salary))),
        nullptr));
    style.m_oddBackground.m_type = bkSimple;
    style.m_oddBackground.m_color = 0xe0f0ff;
    style.m_evenBackground.m_type = bkSimple;
    style.m_evenBackground.m_color = 0xfff0e0;
    style.m_countWidth = 40;
    style.m_fieldWidth = 120;
    style.m_lowRange = 1;
    style.m_lowLevel = 2;
    style.m_highRange = 1;
    style.m_highLevel = 6;
    style.m_extraFlag = 1;
    {
        CDoingScope step(&project);
        report->SetProp(&style);
    }
    XPtr<CExpression> filter;
    EXPECT_TRUE(report->GetFilter(&filter));
    EXPECT_TRUE(report->IsHidden());
}

/// One drawing of each type a chart holds, as a user's edits leave them: a box holding a legend
/// bound to a box, one holding a table, a free text and a label with a date tag on the page, a
/// date with its format, a picture, a comment with a link and its extra text, a line, and a
/// line label bound to an auxiliary line (older files know it as a label with the marker).
void addDrawings(CProject &project, CChart &chart, CPosition &box, XObj *line)
{
    struct Made
    {
        std::int16_t type;
        std::int16_t part;
        XObj *binding;
    };
    const Made made[] = {
        {CDrawing::typeBox, CDrawing::childLegend, &box},
        {CDrawing::typeBox, CDrawing::childTable, nullptr},
        {CDrawing::typeFreeText, CDrawing::childNone, nullptr},
        {CDrawing::typeLabel, CDrawing::childNone, nullptr},
        {CDrawing::typeDate, CDrawing::childNone, nullptr},
        {CDrawing::typePicture, CDrawing::childNone, nullptr},
        {CDrawing::typeComment, CDrawing::childNone, nullptr},
        {CDrawing::typeLine, CDrawing::childNone, nullptr},
        {CDrawing::typeLineLabel, CDrawing::childNone, line},
    };
    const auto putText = [&](CDrawing &drawing, int tag, const char16_t *text) {
        CDoingScope step(&project);
        drawing.SetFieldValue(tag, text, 0);
    };
    for (const Made &each : made) {
        XPtr<CDrawing> drawing;
        ASSERT_NE(chart.AddDrawing({&drawing, each.binding, each.part}), -1);
        ASSERT_TRUE(drawing);
        {
            CDoingScope step(&project);
            drawing->SetFieldValue(CDrawing::tagType, &each.type, 0);
            const double rect[4] = {1.25, 2.5, 4.75, 3.5};
            drawing->SetFieldValue(CDrawing::tagRect, rect, 4);
        }
        switch (each.type) {
        case CDrawing::typeFreeText:
            putText(*drawing, CDrawing::tagText, u"Board of directors");
            break;
        case CDrawing::typeLabel:
        case CDrawing::typeLineLabel:
            putText(*drawing, CDrawing::tagText, u"Printed <Date> page <Page>");
            break;
        case CDrawing::typeDate: {
            putText(*drawing, CDrawing::tagDateFormat, u"dd MMMM yyyy");
            CDoingScope step(&project);
            const std::int32_t kind = 2;
            drawing->SetFieldValue(CDrawing::tagDateKind, &kind, 0);
            break;
        }
        case CDrawing::typeComment:
            putText(*drawing, CDrawing::tagText, u"Check the budget");
            putText(*drawing, CDrawing::tagLinkTitle, u"Plan");
            putText(*drawing, CDrawing::tagLinkAddress, u"https://example.org/plan");
            EXPECT_TRUE(drawing->SetCommentExtra(u"Ann, 3 May"));
            break;
        default:
            break;
        }
    }
}

/// What the generated organisation does not make by itself: a picture field and a formula
/// field (with a directory column and a profile item of the picture field), a box's own looks of a
/// text and a picture field, connectors of a box (id 1 writes its extra value), an auxiliary line
/// with its ends, a staging-area item with a person and an item below it, and the drawings.
void addBoxLooksAndStaging(CProject &project, COrgGenerator &generator, XChIndex &index,
                           XChProfile &profile)
{
    // The picture field's category offers the looks of pictures, so that the field, and the
    // directory column of it, hold a picture format, a background, a frame and a shadow.
    {
        XPtr<XObj> found;
        ASSERT_TRUE(project.FindChild(ciDesignMap, ciProject, &found));
        auto *map = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
        ASSERT_TRUE(map);
        CDoingScope step(&project);
        XPtr<CDesignList> list = map->EnsureList(CDefaultsStore::CategoryOf(0x105));
        ASSERT_TRUE(list);
        for (const EXProperty kind : {xpImageStyle, xpPictureShadow})
            ASSERT_TRUE(list->EnsureItem(kind));
    }
    CFieldDef *picture = newField(project, 0x105, u"Photo");
    ASSERT_TRUE(picture);
    CFieldDef *formula = newField(project, 0x904, u"Span");
    ASSERT_TRUE(formula);
    {
        CDoingScope step(&project);
        const std::int16_t owner = CFieldDef::formulaOwner;
        formula->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
    }
    EXPECT_TRUE(index.AddField(nullptr, picture->CDataTNamed::GetId(), nullptr));
    auto *directory = dynamic_cast<CIndex *>(&index);
    ASSERT_TRUE(directory);
    const CIndexItem *pictureColumn = directory->ColumnOf(picture->CDataTNamed::GetId());
    ASSERT_TRUE(pictureColumn);
    EXPECT_TRUE(pictureColumn->FormatAt(CIndexItem::tagPicture));
    EXPECT_TRUE(pictureColumn->FormatAt(CIndexItem::tagPictureBackground));
    EXPECT_TRUE(pictureColumn->FormatAt(CIndexItem::tagPictureFrame));
    EXPECT_TRUE(pictureColumn->FormatAt(CIndexItem::tagPictureValueShadow));

    CPosition *box = generator.Boxes().at(1);
    CFieldDef *surname = generator.Fields().Fields().at(COrgFields::surnameField);
    for (CFieldDef *field : {surname, picture}) {
        XPtr<CDataUnknown> made =
            project.CreateObject(box, ciFieldFmt, field->CDataTNamed::GetId(), nullptr);
        auto *format = dynamic_cast<CFieldFmt *>(made.Get());
        ASSERT_TRUE(format);
        XPropAuto<CTextShadowProp> textShadow(CShadowStyle::AllMembers);
        XPropAuto<CPictureShadowProp> pictureShadow(CShadowStyle::AllMembers);
        textShadow.m_offsetX = pictureShadow.m_offsetX = 3;
        CDoingScope step(&project);
        if (field == picture)
            format->SetProp(&pictureShadow);
        else
            format->SetProp(&textShadow);
    }
    for (int id : {0, 1}) {
        XPtr<CDataUnknown> connector = project.CreateObject(box, ciConnector, id, nullptr);
        EXPECT_TRUE(connector);
    }

    auto *chart = dynamic_cast<CChart *>(generator.Charts().at(0));
    ASSERT_TRUE(chart);
    XPtr<XObj> line;
    EXPECT_TRUE(chart->NewAuxLine(&line));

    XPtr<XObj> made;
    generator.Hierarchy()->CreateStagingItem(&made);
    auto *item = dynamic_cast<CStagingAreaItem *>(made ? made->AsDataUnknown() : nullptr);
    ASSERT_TRUE(item);
    XPtr<XChPerson> person;
    generator.Scenario()->CreatePerson(&person);
    ASSERT_TRUE(person);
    {
        CDoingScope step(&project);
        XVariant value;
        value.SetObject(person.Get());
        item->SetValue(value);
    }
    XPtr<XChStagingAreaItem> below;
    item->CreateItem(&below);
    EXPECT_TRUE(below);
    addDrawings(project, *chart, *box, line.Get());
    // Items of the profile: the surname with a caption, the salary, and the picture field,
    // whose item's value looks are a picture's.
    for (CFieldDef *field :
         {surname, generator.Fields().Fields().at(COrgFields::salaryField), picture}) {
        XPtr<XChProfileItem> added;
        EXPECT_TRUE(profile.AddItem(&added, field->CDataTNamed::GetId(), nullptr));
        ASSERT_TRUE(added);
        if (field == surname) {
            CDataUnknown *own = static_cast<XObj *>(added.Get())->AsDataUnknown();
            CDoingScope step(&project);
            own->SetFieldValue(CProfileItem::tagCaptionText, u"Name", 0);
        }
    }
}

/// The project every digest is taken from: a generated organisation and what a user adds
/// around it.
void buildGoldenProject(CProject &project)
{
    COrgGenerator generator(project, goldenBoxCount);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    XVersion &version = *project.GetVersion();
    version.AddAuthor(QStringLiteral("Ann Example"), QStringLiteral("ann@example.org"));
    version.AddAuthor(QStringLiteral("Bob"), QString());
    ASSERT_EQ(project.GetResult(), 0);
    // One object of each kind a user adds to a project beside the organisation.
    XPtr<XChConstant> constant;
    EXPECT_NE(project.Creation().NewConstant(&constant, QStringLiteral("Rate")), -1);
    XPtr<CDataUnknown> group;
    EXPECT_NE(project.Creation().NewExpGroup(&group), -1);
    XPtr<XChCriteria> criteria;
    EXPECT_NE(project.NewCriteria(&criteria, 5), -1);
    XPtr<XChProfile> profile;
    EXPECT_NE(project.NewProfile(&profile), -1);
    XPtr<XChReport> report;
    EXPECT_NE(project.NewReport(&report), -1);
    addReportItems(project, generator, *report);
    XPtr<XChSummary> summary;
    EXPECT_NE(project.NewSummary(&summary), -1);
    // A row of the summary: the salary, with a caption of its own, its cells merged.
    {
        auto *own = dynamic_cast<CSummary *>(static_cast<XObj *>(summary.Get())->AsDataUnknown());
        ASSERT_TRUE(own);
        CFieldDef *salary = generator.Fields().Fields().at(COrgFields::salaryField);
        CDataUnknown *row = own->AddItem(salary->CDataTNamed::GetId(), nullptr);
        ASSERT_TRUE(row);
        CDoingScope step(&project);
        row->SetFieldValue(CSummaryItem::tagText, u"Salaries", 0);
        const std::uint8_t merge = 1;
        row->SetFieldValue(CSummaryItem::tagMerge, &merge, 1);
    }
    XPtr<XChIndex> index;
    EXPECT_NE(project.NewIndex(&index), -1);
    // Two columns of the directory: a text field and an amount field.
    for (int field : {COrgFields::surnameField, COrgFields::salaryField}) {
        CFieldDef *fieldDef = generator.Fields().Fields().at(field);
        EXPECT_TRUE(index->AddField(nullptr, fieldDef->CDataTNamed::GetId(), nullptr));
    }
    XPtr<XChBoxDesign> design;
    EXPECT_NE(project.NewBoxDesign(&design, 3), -1);
    // Parameters of one id, one of each value kind a parameter keeps.
    constexpr int parameterId = 10001;
    XVariant value;
    value.SetText(u"Quarterly");
    EXPECT_TRUE(project.Parameters().SetParamValue(parameterId, 0, value));
    value.SetInt(-42);
    EXPECT_TRUE(project.Parameters().SetParamValue(parameterId, 1, value));
    value.SetBool(true);
    EXPECT_TRUE(project.Parameters().SetParamValue(parameterId, 2, value));
    value.SetAmount(1234.5);
    EXPECT_TRUE(project.Parameters().SetParamValue(parameterId, 3, value));
    const char bytes[] = {1, 0, 2, 3};
    value.SetBytes(sizeof bytes, bytes);
    EXPECT_TRUE(project.Parameters().SetParamValue(parameterId, 4, value));
    addBoxLooksAndStaging(project, generator, *index, *profile);
}

class StoredFormGolden : public ProjectTeardownFixture
{};

} // namespace

TEST_F(StoredFormGolden, EveryClassWritesTheSameRecordsAtEveryVersion)
{
    buildGoldenProject(Project());

    stored_records::ExpectPinnedDigests(goldenDigests, writtenVersions, [&](std::int32_t version) {
        return digestsAt(Project(), version);
    });
    EXPECT_GT(sizeof goldenDigests / sizeof goldenDigests[0], 100u) << "the table is filled";
}

TEST_F(StoredFormGolden, TheSameSeedWritesTheSameDigestsInAnotherProject)
{
    // Guards the pinned digests against anything a build takes from the clock or the machine.
    buildGoldenProject(Project());
    const auto first = digestsAt(Project(), currentFileVersion);
    TakeApart();
    XPtr<CProject> other = AttachedProject();
    buildGoldenProject(*other);
    EXPECT_EQ(digestsAt(*other, currentFileVersion), first);
    other->ClearHistory(true, true);
    other->Detach();
}

} // namespace kvx::test::StoredFormGoldenTest
