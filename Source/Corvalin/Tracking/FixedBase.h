#pragma once

// The bases of the fixers that run around a tracked doing's replay: a fixer is held by an
// owning pointer, may be given the object it is about later (Apply) and does its work there
// and in its destructor. CFakeOperation stands in where a replay must run without fix-ups
// but an undoer still hands one on.

#include "Corvalin/Tracking/TrackFixer.h"

#include <cstdint>

namespace kvx {

class CDataUnknown;

class IFixedOperation : public ITrackFixer
{
public:
    ~IFixedOperation() override = default;
    virtual void Apply(CDataUnknown *object) = 0;
};

class CFixedBase : public IFixedOperation
{
public:
    explicit CFixedBase(std::int32_t mode)
        : m_mode(mode)
    {}
    void Apply(CDataUnknown *) override {}
    std::int32_t Mode() const { return m_mode; }

private:
    std::int32_t m_mode;
};

/// A fixer in forward mode that does nothing.
class CFakeOperation final : public CFixedBase
{
public:
    CFakeOperation()
        : CFixedBase(1)
    {}
};

} // namespace kvx
