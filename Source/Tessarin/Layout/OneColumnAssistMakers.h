#pragma once

// The one-column assistant blocks: a superior's assistants in one column directly below its
// box, right or left of a line that continues into the superior's stem.

#include "Tessarin/Layout/OneColumnMakers.h"

namespace kvx::nsLayout {

class COneColumnAssistMaker : public COneColumnMaker
{
public:
    using COneColumnMaker::COneColumnMaker;

    bool IsAssistant() const override { return true; }
    void Measure() override;
    void Arrange(CLayoutInfo *info) override;
    bool PlaceAtOwner(CLayoutInfo *info) override;
    void MakeSegments() override;
    void ConnectToOwner() override;

protected:
    bool LineEndsAtLastChild() const override { return false; }
    bool IsCentered() const override { return false; }
    bool IsOutermost() const override { return false; }
};

class COneColumnRightAssistMaker : public COneColumnAssistMaker
{
public:
    COneColumnRightAssistMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnAssistMaker(contour, 53, arena)
    {}
    int AssistantSide() const override { return 2; }

protected:
    bool IsLeft() const override { return false; }
};

class COneColumnLeftAssistMaker : public COneColumnAssistMaker
{
public:
    COneColumnLeftAssistMaker(IContour *contour, CLayoutArena &arena)
        : COneColumnAssistMaker(contour, 21, arena)
    {}
    int AssistantSide() const override { return 4; }

protected:
    bool IsLeft() const override { return true; }
};

} // namespace kvx::nsLayout
