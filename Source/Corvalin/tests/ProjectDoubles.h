#pragma once

// Test doubles of the project's profiles and field definitions: plain test nodes that answer
// the operations the project asks of those classes.

#include <vector>

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "TestModel.h"

namespace kvx::test {

// A profile whose kind the test chooses; it reports when it is detached (deleted).
class ProfileDouble final : public TestNode, public XChProfile
{
public:
    ProfileDouble(CDataUnknown *holder, int id, int kind, std::vector<int> &detached)
        : TestNode(holder, id)
        , m_kind(kind)
        , m_detached(detached)
    {
        reportedClassId = ciProfile;
    }
    int GetProfileKind() override { return m_kind; }
    void Detach() override
    {
        m_detached.push_back(GetId());
        TestNode::Detach();
    }

private:
    int m_kind;
    std::vector<int> &m_detached;
};

// A field definition of a chosen kind that keeps the styles it is given.
class FieldDefDouble final : public TestNode, public XChFieldDef
{
public:
    FieldDefDouble(CDataUnknown *holder, int id, int kindOfValues, int typeWord)
        : TestNode(holder, id)
        , kind(kindOfValues)
        , type(typeWord)
    {
        reportedClassId = ciFieldDef;
    }
    long GetId() const override { return const_cast<FieldDefDouble *>(this)->TestNode::GetId(); }
    int FieldType() const override { return type & 0xFF; }
    int TypeWord() const override { return type; }
    int GetKind() const override { return kind; }
    void SetProp(XProperty *property) override
    {
        auto *style = dynamic_cast<CFieldDefStyle *>(property);
        styles.push_back({property->GetPropId(), property->GetMembers(), style ? style->m_owner : -1});
    }

    struct Given
    {
        EXProperty kind;
        std::int32_t members;
        std::int32_t owner;
    };
    int kind;
    int type;
    std::vector<Given> styles;
};

} // namespace kvx::test
