#pragma once

// CPositionFields: what one write of a box's numbered field does. The chart reader, undo and
// redo and the box's own operations all change a box through its ExchAttr, which hands each
// write to this class: it compares with the stored value, records the change, stores it,
// keeps the clone partner and the co-managed siblings in step and reports the change.

#include <cstdint>

namespace kvx {

class CDataFactory;
class CDataUnknown;
class CPosition;

class CPositionFields
{
public:
    /// Stored field numbers.
    enum ETag : int {
        tagFlagsLow = 20,
        tagMinSize = 41,
        tagOffsetA = 57,
        tagBranchOffset = 73,
        tagAssistantStyle = 84,
        tagBranchStyle = 100,
        tagShadow = 122,
        tagBack = 138,
        tagBox = 154,
        tagOldLayout = 170,
        tagSpacing = 186,
        tagLineShadow = 202,
        tagLine = 218,
        tagStartArrow = 234,
        tagEndArrow = 250,
        tagRow = 260,
        tagDemoteLevel = 276,
        tagLayout = 298,
        tagInnerLayout = 314,
        tagFlags = 324,
        tagChangeMark = 348,
        tagMaxWidth = 360,
        tagMultiRecordGroup = 378,
        tagPlaceAfter = -36,
        tagPlaceBefore = -20,
        tagHolder = -4,
        tagLink = -52,
    };
    /// The connector field that free-form placement resets.
    static constexpr int connectorPlacementTag = 116;

    explicit CPositionFields(CPosition &box);

    /// Applies one structural write (the holder, a move, a link, the change mark); answers
    /// whether the tag is one of them. The stored records go through the box's record table,
    /// whose codecs hand their values to the change functions here.
    bool Apply(int tag, const void *data, int count);

    /// Writes an int32 field.
    static void WriteInt(CPosition &box, int tag, std::int32_t value);

private:
    friend struct CPositionStoredFields;
    void report(CDataUnknown *object, int mask) const;
    void record(int tag, const void *oldData, const void *newData, int count) const;
    void changeInt(int tag, std::int32_t value);
    void changePair(int tag, const double *value);
    void changeMaxWidth(double value);
    void readOldLayout(const void *data);
    void changeReference(int tag, std::int32_t id);
    void changeAssistantStyle(std::int32_t value);
    void changeBranchStyle(std::int32_t value);
    void changeGroupStyle(std::int32_t value, std::int32_t old);
    void changeFlags(std::uint32_t value, bool lowOnly);
    void changeRecordBoxFlags(std::uint32_t value);
    void resetFreeFormPlacement();
    void move(int tag, const void *data, int count);
    /// Joins the box to the dotted-line ring of its chart right behind the twin of `other`.
    void linkBehind(CDataUnknown *other);
    /// Ordinary children of the parent (not the assistant group, not the co-manager box).
    template <class Fn> void forParentsOrdinaryChildren(Fn fn);

    /// Whether undo, redo or a tracked replay runs, asked once when a record first needs it.
    bool replaying() const;

    enum class EReplaying : std::uint8_t { Unknown, No, Yes };

    CPosition &m_box;
    CDataFactory *m_factory;
    mutable EReplaying m_replaying = EReplaying::Unknown;
};

} // namespace kvx
