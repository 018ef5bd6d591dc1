#pragma once
// The base of every position double: the position interface answered with "nothing" (no
// parent, children, assistant or sub-chart; neither removable nor attachable), the kind and
// the flags from members. A family of doubles overrides what its tests look at; `Interface` is
// the position interface it implements (XChPosition or one derived from it, such as XChBox).

#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx::test {

template <class Interface = XChPosition> class FakePosition : public Interface
{
public:
    int GetKind() override { return kind; }
    std::uint32_t GetFlags(bool) override { return flags; }
    int GetLevel() override { return 0; }
    bool GetParent(XPtr<XChPosition> *out) override { return none(out); }
    bool GetChildren(XPtr<XIterator> *out) override { return none(out); }
    bool GetAssistant(XPtr<XChPosition> *out) override { return none(out); }
    bool GetSecondSpecial(XPtr<XChPosition> *out) override { return none(out); }
    void PlaceBefore(XChPosition *, XChPosition *) override {}
    bool IsRemovable() override { return false; }
    void RemoveBranch() override {}
    bool IsAttachable() override { return false; }
    int GetPositionState() override { return 0; }
    bool GetReferenceFlag() override { return false; }
    bool GetSubChart(XPtr<XObj> *out) override { return none(out); }
    bool GetHierarchy(XPtr<XObj> *out) override { return none(out); }

    int kind = 4;
    std::uint32_t flags = 0;

protected:
    /// Empties `out` and answers false: nothing there.
    template <class T> static bool none(XPtr<T> *out)
    {
        if (out)
            out->Release();
        return false;
    }
};

} // namespace kvx::test
