#pragma once

// CKeeperObjSearcher: finds the first record of a step (CDoing::EnumObjects) about a given
// property with a given record operation whose role shares a bit with a mask, and stops there.

#include "Corvalin/Undo/Doing.h"

#include <cstdint>

namespace kvx {

class CKeeperObjSearcher final : public IBufObjEnumer
{
public:
    /// `found` receives the record's object (left as it is when none matches).
    CKeeperObjSearcher(CDataUnknown *&found, int property, std::uint32_t operation,
                       std::uint32_t partsMask, int roleMask)
        : m_found(found)
        , m_property(property)
        , m_operation(operation)
        , m_partsMask(partsMask)
        , m_roleMask(roleMask)
    {}
    std::uint32_t GetMask() override { return m_partsMask; }
    bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role) override
    {
        if (slot && *slot && property == m_property && operation == m_operation &&
            (role & m_roleMask) != 0)
            m_found = *slot;
        return m_found == nullptr;
    }

private:
    CDataUnknown *&m_found;
    int m_property;
    std::uint32_t m_operation;
    std::uint32_t m_partsMask;
    int m_roleMask;
};

} // namespace kvx
