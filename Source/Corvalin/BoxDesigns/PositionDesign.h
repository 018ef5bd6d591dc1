#pragma once

// CPositionDesign: the box design of one level of a chart (-1 the design every level starts
// from, 0 to 15 the levels), made the first time that level's design is asked for while the
// project is open. It starts from the level before it in the chain 0 -> 1 -> -1 and
// n -> n-1, level -1 from the chart's sub-chart design, and keeps one list per field
// definition holding the looks of that field, taken from the field's category defaults and
// styled as a link when the field is one. It is stored and read back as a plain box design.

#include "Corvalin/BoxDesigns/BoxDesign.h"

namespace kvx {

class CPositionDesign final : public CBoxDesign
{
public:
    /// The highest level with a design of its own; higher levels share it.
    static constexpr int lastLevel = 15;
    /// The text colours of a field's values: a link and any other field.
    static constexpr std::uint32_t linkColor = 0xFF0000;
    static constexpr std::uint32_t plainColor = 0x282828;

    CPositionDesign(CDataUnknown *chart, int level);

    /// The level whose design a new design of `level` starts from; -1 starts from the
    /// sub-chart design, and answers -2.
    static int SourceLevelOf(int level);

    /// The box design's attach, then, unless the project is being read, the starting looks.
    bool Attach() override;
    /// The box design's handling, then the looks of a new field definition's list.
    void OnObjectCreated(XDataUnknown *subject) override;
    /// The box design's handling, then the looks of the new type that the field's list lacks.
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    /// Before a field's link flag turns: its text is restyled for the state it turns to.
    void OnFieldFlagChanging(XObj *fieldDef) override;

    /// Gives list `fieldId` the looks of its field that it lacks; false when an item could
    /// not be made.
    bool AddFieldItems(XObj *fieldDef);

private:
    void fill();
};

} // namespace kvx
