#pragma once

// CL6ItemRecordSet: the format records one or more version 6 layout items refer to (L6Records.h
// lists the slots), held once for every item that refers to the same ones. A new item shares
// its layout's set of the project's defaults, an item copied from another shares the other's,
// and an item gets a set of its own only when one of its records changes to another record.
// Nearly every item of a file refers to the defaults, so reading a layout takes no record of
// its own for them and an item costs one word for its fourteen references.
//
// The set counts its holders without atomics, as the engine's objects do; a set held by more
// than one item is never changed (Put first copies it for the item that changes).

#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstdint>
#include <utility>

namespace kvx {

class CL6ItemRecordSet final
{
public:
    using Records = std::array<XPtr<CDataUnknown>, l6records::slotCount>;

    /// A counted hold of a set; null holds none.
    class Ref
    {
    public:
        Ref() noexcept = default;
        Ref(const Ref &other) noexcept
            : m_set(other.m_set)
        {
            if (m_set)
                ++m_set->m_holds;
        }
        Ref(Ref &&other) noexcept
            : m_set(std::exchange(other.m_set, nullptr))
        {}
        Ref &operator=(const Ref &other) noexcept
        {
            Ref copy(other);
            std::swap(m_set, copy.m_set);
            return *this;
        }
        Ref &operator=(Ref &&other) noexcept
        {
            Ref taken(std::move(other));
            std::swap(m_set, taken.m_set);
            return *this;
        }
        ~Ref() { Reset(); }

        void Reset() noexcept;
        explicit operator bool() const noexcept { return m_set != nullptr; }
        const CL6ItemRecordSet *Get() const noexcept { return m_set; }
        /// The records held; every slot empty for a null hold.
        const Records &Slots() const noexcept { return m_set ? m_set->m_records : None(); }
        /// Puts `record` into `slot`: the set is first copied when others hold it too (or made
        /// when none is held), so that no other holder sees the change.
        void Put(int slot, CDataUnknown *record);

    private:
        friend class CL6ItemRecordSet;
        explicit Ref(CL6ItemRecordSet *set) noexcept
            : m_set(set)
        {}
        CL6ItemRecordSet *m_set = nullptr;
    };

    /// A new set of `records`, held by the answer alone.
    static Ref Make(const Records &records);
    /// Fourteen empty slots.
    static const Records &None() noexcept;

private:
    explicit CL6ItemRecordSet(const Records &records)
        : m_records(records)
    {}

    std::int32_t m_holds = 1;
    Records m_records;
};

} // namespace kvx
