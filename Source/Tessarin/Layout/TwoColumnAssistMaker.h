#pragma once

// CTwoColumnAssistMaker: a superior's assistants in two columns directly below its box, the
// left column's boxes against a central line from the left and the right column's from the
// right, row by row; the line continues into the superior's stem.

#include "Tessarin/Layout/MultiColumnLineMaker.h"

namespace kvx::nsLayout {

class CTwoColumnAssistMaker : public CMultiColumnLineMaker
{
public:
    CTwoColumnAssistMaker(IContour *contour, CLayoutArena &arena)
        : CMultiColumnLineMaker(contour, 85, arena, 1)
    {}

    bool IsAssistant() const override { return true; }
    void Measure() override;
    void Arrange(CLayoutInfo *info) override;
    bool PlaceAtOwner(CLayoutInfo *info) override;
    void MakeSegments() override;
    void ConnectToOwner() override;
    bool IsAssistantLine() const override;
};

} // namespace kvx::nsLayout
