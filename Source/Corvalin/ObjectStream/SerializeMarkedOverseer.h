#pragma once

// kvx::CSerialzeMarkedOverseer: the overseer of the save walk of one object (the object
// serializers): its begin unmarks the object's tree, its root is the object, and there are no
// further roots. Built on the stack for one write.

#include "Corvalin/Copy/MarkPass.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;

class CSerialzeMarkedOverseer final : public IMarkedOverseer
{
public:
    explicit CSerialzeMarkedOverseer(XObj *root);
    ~CSerialzeMarkedOverseer();
    CSerialzeMarkedOverseer(const CSerialzeMarkedOverseer &) = delete;
    CSerialzeMarkedOverseer &operator=(const CSerialzeMarkedOverseer &) = delete;

    /// Unmarks every object of the root's tree; -5 when the root is no persistent object.
    int OnMarkBegin() override;
    int OnMarkEnd() override { return 0; }
    XObj *GetMarkRoot() override;
    /// None: false.
    bool CollectMarkRoots(std::vector<XObj *> &) override { return false; }
    void OnMarkNotice(XObj *) override {}

    CDataUnknown *Root() const { return m_root.Get(); }

private:
    XPtr<CDataUnknown> m_root;
};

} // namespace kvx
