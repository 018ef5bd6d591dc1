#pragma once

// CBoxDesignDefaults: the looks a box design gives the fields of its boxes. A chart keeps one
// box design per level (-1 for every level, 0 for assistants, 1 to 15 for the levels of the
// tree); a box takes the design of its own level. Each design holds one list per field and in
// it one item per property kind, whose shared formats are what a new field format starts with.
//
// Looking a design up never makes one: reading a box must not change its chart. The chart
// makes the designs of a level when a box of that level is added.

#include "Corvalin/FieldValues/FieldDesignDefaults.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CPosition;
class XChBoxDesign;

class CBoxDesignDefaults final : public XFieldDesignDefaults
{
public:
    /// The deepest level with a design of its own; deeper boxes share it.
    static constexpr int deepestLevel = 15;
    /// The design of assistants.
    static constexpr int assistantDesignId = 0;

    /// The id of the chart's box design whose looks `box` takes: 0 for an assistant, the box's
    /// level for the other record boxes (1 for a box under the top of its tree, counted without
    /// group boxes and sub-chart tops, `deepestLevel` for deeper ones), -1 for top and group
    /// boxes, which take the design for every level.
    static int DesignIdOf(CPosition &box);
    /// The same id as the box's record gives it: its level in the organisation, whatever chart
    /// the box is drawn in; an assistant's is 0, and -1 for a box without a record.
    static int RecordDesignIdOf(CPosition &box);
    /// The existing box design of the chart of `box` for the id that `DesignIdOf` (or, with
    /// `viaRecord`, `RecordDesignIdOf`) answers; null when the chart has none of that id.
    static XPtr<XChBoxDesign> DesignOf(CPosition &box, bool viaRecord = false);

    /// Defaults read from `design` (may be null: then there are none).
    explicit CBoxDesignDefaults(XChBoxDesign *design);

    // XFieldDesignDefaults
    /// The shared formats of the item of `kind` in the list of field `fieldId`, in the item's
    /// order (empty references included, so that each keeps its place).
    bool GetFieldFormats(int fieldId, int kind, std::vector<CDataUnknown *> &out) override;
    /// Fills `property` from the item of its kind in the list of field `fieldId`.
    bool GetFieldProp(int fieldId, XProperty *property) override;

private:
    XChBoxDesign *m_design;
    /// A design that answers these questions itself.
    XFieldDesignDefaults *m_answering;
};

} // namespace kvx
