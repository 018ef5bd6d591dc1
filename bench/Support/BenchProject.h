#pragma once
// A project for benchmarks: a plain object factory that files every child and whose
// recording operations do nothing, so that a benchmark measures the engine work it names
// rather than undo recording.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Smorvale/Model/XAction.h"

#include <cstdint>
#include <vector>

namespace kvx {

class BenchProject final : public CDataFactory
{
public:
    static XPtr<BenchProject> Make()
    {
        XPtr<BenchProject> project;
        project.Assign(new BenchProject);
        return project;
    }
    int GetClassId() override { return -48; }
    bool AcceptChild(CDataUnknown *child) override
    {
        if (CDataFactory::AcceptChild(child))
            return true;
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void WriteFields(XAction &action) override { action.OnField(-1, nullptr, 0); }
    void Finalize() override
    {
        children.clear();
        CDataFactory::Finalize();
    }

    bool RecordFieldChange(CDataUnknown *, int, const void *, const void *, int, int) override
    {
        return true;
    }
    bool RecordFieldOld(CDataUnknown *, int, const void *, int) override { return true; }
    bool RecordFieldNew(CDataUnknown *, int, const void *, int) override { return true; }
    bool RecordRefChange(CDataUnknown *, int, CDataUnknown *, CDataUnknown *) override
    {
        return true;
    }
    bool RecordRefOld(CDataUnknown *, int, CDataUnknown *) override { return true; }
    bool RecordRefNew(CDataUnknown *, int, CDataUnknown *) override { return true; }
    bool RecordRefChangeReversed(CDataUnknown *, int, CDataUnknown *, CDataUnknown *) override
    {
        return true;
    }
    bool RecordChildChange(CDataUnknown *, int, CDataUnknown *, int) override { return true; }
    bool RecordCallback(CDataUnknown *, std::int32_t, CallbackFn, std::intptr_t) override
    {
        return true;
    }
    bool DoFinalize(CDataUnknown *, const XVariant &, bool) override { return true; }
    void NotifyChanged(CDataUnknown *, int) override {}

    std::vector<XPtr<CDataUnknown>> children;

private:
    BenchProject() = default;
};

} // namespace kvx
