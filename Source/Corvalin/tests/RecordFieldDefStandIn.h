#pragma once

// Field definitions of records for the tests of the objects that refer to fields: what groups
// and summaries list and filters use.

#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "TestModel.h"

namespace kvx::test {

class RecordFieldDefStandIn final : public CDataHolder::Creator
{
public:
    RecordFieldDefStandIn()
        : Creator(ciFieldDef, 0, "RecordFieldDefStandIn", EJoin::StandIn)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new FieldDef(holder, id), out);
    }

private:
    class FieldDef final : public TestNode, public XChFieldDef
    {
    public:
        FieldDef(CDataUnknown *holder, int id)
            : TestNode(holder, id)
        {
            reportedClassId = ciFieldDef;
        }
        int GetId() override { return CDataUnknown::GetId(); }
        long GetId() const override { return const_cast<FieldDef *>(this)->CDataUnknown::GetId(); }
        int FieldType() const override { return 1; }
        int TypeWord() const override { return 1; }
        int GetKind() const override { return 1; }
    };
};

} // namespace kvx::test
