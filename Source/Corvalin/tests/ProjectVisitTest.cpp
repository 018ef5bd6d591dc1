// The project's visit: its header fields and the order of its children by file version.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Undo/Doing.h"
#include "ProjectPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace kvx::test::ProjectVisitTest {

namespace {

using Names = std::vector<std::string>;

template <typename T> T ValueOf(const RecordingAction::Field &field)
{
    T value{};
    EXPECT_EQ(field.bytes.size(), sizeof(T)) << field.tag;
    if (field.bytes.size() == sizeof(T))
        std::memcpy(&value, field.bytes.data(), sizeof(T));
    return value;
}

std::int32_t WrittenFileType(std::int32_t stored)
{
    XPtr<CProject> project = PeerProject();
    project->ExchAttr(36, &stored, 0);
    RecordingAction action;
    project->WriteFields(action);
    for (const auto &field : action.fields) {
        if (field.tag == 36)
            return ValueOf<std::int32_t>(field);
    }
    ADD_FAILURE() << "no tag 36";
    return 0;
}

// A child of every kind, each with the first version that receives it (0: every version).
struct Child
{
    int classId;
    int id;
    const char *name;
    std::int32_t from;
};

constexpr std::int32_t v6 = 0x600F2;
constexpr std::int32_t v7 = 0x700F2;
constexpr std::int32_t v8 = 0x800F2;
constexpr std::int32_t v9 = 0x900F2;
constexpr std::int32_t v10 = 0xA00F2;

// In the order of the visit.
const Child everyChild[] = {
    {ciAuthor, 1, "author", 0},
    {-32, 1, "pictureRef", 0},
    {-25, 1, "lineFmt", 0},
    {-28, 1, "font", 0},
    {-20, 1, "spacingFmt", 0},
    {-21, 1, "subChartFmt", 0},
    {ciConstant, 1, "constant", v6},
    {ciFieldDef, 1, "person", 0},
    {ciFieldDef, 2, "formula", 0},
    {ciCriteria, 1, "criteria", v7},
    {ciRefGroup, 1, "plainGroup", 0},
    {ciRefGroup, 2, "formulaGroup", v7},
    {ciRefGroup, 3, "anyFieldGroup", v7},
    {ciProfile, 1, "profile", 0},
    {ciProfile, 3, "otherProfile", 0},
    {ciProfile, 2, "newProfile", v7},
    {ciReport, 1, "report", 0},
    {ciIndex, -2, "index2", v7},
    {ciIndex, -1, "index1", v6},
    {ciSummary, 1, "summary", v8},
    {ciIndex, -3, "index3", v10},
    {ciIndex, 5, "index", 0},
    {-19, 1, "boxLayout", 0},
    {4010, 1, "layoutRoot", v6},
    {-49, ciProject, "fieldCtgDefaults", 0},
    {-49, ciDrawing, "drawingDefaults", 0},
    {ciEasyDesign, 1, "easyDesign", 0},
    {ciBoxDesign, 1, "boxDesign", 0},
    {ciScenario, 1, "scenario", 0},
    {ciTracking, 0, "tracking", v8},
    {ciClamping, 1, "clamping", v9},
    {12, 0, "parameter", 0},
};

bool IsFormatOrLayout(int classId)
{
    return (classId >= -32 && classId <= -19) || classId == 4010;
}

class ProjectVisit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = PeerProject();
        // Added in reverse, so that the order of the visit is not the order of insertion.
        // Field definitions are the engine's own; the other children peers.
        for (auto it = std::rbegin(everyChild); it != std::rend(everyChild); ++it) {
            if (it->classId != ciFieldDef) {
                peers[it->name] = AddPeer(*project, it->classId, it->id, it->name);
                continue;
            }
            XPtr<XChFieldDef> made;
            ASSERT_EQ(project->NewFieldDef(&made, it->id), it->id);
            fields[it->name] = XPtr<CFieldDef>(CFieldDef::Of(made.Get()));
            ASSERT_TRUE(fields[it->name]) << it->name;
        }
        SetKind(*fields["formula"], CFieldDef::formulaOwner);
        ASSERT_EQ(fields["person"]->GetKind(), 1);
        peers["plainGroup"]->groupFields = {fields["person"].Get()};
        peers["formulaGroup"]->groupFields = {fields["person"].Get(), fields["formula"].Get()};
        peers["anyFieldGroup"]->anyField = true;
        peers["newProfile"]->profileKind = 3;
        peers["otherProfile"]->profileKind = 1;
        // The lists keep insertion order: bring them into the order of the table.
        for (const Child &child : everyChild) {
            CDataUnknown *pair[2] = {ObjectNamed(child.name), nullptr};
            project->ExchAttr(lcDeleted, pair, child.classId);
        }
    }

    /// Makes a field a formula field (3) or a field of persons (1), as the field's edit does.
    void SetKind(CFieldDef &field, std::int16_t kind)
    {
        CDoingScope edit(project.Get());
        field.SetFieldValue(CFieldDef::tagOwner, &kind, 0);
        EXPECT_EQ(field.GetKind(), kind);
    }

    CDataUnknown *ObjectNamed(const std::string &name)
    {
        const auto field = fields.find(name);
        return field != fields.end() ? static_cast<CDataUnknown *>(field->second.Get())
                                     : peers[name].Get();
    }

    // The names of the peers the visit hands out (cached formats of the project's own
    // defaults and its built-in expression group are left out).
    Names Visit(const std::int32_t *version)
    {
        RecordingAction action(version);
        project->WriteFields(action);
        Names names;
        for (CDataUnknown *child : action.children) {
            if (CFieldDef *field = child->AsFieldDefinition()) {
                for (const auto &[name, made] : fields) {
                    if (made.Get() == field)
                        names.push_back(name);
                }
                continue;
            }
            auto *peer = dynamic_cast<TestPeer *>(child);
            if (peer && !(peer->reportedClassId == ciRefGroup && peer->GetId() == 0))
                names.push_back(peer->name);
        }
        return names;
    }

    XPtr<CProject> project;
    std::map<std::string, XPtr<TestPeer>> peers;
    std::map<std::string, XPtr<CFieldDef>> fields;
};

} // namespace

TEST(ProjectVisitHeader, FieldsInOrderThenTheEndMark)
{
    XPtr<CProject> project = PeerProject();
    const std::int32_t number = 41;
    const double date1 = 45000.5;
    const double date2 = 45001.25;
    const unsigned char valid[2] = {1, 0};
    project->ExchAttr(20, &number, 0);
    project->ExchAttr(56, &date1, 0);
    project->ExchAttr(88, &date2, 0);
    project->ExchAttr(97, valid, 2);
    RecordingAction action;
    project->WriteFields(action);

    std::vector<int> tags;
    for (const auto &field : action.fields)
        tags.push_back(field.tag);
    ASSERT_EQ(tags, (std::vector<int>{20, 36, 99, 56, 72, 88, 97, -1}));
    EXPECT_EQ(ValueOf<std::int32_t>(action.fields[0]), 41);
    EXPECT_EQ(ValueOf<std::int32_t>(action.fields[1]), 29);
    const auto &name = action.fields[2];
    EXPECT_EQ(name.count, 12);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(name.bytes.data()), name.count),
              QStringLiteral("Zentrel 11.0"));
    EXPECT_EQ(ValueOf<double>(action.fields[3]), date1);
    EXPECT_EQ(ValueOf<double>(action.fields[4]), project->VersionInfo().StoredDate(0));
    EXPECT_EQ(ValueOf<double>(action.fields[5]), date2);
    EXPECT_EQ(action.fields[6].count, 2);
    EXPECT_EQ(action.fields[6].bytes, (std::vector<unsigned char>{1, 0}));
    EXPECT_TRUE(action.fields[7].bytes.empty());
    EXPECT_EQ(action.fields[7].count, 0);
}

TEST(ProjectVisitHeader, FileTypeAsWritten)
{
    struct Row
    {
        std::int32_t stored;
        std::int32_t written;
        const char *why;
    };
    const Row rows[] = {
        {1, 29, "no template file type"},
        {29, 29, "a chart file"},
        {0x50002, 0x5001E, "template type 5 above the template file type"},
        {0x7001E, 0x7001E, "template file type 30"},
        {0x50003, 29, "remainder 3"},
        {0, 29, "no file type"},
        {0x3FFFE, 29, "a negative file type"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(WrittenFileType(row.stored), row.written);
    }
}

TEST_F(ProjectVisit, ChildrenByVersion)
{
    struct Row
    {
        const char *what;
        std::int32_t version; ///< 0: the visitor names none
    };
    const Row rows[] = {
        {"current version", 0}, {"11.242", 0xB00F2}, {"10.242", 0xA00F2}, {"10.241", 0xA00F1},
        {"9.241", 0x900F1},     {"8.241", 0x800F1},  {"7.242", 0x700F2},  {"7.241", 0x700F1},
        {"6.242", 0x600F2},     {"6.241", 0x600F1},  {"5.242", 0x500F2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const std::int32_t effective = row.version ? row.version : 0xB00F2;
        Names expected;
        for (const Child &child : everyChild) {
            if (effective >= child.from)
                expected.push_back(child.name);
        }
        EXPECT_EQ(Visit(row.version ? &row.version : nullptr), expected);
    }
}

TEST_F(ProjectVisit, OlderVersionsLeaveOutGroupsOnFormulaFieldsOnly)
{
    const std::int32_t version = 0x700F1;
    SetKind(*fields["formula"], 1); // no formula field left
    const Names names = Visit(&version);
    for (const char *group : {"plainGroup", "formulaGroup", "anyFieldGroup"})
        EXPECT_NE(std::find(names.begin(), names.end(), group), names.end()) << group;
}

TEST_F(ProjectVisit, MarkedCopyLeavesOutFormatsAndLayouts)
{
    RecordingAction normal;
    project->WriteFields(normal);
    const auto cachedCount =
        std::count_if(normal.children.begin(), normal.children.end(), [](CDataUnknown *child) {
            return !dynamic_cast<TestPeer *>(child) && IsFormatOrLayout(child->GetClassId());
        });
    EXPECT_GT(cachedCount, 0) << "the project's own shared formats are visited";

    project->Steps().SetMarkedCopyMode(true);
    RecordingAction marked;
    project->WriteFields(marked);
    project->Steps().SetMarkedCopyMode(false);
    for (CDataUnknown *child : marked.children)
        EXPECT_FALSE(IsFormatOrLayout(child->GetClassId())) << child->GetClassId();
    EXPECT_EQ(marked.children.size() + 7 + std::size_t(cachedCount), normal.children.size())
        << "only the five format peers, the box layout and the layout root are missing";
}

TEST_F(ProjectVisit, EmptySlotsHandOutNothing)
{
    for (const char *name : {"index1", "tracking", "drawingDefaults"})
        project->DeleteObject(peers[name].Get());
    RecordingAction action;
    project->WriteFields(action);
    for (CDataUnknown *child : action.children)
        EXPECT_NE(child, nullptr);
    const Names names = Visit(nullptr);
    EXPECT_EQ(std::find(names.begin(), names.end(), "tracking"), names.end());
}

} // namespace kvx::test::ProjectVisitTest
