#pragma once

// A project for the tests of the factory and the format cache: its recording operations write
// undo records into its own history, as the real project does, and it keeps its other children
// in a plain list.

#include "ChildList.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"

namespace kvx::test {

class RecordingProject final : public CDataFactory
{
public:
    static XPtr<RecordingProject> Make()
    {
        XPtr<RecordingProject> project;
        project.Assign(new RecordingProject);
        return project;
    }

    int GetClassId() override { return ciProject; }
    bool AcceptChild(CDataUnknown *child) override
    {
        if (CDataFactory::AcceptChild(child))
            return true; // a shared format
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        CDataFactory::RemoveChild(child);
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (it->Get() == child) {
                XPtr<CDataUnknown> kept = *it;
                children.erase(it);
                Delete(child);
                return;
            }
        }
    }
    void GetChildren(int classId, XPtr<XIterator> *out) override
    {
        children.OfClass(classId, out);
    }
    bool FindChild(int classId, int id, XPtr<XObj> *out) override
    {
        if (children.Find(classId, id, out))
            return true;
        // Shared formats are found in the cache, as the real project finds them.
        CDataUnknown *shared = GetCache()->Find(classId, id);
        if (shared && out)
            *out = XPtr<XObj>(static_cast<XObj *>(shared));
        return shared != nullptr;
    }
    void WriteFields(XAction &action) override
    {
        action.OnField(-1, nullptr, 0);
        for (auto &child : children)
            action.OnChild(child.Get());
    }
    void Finalize() override
    {
        children.clear();
        CDataFactory::Finalize();
    }

    bool RecordFieldChange(CDataUnknown *object, int tag, const void *oldData, const void *newData,
                           int oldCount, int newCount) override
    {
        if (CDoing *doing = history.Recorder())
            doing->RecordValue(object, tag, oldData, oldCount, newData, newCount);
        return true;
    }
    bool RecordFieldOld(CDataUnknown *object, int tag, const void *oldData, int count) override
    {
        return RecordFieldChange(object, tag, oldData, nullptr, count, 0);
    }
    bool RecordFieldNew(CDataUnknown *object, int tag, const void *newData, int count) override
    {
        return RecordFieldChange(object, tag, nullptr, newData, 0, count);
    }
    bool RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                         CDataUnknown *newRef) override
    {
        if (CDoing *doing = history.Recorder())
            doing->RecordReference(object, tag, oldRef, newRef);
        return true;
    }
    bool RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *oldRef) override
    {
        if (CDoing *doing = history.Recorder())
            doing->RecordReference(object, tag, oldRef, nullptr, drfOld);
        return true;
    }
    bool RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *newRef) override
    {
        if (CDoing *doing = history.Recorder())
            doing->RecordReference(object, tag, nullptr, newRef, drfNew);
        return true;
    }
    bool RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                 CDataUnknown *oldRef) override
    {
        return RecordRefChange(object, tag, oldRef, newRef);
    }
    bool RecordChildChange(CDataUnknown *object, int code, CDataUnknown *linked, int state) override
    {
        if (CDoing *doing = history.Recorder()) {
            childChanges.push_back(code);
            if (code == lcRuleLink)
                doing->RecordRuleLink(object, linked, state);
            else
                doing->RecordLife(object, code);
        }
        return true;
    }
    bool RecordCallback(CDataUnknown *object, std::int32_t context, CallbackFn fn,
                        std::intptr_t data) override
    {
        if (CDoing *doing = history.Recorder())
            doing->RecordAction(object, context, fn, data);
        return true;
    }
    bool DoFinalize(CDataUnknown *, const XVariant &, bool) override { return true; }
    void NotifyChanged(CDataUnknown *object, int mask) override
    {
        changes.push_back({object, mask});
    }
    void NotifyCreated(CDataUnknown *object) override { NoteAttached(object); }
    void NotifyDeleted(CDataUnknown *object) override { NoteDetaching(object); }

    struct Change
    {
        CDataUnknown *object;
        int mask;
    };

    CUndoHistory history;
    ChildList children;
    std::vector<int> childChanges;
    std::vector<Change> changes;

    /// Work nobody hears about, as the factory's own quiet operations do it.
    template <typename Fn> void Quietly(Fn &&fn)
    {
        QuietScope quiet(*this);
        fn();
    }

private:
    RecordingProject() = default;
};

} // namespace kvx::test
