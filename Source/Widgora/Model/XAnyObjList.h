#pragma once
// CXAnyObjList<T>: a list of model objects of one interface (the reports a dialog gathers)
// that is at the same time a model iterator, for code that walks an XIterator. It holds plain
// pointers (adding takes no reference, the objects must outlive the list) and is not counted
// itself (kvx::CAutoObj): it lives on its owner's stack or inside another object. Like every
// iterator it hands each object out with one reference the caller drops. A walk starts with
// Reset; before it, and after the last entry, Next answers false.

#include "Corvalin/Model/AutoObj.h"
#include "Smorvale/Model/XIterator.h"

#include <cstddef>
#include <vector>

namespace kvx {

class XChReport;

template <class T> class CXAnyObjList : public XIterator, public CAutoObj
{
public:
    CXAnyObjList() { m_entries.reserve(10); }
    CXAnyObjList(const CXAnyObjList &) = default;
    CXAnyObjList &operator=(const CXAnyObjList &) = default;
    ~CXAnyObjList() override = default;

    void AddTail(T *entry) { m_entries.push_back(entry); }
    std::size_t GetCount() const { return m_entries.size(); }
    T *GetAt(std::size_t at) const { return m_entries[at]; }
    void RemoveAll()
    {
        m_entries.clear();
        m_position = kNone;
    }

    // XIterator
    XIterator *AsIterator() override { return this; }
    bool xiGetNext(XObj **out) override
    {
        if (m_position == kNone || m_position >= m_entries.size()) {
            m_position = kNone;
            if (out)
                *out = nullptr;
            return false;
        }
        T *entry = m_entries[m_position++];
        if (out) {
            *out = entry;
            if (entry)
                entry->AddRef();
        }
        return true;
    }
    bool xiRestart() override
    {
        m_position = m_entries.empty() ? kNone : 0;
        return !m_entries.empty();
    }
    long xiGetSize() override { return long(m_entries.size()); }
    unsigned long AddRef() override { return CAutoObj::AddRef(); }
    unsigned long Release() override { return CAutoObj::Release(); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<T *> m_entries;
    std::size_t m_position = kNone; ///< the next entry; none at the start and at the end
};

/// The list of reports the dialogs gather.
using CXReportList = CXAnyObjList<XChReport>;
extern template class CXAnyObjList<XChReport>;

} // namespace kvx
