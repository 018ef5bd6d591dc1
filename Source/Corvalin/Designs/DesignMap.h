#pragma once

// CDesignMap: the design of one kind of chart element (a box, a position, a sub-chart, the
// drawings, the field categories): design lists keyed by field, the list of key -1 designing
// the element itself. The project holds two of them from its start, the field-category
// defaults (id -48) and the drawing defaults (id -36). A design map has no name of its own.

#include "Corvalin/Model/ChildContainers.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChDesignMap.h"

namespace kvx {

class CDesignList;

class CDesignMap : public CDataTNamed, public XChDesignMap
{
public:
    /// The text a design map shows for a name.
    static constexpr char16_t unnamedText[] = u"--unnamed object--";

    CDesignMap(CDataUnknown *holder, int id);

    /// The list of that key into `out`; false and null when there is none. Nothing is made.
    bool FindList(int key, XPtr<CDesignList> *out) const;
    /// The list of that key, made when the map has none; null when it cannot be made.
    XPtr<CDesignList> EnsureList(int key);

    // XChDesignMap
    bool FindEntry(int key, XPtr<XChDesignEntry> *out) override;

    // XDataUnknown
    int GetClassId() override;
    /// A design map shows no name: the value is emptied and the answer is false.
    bool GetValue(XVariant &out) override;
    /// Refused: nothing changes and the running step reports -4.
    void SetValue(const XVariant &value) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    /// Takes a design list under its id. A different list under a key already held is
    /// refused, so the list held is never dropped while it is still attached.
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void Detach() override;

    // XObject
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    /// Every list in key order; lists are never filtered by file version.
    void WriteChildren(XAction &action) override;

    class Creator;

protected:
    ~CDesignMap() override;

private:
    CChildMap<CDesignList> m_lists;
};

} // namespace kvx
