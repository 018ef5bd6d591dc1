#pragma once
// ZT4::CBoxCommand: a look read from a document set on a box the read made (or on one of the
// box's fields), by a command of the project. The read builds its chart in one step; a command
// the box refuses (a look it cannot take) drops that look alone: its failure is cleared, so it
// neither stops the boxes after it nor decides the read's step.

namespace kvx {
class CPosition;
class CProject;
class XObj;
class XProperty;
} // namespace kvx

namespace ZT4 {

class CBoxCommand
{
public:
    /// Sets `property` (its members) on `box`; false when the project refused it.
    static bool Set(kvx::CProject &project, kvx::CPosition &box, kvx::XProperty &property);
    /// Sets `property` (its members) on `object`, a part of a box; false when refused.
    static bool SetOn(kvx::CProject &project, kvx::XObj &object, kvx::XProperty &property);
};

} // namespace ZT4
