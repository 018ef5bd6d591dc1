// The stamped mark pass of the object-stream save: each save tells the objects it marks from
// those an earlier pass marked without an unmarking walk, so saves in a row, saves between
// marked copies and saves after the stamps began again all write what the project holds now,
// and the values persons keep in their tables (which the pass passes over) are written as
// their objects were.
// The nested walk that follows the pass hands the storage what every object's own WriteFields
// reports, though it leaves out the headers that only list references.

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Copy/ProjectCopy.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/SerializeMarkedOverseer.h"
#include "Corvalin/Persons/HeldValuesWalk.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "ObjectStreamBytes.h"
#include "ObjectStreamFixture.h"
#include "Smorvale/Model/XChChart.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::MarkPassStampTest {

using object_stream::Host;
using object_stream::NamedOrganisation;

/// The standard overseer, answering for itself that it cannot spare the unmarking: the save
/// storage unmarks the whole tree first, as every save did before passes were stamped.
class UnmarkingOverseer final : public IMarkedOverseer
{
public:
    explicit UnmarkingOverseer(CProject *project)
        : m_standard(project)
    {}
    int OnMarkBegin() override { return m_standard.OnMarkBegin(); }
    int OnStampedMarkBegin() override { return m_standard.OnMarkBegin(); }
    int OnMarkEnd() override { return m_standard.OnMarkEnd(); }
    XObj *GetMarkRoot() override { return m_standard.GetMarkRoot(); }
    bool CollectMarkRoots(std::vector<XObj *> &roots) override
    {
        return m_standard.CollectMarkRoots(roots);
    }
    void OnMarkNotice(XObj *object) override { m_standard.OnMarkNotice(object); }

private:
    CStdMarkedOverseer m_standard;
};

QByteArray saved(CProject &project)
{
    return object_stream::WrittenStream(project);
}

QByteArray savedAfterUnmarking(CProject &project)
{
    UnmarkingOverseer overseer(&project);
    return object_stream::WrittenStreamWith(overseer);
}

/// The first box of the organisation's hierarchy (the children of its first chart's boxes).
CPosition *firstBox(CProject &project)
{
    struct Find final : XDataAction
    {
        void Apply(CDataUnknown *object) override
        {
            if (!box && object->GetClassId() == ciPosition && object->GetId() > 0)
                box = dynamic_cast<CPosition *>(object);
        }
        CPosition *box = nullptr;
    } find;
    project.forAllData(find);
    return find.box;
}

/// The colour of `box`'s line shadow; all ones when it has none.
std::uint32_t lineShadowOf(CPosition *box)
{
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::mColor);
    if (!box->GetProp(&shadow, false) || !(shadow.GetMembers() & CShadowStyle::mColor))
        return 0xFFFFFFFFu;
    return shadow.m_color;
}

/// Gives `box` a line shadow of `colour` in one step of the project.
void giveLineShadow(CProject &project, CPosition *box, std::uint32_t colour)
{
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_color = colour;
    project.OpenStep(0, 0, true);
    box->SetProp(&shadow);
    project.CloseStep(0, false);
    ASSERT_EQ(lineShadowOf(box), colour);
}

TEST(MarkPassStamp, SavesInARowWriteWhatASaveAfterUnmarkingWrites)
{
    Host host;
    XPtr<CProject> project = NamedOrganisation(host, 60);
    ASSERT_TRUE(project);
    const QByteArray unmarked = savedAfterUnmarking(*project);
    ASSERT_GT(unmarked.size(), 1000);
    for (int save = 0; save < 3; ++save)
        EXPECT_EQ(saved(*project), unmarked) << "save " << save;
    // A marked copy's pass unmarks and marks by the objects' marks alone: the next stamped
    // save is not misled by it, and the save after unmarking not by the stamps.
    XPtr<CProject> target = object_stream::NewProject(host, false);
    ASSERT_TRUE(target);
    {
        CProjectCopy copy(static_cast<XObject *>(target.Get()));
        copy.CopyFromProject(project.Get());
    }
    EXPECT_EQ(saved(*project), unmarked);
    EXPECT_EQ(savedAfterUnmarking(*project), unmarked);
    EXPECT_EQ(saved(*project), unmarked);
}

/// The save of `scope`'s tree alone, as an object's serializer writes it (persons hand out
/// their empty fields as well).
QByteArray savedWithin(CDataUnknown *scope)
{
    CSerialzeMarkedOverseer overseer(static_cast<XObj *>(static_cast<XObject *>(scope)));
    return object_stream::WrittenStreamWith(overseer, scope);
}

CPerson *personOf(CPosition *box)
{
    CRecord *record = box ? box->Record() : nullptr;
    XChPerson *held = record ? record->Person() : nullptr;
    return held ? ExactCast<CPerson>(held->AsDataUnknown()) : nullptr;
}

/// The ids of the project's person fields of `type`, in the project's order.
std::vector<int> personFieldsOfType(CProject &project, int type)
{
    std::vector<int> ids;
    CProjectServices *services = ProjectOf(&project);
    if (!services)
        return ids;
    for (const XPtr<CDataUnknown> &object : services->Fields().FieldDefsInOrder()) {
        auto *fieldDef = ExactCast<CFieldDef>(object.Get());
        if (fieldDef && fieldDef->GetKind() == 1 && fieldDef->FieldType() == type)
            ids.push_back(fieldDef->CDataTNamed::GetId());
    }
    return ids;
}

/// Sets the person's value of `fieldDefId` through its value object (or the stand-in of an
/// empty field), in one step, as an editor does.
void setThroughObject(CProject &project, CPerson &person, int fieldDefId, const XVariant &value)
{
    XPtr<XObj> held;
    ASSERT_TRUE(person.GetFieldValue(fieldDefId, &held));
    auto *object = held ? ExactCast<CFieldVal>(held->AsDataUnknown()) : nullptr;
    ASSERT_NE(object, nullptr);
    CDoingScope step(&project);
    object->SetValue(value);
}

// The mark pass passes over the values persons keep in their tables (it made objects of them
// for nothing); the nested walk writes them straight from the tables, as their objects wrote
// themselves: every kind a table keeps (a short text kept in the entry, a longer one in a
// block of its own, an amount, a date, money, a value there but blank).
TEST(MarkPassStamp, ValuesKeptInPersonsTablesAreWrittenAsTheirObjectsWere)
{
    Host host;
    // Filled as an editor fills them, through value objects, which the history then lets go.
    XPtr<CProject> project = NamedOrganisation(host, 60, true);
    ASSERT_TRUE(project);
    CPerson *person = personOf(firstBox(*project));
    ASSERT_TRUE(person);
    const std::vector<int> texts = personFieldsOfType(*project, CFieldValueText::ftText);
    ASSERT_GE(texts.size(), 3u);
    struct Kind
    {
        int fieldDefId;
        XVariant value;
        int keptKind; ///< the kind of the table entry once the value is folded
    };
    std::vector<Kind> kinds(6);
    kinds[0].fieldDefId = texts[0];
    kinds[0].value.SetText(u"Ada");
    kinds[1].fieldDefId = texts[1];
    kinds[1].value.SetText(u"A name longer than an entry holds");
    kinds[2].fieldDefId = texts[2]; // cleared: the value stays, blank
    for (auto &[kind, type] : {std::pair{3, CFieldValueText::ftAmount},
                               std::pair{4, CFieldValueText::ftDate},
                               std::pair{5, CFieldValueText::ftMoney}}) {
        const std::vector<int> fields = personFieldsOfType(*project, type);
        ASSERT_FALSE(fields.empty()) << "type " << type;
        kinds[std::size_t(kind)].fieldDefId = fields.back();
    }
    kinds[3].value.SetDouble(1234.5, xvAmount);
    kinds[4].value.SetDate(45000);
    kinds[5].value.SetMoney(std::int64_t{987650000});
    const int keptKinds[] = {xvText, xvText, xvEmpty, xvAmount, xvDate, xvMoney};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        setThroughObject(*project, *person, kinds[i].fieldDefId, kinds[i].value);
        kinds[i].keptKind = keptKinds[i];
    }
    // The build's and the edits' undo records hold every value as an object until the
    // history goes.
    ASSERT_EQ(person->ValueTable().Size(), 0u);
    const QByteArray asObjects = saved(*project);
    const QByteArray personAsObjects = savedWithin(person);
    ASSERT_GT(asObjects.size(), 1000);
    ASSERT_GT(personAsObjects.size(), 10);
    project->ClearHistory(true, true);
    {
        CDoingScope step(project.Get()); // its end folds the values the history let go
    }
    const CBoxValueTable &table = person->ValueTable();
    for (const Kind &kind : kinds) {
        std::size_t at = 0;
        while (at < table.Size() && table.IdAt(at) != kind.fieldDefId)
            ++at;
        ASSERT_LT(at, table.Size()) << "field " << kind.fieldDefId << " kept in the table";
        XVariant kept;
        table.ValueAt(at, kept);
        EXPECT_EQ(kept.GetKind(), kind.keptKind) << "field " << kind.fieldDefId;
        if (kind.keptKind != xvEmpty) {
            EXPECT_EQ(kept, kind.value) << "field " << kind.fieldDefId;
        }
    }
    EXPECT_EQ(saved(*project), asObjects);
    EXPECT_EQ(savedAfterUnmarking(*project), asObjects);
    EXPECT_EQ(savedWithin(person), personAsObjects);
    EXPECT_GT(table.Size(), kinds.size()) << "the saves left the table as it was";
}

TEST(MarkPassStamp, AFormatNoLongerReferredToIsLeftOutByTheNextSave)
{
    Host host;
    XPtr<CProject> project = NamedOrganisation(host, 30);
    ASSERT_TRUE(project);
    CPosition *box = firstBox(*project);
    ASSERT_NE(box, nullptr);
    const QByteArray before = saved(*project);

    giveLineShadow(*project, box, 0x123456u);
    const QByteArray edited = saved(*project);
    EXPECT_NE(edited, before) << "the box's shadow and its shared format are written";
    EXPECT_EQ(edited, savedAfterUnmarking(*project));

    // Undone, the box refers to its old look again: the format the last save marked is not
    // taken as marked by the next one.
    ASSERT_EQ(project->UndoRedo(-1), 0);
    const QByteArray undone = saved(*project);
    EXPECT_EQ(undone, savedAfterUnmarking(*project));
    EXPECT_EQ(undone, before);
}

TEST(MarkPassStamp, SavesGoOnWritingTheSameAfterTheStampsBeginAgain)
{
    Host host;
    XPtr<CProject> project = NamedOrganisation(host, 5);
    ASSERT_TRUE(project);
    CPosition *box = firstBox(*project);
    ASSERT_NE(box, nullptr);
    // The stamps begin again after 255 (as many as a byte holds), so that the saves below
    // pass the new beginning.
    project->SetLastMarkPassStamp(255);
    const QByteArray first = saved(*project);
    // More saves than there are stamps, with an edit and its undo on the way, so that the
    // objects marked by the edited save carry a stamp that comes round again.
    for (int save = 0; save < 300; ++save) {
        if (save == 10) {
            giveLineShadow(*project, box, 0xABCDEFu);
            EXPECT_NE(saved(*project), first);
            ASSERT_EQ(project->UndoRedo(-1), 0);
        }
        ASSERT_EQ(saved(*project), first) << "save " << save;
    }
    EXPECT_EQ(savedAfterUnmarking(*project), first);
}

/// One event of a walk as text: an object begun or ended, or one attribute with its bytes (the
/// project's product name and format code, which the save storage puts in, by tag alone).
std::string beginEvent(int classId, int id)
{
    return "begin " + std::to_string(classId) + " " + std::to_string(id);
}

std::string fieldEvent(int classId, int tag, const void *data, int count)
{
    std::string event = "field " + std::to_string(tag);
    const int size = AttrElementSize(AttrTypeOf(tag));
    if (classId == ciProject || !data || size == 0)
        return event;
    const int elements = AttrIsCounted(AttrTypeOf(tag)) ? count : 1;
    event += ' ';
    event += QByteArray(static_cast<const char *>(data), elements * size).toHex().toStdString();
    return event;
}

/// The classes whose headers the nested walk may leave out: their records are compared. Other
/// objects are left out of the comparison: a save passes over the ones it did not mark.
bool comparedClass(int classId)
{
    return classId == ciFieldVal || classId == ciRecord || classId == ciPosition;
}

/// What the nested walk of a save hands on to a storage behind it.
class RecordingStorage final : public XStorage
{
public:
    bool BeginObject(int classId, int id, bool) override
    {
        m_open.push_back(classId);
        if (comparedClass(classId))
            events.push_back(beginEvent(classId, id));
        return true;
    }
    void WriteField(int tag, const void *data, int count) override
    {
        if (!m_open.empty() && comparedClass(m_open.back()))
            events.push_back(fieldEvent(m_open.back(), tag, data, count));
    }
    void EndObject(int classId, int, bool) override
    {
        if (!m_open.empty())
            m_open.pop_back();
        if (comparedClass(classId))
            events.push_back("end");
    }
    std::vector<std::string> events;

private:
    std::vector<int> m_open;
};

/// The tree written by every object's own WriteFields, headers and all: each object begun,
/// its attributes as it reports them, its children in its order (the events of the compared
/// classes kept). References are dropped, as the nested walk drops them; persons hand their
/// held values only, as to a whole project's save.
class FullWriteWalk final : public XAction, public XHeldValuesWalk
{
public:
    explicit FullWriteWalk(std::int32_t version)
        : m_version(version)
    {}
    void Walk(XObj *root)
    {
        CDataUnknown *object = root ? root->AsDataUnknown() : nullptr;
        if (!object)
            return;
        XPtr<CDataUnknown> held(object);
        const int classId = object->GetClassId();
        ++begun[classId];
        if (comparedClass(classId))
            events.push_back(beginEvent(classId, object->GetId()));
        m_open.push_back(classId);
        object->WriteFields(*this);
        m_open.pop_back();
        if (comparedClass(classId))
            events.push_back("end");
    }
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (comparedClass(m_open.back()))
            events.push_back(fieldEvent(m_open.back(), tag, data, count));
    }
    void OnLazyValue(XOnDmnd *part) override
    {
        if (part)
            part->Deliver(*this);
    }
    void OnChild(XObj *child) override { Walk(child); }
    const int *GetVersion() override { return &m_version; }
    bool TakesHeldValuesOnly() const override { return true; }

    std::vector<std::string> events;
    std::map<int, int> begun; ///< objects begun, by class

private:
    int m_version;
    std::vector<int> m_open;
};

/// The events the save storage hands on for `project` at `version`, beside those of the full
/// walk of every object's own WriteFields, compared event by event.
void expectNestedWalkWritesWhatTheFullWalkDoes(CProject &project, std::int32_t version)
{
    RecordingStorage recording;
    CStdMarkedOverseer overseer(&project);
    QY5::CStreamTarget target;
    target.version = version;
    XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&recording, &overseer, target));
    int result = -1;
    ASSERT_TRUE(storage->Save(&result));
    ASSERT_EQ(result, 0);

    FullWriteWalk full(version);
    full.Walk(static_cast<XObject *>(&project));
    for (const int classId : {ciFieldVal, ciRecord, ciPosition, ciPerson})
        ASSERT_GT(full.begun[classId], 20) << "class " << classId;
    const std::size_t common = std::min(recording.events.size(), full.events.size());
    for (std::size_t i = 0; i < common; ++i)
        ASSERT_EQ(recording.events[i], full.events[i])
            << "event " << i << " of version " << std::hex << version;
    EXPECT_EQ(recording.events.size(), full.events.size()) << std::hex << version;
}

TEST(MarkPassStamp, TheNestedWalkWritesWhatEveryObjectsOwnWriteFieldsReports)
{
    // From version 6 on a box's header only names objects; before, it may make the
    // version-5 layout its attributes name, and the walk keeps it.
    for (const std::int32_t version : {currentFileVersion, fileVersion6, fileVersion5}) {
        Host host;
        XPtr<CProject> project = NamedOrganisation(host, 25);
        ASSERT_TRUE(project);
        expectNestedWalkWritesWhatTheFullWalkDoes(*project, version);
    }
}

// The persons' values folded into their tables once the history lets their objects go: the
// nested walk writes each table's run of entries straight (from the version of smart values
// on, the whole run at once; before, asking for every entry), the full walk meets the objects
// the persons make of them.
TEST(MarkPassStamp, TheNestedWalkWritesPersonsTablesAsTheirValueObjectsWould)
{
    for (const std::int32_t version :
         {currentFileVersion, CFieldVal::versionSmartValues, fileVersion6, fileVersion5}) {
        Host host;
        XPtr<CProject> project = NamedOrganisation(host, 25, true);
        ASSERT_TRUE(project);
        project->ClearHistory(true, true);
        {
            CDoingScope step(project.Get()); // its end folds the values the history let go
        }
        CPerson *person = personOf(firstBox(*project));
        ASSERT_TRUE(person);
        ASSERT_GT(person->ValueTable().Size(), 3u);
        expectNestedWalkWritesWhatTheFullWalkDoes(*project, version);
    }
}

} // namespace kvx::test::MarkPassStampTest
