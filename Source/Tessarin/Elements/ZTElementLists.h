#pragma once

// The chart library's element lists (typed pointer lists with an owner flag: an owning list
// deletes its elements, in list order, when it is emptied or destroyed) and its lists and
// arrays of model objects (each element holds one reference, given back by Clear).

#include "Smorvale/Model/XObj.h"
#include "Tessarin/Elements/TypedPtrList.h"

#include <type_traits>

namespace kvx {

class CZTAuxLine;
class CZTBox;
class CZTElement;
class CZTFreeObj;
class CZTGroupBox;
class CZTLineLabel;
class CZTPrintElem;
class XChField;
class XChPerson;
class XChPosition;
class XChRecord;
class XChSubChart;
class XChTrackItem;

template <class T> class CZTElementListT : public CTypedPtrList<T>
{
public:
    explicit CZTElementListT(bool owner = false)
        : CTypedPtrList<T>(10)
        , m_owner(owner)
    {}
    /// The element types are complete where the destructor is made: the holder's source.
    ~CZTElementListT() { Clear(); }

    void SetOwner(bool owner) { m_owner = owner; }
    bool IsOwner() const { return m_owner; }

    /// Whether the box is held (walked from the head); never for a null box, even when the
    /// list holds a null entry.
    bool HasBox(const T *box) const
        requires std::is_same_v<T, CZTBox>
    {
        if (!box)
            return false;
        for (const T *held : *this) {
            if (held == box)
                return true;
        }
        return false;
    }

    /// An owning list deletes its elements in list order, then empties; another only empties.
    void Clear()
    {
        if (m_owner) {
            while (!this->IsEmpty())
                delete this->RemoveHead();
        }
        this->RemoveAll();
    }

private:
    bool m_owner;
};

using CZTBoxList = CZTElementListT<CZTBox>;

/// The list of any elements, which also takes a box list's boxes.
class CZTElementList : public CZTElementListT<CZTElement>
{
public:
    using CZTElementListT<CZTElement>::CZTElementListT;
    /// Appends every box of `boxes` (a CZTBoxList), in order, after the elements held; takes
    /// no ownership.
    template <class Box> void Add(CZTElementListT<Box> &boxes)
    {
        for (Box *box : boxes)
            this->AddTail(box);
    }
};

using CZTPrintElementList = CZTElementListT<CZTPrintElem>;
using CZTGroupBoxList = CZTElementListT<CZTGroupBox>;
using CZTFreeObjList = CZTElementListT<CZTFreeObj>;
using CZTAuxLineList = CZTElementListT<CZTAuxLine>;
using CZTLineLabelList = CZTElementListT<CZTLineLabel>;

/// A list of model objects, each held by one reference.
template <class T> class CXObjectListT : public CTypedPtrList<T>
{
public:
    CXObjectListT()
        : CTypedPtrList<T>(10)
    {}
    ~CXObjectListT() { Clear(); }

    /// Appends the object and takes a reference to it; a null object is not stored.
    void AddItemRef(T *item)
    {
        if (!item)
            return;
        this->AddTail(item);
        item->AddRef();
    }
    /// Gives back every element's reference, then empties the list; a null entry (one the
    /// plain add let in) is passed over.
    void Clear()
    {
        while (!this->IsEmpty()) {
            if (T *item = this->RemoveHead())
                item->Release();
        }
    }
};

/// An array of model objects, each held by one reference.
template <class T> class CXObjectArrayT : public CTypedPtrArray<T>
{
public:
    ~CXObjectArrayT() { Clear(); }

    /// Appends the object and takes a reference to it; its index, or -1 for a null object,
    /// which is not stored.
    int AddItem(T *item)
    {
        if (!item)
            return -1;
        item->AddRef();
        return this->Add(item);
    }
    /// Gives back every element's reference in index order, then empties the array; a null
    /// entry (one the plain add let in) is passed over.
    void Clear()
    {
        for (T *item : *this) {
            if (item)
                item->Release();
        }
        this->RemoveAll();
    }
};

using CXPositionList = CXObjectListT<XChPosition>;
using CXRecordList = CXObjectListT<XChRecord>;
using CXPersonList = CXObjectListT<XChPerson>;
using CXPositionArray = CXObjectArrayT<XChPosition>;
using CXSubChartArray = CXObjectArrayT<XChSubChart>;
using CXFieldArray = CXObjectArrayT<XChField>;
using CXTrackItemArray = CXObjectArrayT<XChTrackItem>;

} // namespace kvx
