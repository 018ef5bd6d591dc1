#pragma once

// Stand-ins for the project's children whose classes the engine does not have yet (field
// definitions, criteria, expression groups, profiles, reports, indexes, designs, scenarios,
// summaries, clampings). A peer answers the class id it is given, writes every notice it
// receives into a shared event log, and answers the field-definition, expression-group and
// profile operations that the project asks of such children.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "TestClassIds.h"
#include "TestModel.h"

#include <memory>
#include <string>
#include <vector>

namespace kvx::test {

enum EPeerClassId : int {
    tciPeer = -1401,
};
static_assert(IsTestClassId(tciPeer));

class TestPeer final : public TestNode,
                       public XChFieldDef,
                       public XChExpGroup,
                       public XChProfile,
                       public XChSubChart
{
public:
    class Creator;

    // Only a peer that stands for a field definition is one.
    XChFieldDef *AsFieldDef() override { return reportedClassId == ciFieldDef ? this : nullptr; }
    using CDataUnknown::GetId;

    // XChFieldDef
    long GetId() const override { return const_cast<TestPeer *>(this)->CDataUnknown::GetId(); }
    int FieldType() const override { return typeWord & 0xFF; }
    int TypeWord() const override { return typeWord; }
    int GetKind() const override { return kind; }
    bool GetBasicFieldDefs(std::vector<XChFieldDef *> &out, bool, bool, bool,
                           const XChFieldDef *) const override
    {
        for (TestPeer *peer : uses)
            out.push_back(peer);
        return true;
    }

    // XChExpGroup
    bool GetFieldDefs(XIterator **out) override;
    bool Check() override { return checkAnswer; }

    // The group flag of an expression group's style (kind 31), the only member kept here.
    using TestNode::GetProp;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;

    // XChProfile
    int GetProfileKind() override { return profileKind; }

    // Notices, logged as "<name> <notice>".
    void OnObjectCreated(XDataUnknown *subject) override { log("created", subject); }
    void OnObjectDeleted(XDataUnknown *subject) override { log("deleted", subject); }
    void OnFieldTypeChanging(XObj *, int value) override
    {
        log("typeChanging " + std::to_string(value));
    }
    void OnFieldTypeChanged(XObj *, int value) override
    {
        log("typeChanged " + std::to_string(value));
    }
    void OnFieldKindChanging(XObj *, int value) override
    {
        log("kindChanging " + std::to_string(value));
    }
    void OnFieldKindChanged(XObj *, int value) override
    {
        log("kindChanged " + std::to_string(value));
    }
    void OnFieldFlagChanging(XObj *) override { log("flagChanging"); }
    void OnFieldFlagChanged(XObj *) override { log("flagChanged"); }
    void ApplyValueSubstitutions(int fieldDefId, std::shared_ptr<nsField::Score>) override
    {
        log("substitutions " + std::to_string(fieldDefId));
    }
    int ExchAttr(int tag, const void *data, int count) override
    {
        if (tag == -52)
            log("link " + std::to_string(count));
        return TestNode::ExchAttr(tag, data, count);
    }

    std::string name;
    std::vector<std::string> *events = nullptr;
    // As a field definition.
    int kind = 1;
    int typeWord = 1;
    std::vector<TestPeer *> uses; ///< what its formula reads
    // As an expression group.
    std::vector<XChFieldDef *> groupFields;
    bool anyField = false;
    bool checkAnswer = false;
    int groupFlag = -1; ///< -1: the style defines no flag
    // As a profile.
    int profileKind = 0;

private:
    TestPeer(CDataUnknown *holder, int id)
        : TestNode(holder, id)
    {}

    void log(const std::string &notice, XDataUnknown *subject = nullptr)
    {
        if (!events)
            return;
        std::string line = name + " " + notice;
        if (CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr)
            line +=
                " " + std::to_string(object->GetClassId()) + ":" + std::to_string(object->GetId());
        events->push_back(line);
    }
};

/// A peer of that class and id, named, attached to the project through its factory (recorded
/// and noted, not announced).
XPtr<TestPeer> AddPeer(CProject &project, int classId, int id, const std::string &name,
                       std::vector<std::string> *events = nullptr);
/// The same, made through the factory's creation (announced to the observers).
XPtr<TestPeer> CreatePeer(CProject &project, int classId, int id, const std::string &name,
                          std::vector<std::string> *events = nullptr);
/// A peer made under the project but not attached to it.
XPtr<TestPeer> MakeLoosePeer(CProject &project, int classId, int id, const std::string &name);
/// An attached project without built-in objects.
XPtr<CProject> PeerProject();

/// The names of the peers of a class in the order the project lists them.
std::vector<std::string> NamesOf(CProject &project, int classId);

/// A visitor that keeps what it is handed.
class RecordingAction final : public XAction
{
public:
    struct Field
    {
        int tag;
        std::vector<unsigned char> bytes;
        int count;
    };

    explicit RecordingAction(const std::int32_t *version = nullptr)
    {
        if (version) {
            m_version = *version;
            m_hasVersion = true;
        }
    }

    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override;
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override
    {
        children.push_back(child ? child->AsDataUnknown() : nullptr);
    }
    const int *GetVersion() override { return m_hasVersion ? &m_version : nullptr; }

    std::vector<Field> fields;
    std::vector<CDataUnknown *> children;

private:
    std::int32_t m_version = 0;
    bool m_hasVersion = false;
};

} // namespace kvx::test
