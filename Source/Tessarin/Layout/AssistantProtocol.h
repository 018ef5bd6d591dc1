#pragma once

// The steps every assistant block in a column or two takes with its owner. The block is laid
// out after the owner's own children, set directly below the owner's box, and pushes the
// owner's ordinary branch down; its line becomes the upper part of the owner's stem. While
// the owner makes its segments the block holds the owner's kind and bottom point, and the
// owner's stem starts where the block's line ends.

namespace kvx::nsLayout {

class CLayoutMaker;
class CLayoutRects;

class CAssistantProtocol
{
public:
    /// Whether the block is its owner's assistant maker. A second assistant group of one
    /// owner is not: it lays out and connects as one of the owner's ordinary members.
    static bool StandsForOwner(const CLayoutMaker &block);
    /// Before measuring: the owner's stem leaves from its connection x.
    static void CentreOwnerStem(CLayoutMaker &block);
    /// After arranging: the block moves below the owner's box, which takes `outline` (the
    /// block's branch outline, released) above its children.
    static void PlaceBelowOwner(CLayoutMaker &block, CLayoutRects &outline);
    /// Before the owner's segments: the block keeps the owner's kind and bottom point, the
    /// owner becomes a group whose stem starts at the last assistant's centre height.
    static void LendStem(CLayoutMaker &block);
    /// After the owner's segments: the owner gets its kind and bottom point back; the block
    /// becomes a group and continues the owner's pending chain.
    static void RestoreOwner(CLayoutMaker &block);
    /// After the block's segments: its chain goes back to the owner, which finishes it.
    static void HandChainToOwner(CLayoutMaker &block);
};

} // namespace kvx::nsLayout
