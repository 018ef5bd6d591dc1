#pragma once
// CXPropList: a list of properties with an iterator face, handed to the engine wherever an
// iterator is expected, in particular as the value of a property command. It takes no
// reference on Add and owns nothing: the caller keeps every property alive until the command
// has run (callers use properties on their stack). Like every iterator it hands out each
// element with one reference the caller drops. The list itself is not counted.

#include "Corvalin/Model/AutoObj.h"
#include "Smorvale/Model/XIterator.h"

#include <cstddef>
#include <vector>

namespace kvx {

class XProperty;

class CXPropList : public XIterator, public CAutoObj
{
public:
    CXPropList();
    ~CXPropList() override;
    CXPropList(const CXPropList &) = delete;
    CXPropList &operator=(const CXPropList &) = delete;

    void AddTail(XProperty *property);
    std::size_t GetCount() const { return m_properties.size(); }
    bool IsEmpty() const { return m_properties.empty(); }
    XProperty *GetAt(std::size_t index) const { return m_properties[index]; }

    // XIterator: the cursor is empty until Reset.
    XIterator *AsIterator() override { return this; }
    bool xiGetNext(XObj **out) override;
    bool xiRestart() override;
    long xiGetSize() override { return long(m_properties.size()); }

private:
    std::vector<XProperty *> m_properties;
    /// The element the next xiGetNext hands out; the size for an empty cursor.
    std::size_t m_cursor;
};

} // namespace kvx
