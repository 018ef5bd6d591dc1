#pragma once

// The templates that turn a style class into a property:
//
//   XPropT<Style>       a property that is its own style record, without a kind (id -1);
//   CPropT<Style, id>   the same with a kind id; it can be made by id and duplicated;
//   XPropAuto<P>        a property held by value inside another object or on the stack.
//
// A style class supplies a constructor taking the initial defined-members word, the static
// mask `AllMembers`, its defined-members word `m_members`, and five record operations over
// another record of its class: IntersectMembers, AssignMembers, CompleteMembers, EqualMembers
// and CopyMemberValues (the values of the members named by a mask, the word left alone).
// A class whose members complete as a group may also supply CompleteMasked (the other record
// and a mask), which then does the whole of CompleteFrom with a mask other than 0. A style
// class describes its members once, in a table (StyleMembers.h), and its record operations run
// over that table.
//
// Two properties are combined only when both carry the same style class, whatever their kind
// ids; otherwise the operation answers false and changes nothing.

#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

template <class Style>
concept CompletesMasked = requires(Style &own, const Style &other, std::int32_t mask)
{
    own.CompleteMasked(other, mask);
};

template <class Style> class XPropT : public XProperty, public Style
{
public:
    XPropT()
        : Style(0)
    {
        m_applicableMembers = Style::AllMembers;
    }
    XPropT(const XPropT &) = default;
    XPropT &operator=(const XPropT &) = default;

    std::int32_t GetMembers() const override { return this->m_members; }

    std::int32_t SetMembers(std::int32_t members) override
    {
        const std::int32_t previous = this->m_members;
        this->m_members = members;
        return previous;
    }

    bool Intersect(const XProperty &other) override
    {
        const Style *record = recordOf(other);
        if (!record)
            return false;
        m_applicableMembers |= other.GetApplicableMembers();
        Style::IntersectMembers(*record);
        return true;
    }

    bool CopyFrom(const XProperty &other) override
    {
        const Style *record = recordOf(other);
        if (!record)
            return false;
        if (record == static_cast<const Style *>(this))
            return true;
        m_applicableMembers = other.GetApplicableMembers();
        Style::AssignMembers(*record);
        return true;
    }

    bool CompleteFrom(const XProperty &other, std::int32_t mask) override
    {
        const Style *record = recordOf(other);
        if (!record)
            return false;
        if constexpr (CompletesMasked<Style>) {
            if (mask != 0) {
                Style::CompleteMasked(*record, mask);
                return true;
            }
        }
        if (mask != 0) {
            const std::int32_t taken = mask & Style::AllMembers;
            this->m_members &= ~mask;
            if (record != static_cast<const Style *>(this))
                Style::CopyMemberValues(*record, taken);
            this->m_members |= taken;
        } else if (this->m_members == 0) {
            if (record != static_cast<const Style *>(this))
                Style::AssignMembers(*record);
        } else {
            Style::CompleteMembers(*record);
        }
        return true;
    }

    bool IsEqual(const XProperty &other) const override
    {
        const Style *record = recordOf(other);
        return record && Style::EqualMembers(*record);
    }

    /// The style record of `other` when it carries this class, else null.
    static const Style *recordOf(const XProperty &other)
    {
        return CachedCast<const XPropT<Style>>(&other);
    }

protected:
    ~XPropT() override = default;
};

template <class Style, int Id> class CPropT : public XPropT<Style>
{
public:
    static_assert(Id >= 0 && Id < propKindCount, "property ids run from 0 to 62");
    static constexpr EXProperty PropId = static_cast<EXProperty>(Id);

    CPropT() = default;
    CPropT(const CPropT &) = default;
    CPropT &operator=(const CPropT &) = default;

    EXProperty GetPropId() const override { return PropId; }

    bool Duplicate(XProperty **out) const override
    {
        if (!XCreateProp(out, PropId))
            return false;
        if (out && *out)
            (*out)->CopyFrom(*this);
        return true;
    }

protected:
    ~CPropT() override = default;
};

// A property that lives as long as the object or block containing it. It holds one reference
// to itself from construction on and never gives it up, so wrapping it in an XPtr and
// releasing that again leaves it alive. A release that would drop that last reference
// (unbalanced code) is refused instead of destroying an object that the heap does not own.
template <class P> class XPropAuto final : public P
{
public:
    explicit XPropAuto(std::int32_t members = 0)
    {
        this->m_members = members & P::AllMembers;
        this->AddRef();
    }
    XPropAuto(const XPropAuto &other)
        : P(other)
    {
        this->AddRef();
    }
    XPropAuto &operator=(const XPropAuto &) = default;
    ~XPropAuto() override = default;

    unsigned long Release() override
    {
        if (this->refCount() <= 1)
            return 1;
        return P::Release();
    }
};

} // namespace kvx
