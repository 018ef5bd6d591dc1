#pragma once

// Doubles of what surrounds a hierarchy in the record tests: a scenario that holds persons and
// hierarchies and notes the fields passed up to it, and a person that notes the records that
// start and stop naming it.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"

#include <vector>

namespace kvx::hierarchy_doubles {

using test::TestNode;

class PersonDouble final : public CDataHolded, public XChPerson
{
public:
    PersonDouble(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciPerson; }
    void AttachRecord(XChRecord *record) override { attached.push_back(record); }
    void DetachRecord(XChRecord *record) override { detached.push_back(record); }
    void GetDisplayName(XVariant &out) override { out.SetText(u"Ada Pike"); }

    std::vector<XChRecord *> attached;
    std::vector<XChRecord *> detached;

private:
    ~PersonDouble() override = default;
};

class ScenarioDouble final : public TestNode, public XChScenario
{
public:
    ScenarioDouble(CDataUnknown *holder, int id)
        : TestNode(holder, id)
    {
        reportedClassId = ciScenario;
    }
    bool FindChild(int classId, int id, XPtr<XObj> *out) override
    {
        return children.Find(classId, id, out);
    }
    void GetChildren(int classId, XPtr<XIterator> *out) override
    {
        children.OfClass(classId, out);
    }
    int ExchAttr(int tag, const void *, int count) override
    {
        fields.push_back({tag, count});
        return 0;
    }
    int AddHierarchy(XPtr<XChHierarchy> *out) override
    {
        out->Release();
        return -1;
    }
    void GetCharts(XPtr<XIterator> *out) override { out->Assign(new CFakeIterator); }
    void GetPersons(XPtr<XIterator> *out) override { out->Assign(new CFakeIterator); }

    struct Field
    {
        int tag;
        int count;
    };
    std::vector<Field> fields;
};

/// A plain child of a chosen class (staging-area items, aux-line formats, rule sets).
class ChildDouble final : public CDataHolded
{
public:
    ChildDouble(CDataUnknown *holder, int id, int classId)
        : CDataHolded(holder, id)
        , m_classId(classId)
    {}
    int GetClassId() override { return m_classId; }

private:
    ~ChildDouble() override = default;
    int m_classId;
};

} // namespace kvx::hierarchy_doubles
