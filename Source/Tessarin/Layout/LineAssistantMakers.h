#pragma once

// The line assistant makers: a box's assistants stand on the same line as the box itself,
// left of it, right of it or split between both sides, each joined by a horizontal connector
// to its neighbour and the nearest to the box. The maker stands for the owner's assistant
// group (it is the owner maker's assistant maker); its children are the assistants. The
// family is one algorithm; the subclasses only say on which side assistant i of n stands,
// and the lowest indices stand leftmost.

#include "Tessarin/Layout/LayoutMaker.h"

namespace kvx::nsLayout {

class CLineAssistMaker : public CLayoutMaker
{
public:
    CLineAssistMaker(IContour *contour, int code, CLayoutArena &arena);

    bool IsAssistant() const override { return true; }
    bool ChildBoxBorder() const override { return true; }
    bool ChildBoxFilled() const override { return true; }
    void Arrange(CLayoutInfo *info) override;
    void OwnerConnectFromTop(int distance) override;
    void OwnerConnectFromBottom(int distance) override;
    void OwnerStretched(int height, int amount) override;
    bool PlaceAtOwner(CLayoutInfo *info) override;
    void MakeSegments() override;
    void ConnectToOwner() override;

    /// Whether assistant `index` (of ChildCount()) stands left of the owner.
    virtual bool IsOnLeft(int index) const = 0;
    /// The first index that does not stand on the left.
    int FirstOnRight() const;

private:
    void placeBeside(CLayoutMaker &assistant, bool left);
    void coverAssistants();
    /// Stretches the owner to the row's height and levels its connection with the row's.
    void prepareOwner();

    bool m_placed = false;

    int m_sideLeftSeen = 0; ///< the widest side widths the owner took so far
    int m_sideRightSeen = 0;
};

class CLineLeftAssistMaker : public CLineAssistMaker
{
public:
    using CLineAssistMaker::CLineAssistMaker;
    bool IsOnLeft(int) const override { return true; }
};

class CLineRightAssistMaker : public CLineAssistMaker
{
public:
    using CLineAssistMaker::CLineAssistMaker;
    bool IsOnLeft(int) const override { return false; }
};

class CLineCenterAssistMaker : public CLineAssistMaker
{
public:
    using CLineAssistMaker::CLineAssistMaker;
    bool IsOnLeft(int index) const override { return index < (ChildCount() + 1) / 2; }
};

} // namespace kvx::nsLayout
