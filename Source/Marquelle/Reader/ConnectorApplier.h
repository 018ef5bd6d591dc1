#pragma once
// ZT4::CConnectorApplier: the look of a box's reporting lines a "branchInfo" element gives
// (its out-connector line: the pen style, colour and width of the line out of the box to its
// subordinates, which the box's own line draws, and the pen style of its line in; the heads at
// the box, the end head of the line in and the start head of the line out; the shadow of the
// line out), set on the box a read made for it by the project's line and line shadow commands,
// only when the box does not already draw them so. A box whose lines are drawn as a new box's keeps no line look of its own (the
// document writes the values a line without a look draws).

namespace kvx {
class CPosition;
class CProject;
} // namespace kvx

namespace ZT4 {

class CPos;

class CConnectorApplier
{
public:
    static void Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box);
};

} // namespace ZT4
