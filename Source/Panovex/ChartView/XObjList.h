#pragma once
// CXObjList: a list of model objects with an iterator face, for code that hands plain model
// objects to an interface that walks an XIterator. It holds plain pointers: adding an object
// takes no reference, and neither removing nor destroying the list releases one; the objects
// must outlive the list. Like every iterator it hands out each object with one reference the
// caller drops. It is not counted itself (AddRef and Release answer -1): it lives on its
// owner's stack or inside another object, or on the heap, deleted through its destructor.
// (The chart library's list of the same name, kvx::CXObjList, holds a reference on each.)

#include "Corvalin/Model/AutoObj.h"
#include "Smorvale/Model/XIterator.h"

#include <cstddef>
#include <vector>

namespace kvx::nmZTUI::View {

class CXObjList : public XIterator, public CAutoObj
{
public:
    CXObjList() = default;
    ~CXObjList() override;
    CXObjList(const CXObjList &other);
    CXObjList &operator=(const CXObjList &other);

    void AddTail(XObj *object) { m_objects.push_back(object); }
    void AddHead(XObj *object);
    /// Removes every occurrence of `object`; false when it was not listed.
    bool Remove(XObj *object);
    void RemoveAll();
    std::size_t GetCount() const { return m_objects.size(); }
    bool IsEmpty() const { return m_objects.empty(); }
    XObj *GetAt(std::size_t index) const { return m_objects[index]; }
    const std::vector<XObj *> &Objects() const { return m_objects; }

    // XIterator
    XIterator *AsIterator() override { return this; }
    bool xiGetNext(XObj **out) override;
    bool xiRestart() override;
    long xiGetSize() override { return long(m_objects.size()); }
    unsigned long AddRef() override { return CAutoObj::AddRef(); }
    unsigned long Release() override { return CAutoObj::Release(); }

private:
    std::vector<XObj *> m_objects;
    std::size_t m_position = 0;
};

} // namespace kvx::nmZTUI::View
