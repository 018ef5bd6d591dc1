#pragma once

// CBoxContentRun: what the boxes' content reads of things many boxes share, read once for a
// chart's layout run instead of once a box: each layout item's fill, margin option and cell
// borders (the items of a prepared layout are shared by every box it was prepared for, see
// CPreparedLayoutShare), and whether a field definition shows its values as links.
//
// The run installs itself on its thread for its lifetime (runs nest: the one before comes
// back). What it keeps is valid while the project is unchanged: it asks the project's change
// serial at every request and forgets everything once it moved. Items and definitions are
// held while kept, so that no other object takes their place in its tables.

#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kvxl6 {
class ILSItem;
} // namespace kvxl6

namespace kvx {

class CProjectServices;
class XChField;
class XObj;

class CBoxContentRun final
{
public:
    /// Installs the run for the project of `object` (any object of it); without a project it
    /// keeps nothing and every answer is read afresh.
    explicit CBoxContentRun(XObj *object);
    ~CBoxContentRun();
    CBoxContentRun(const CBoxContentRun &) = delete;
    CBoxContentRun &operator=(const CBoxContentRun &) = delete;

    /// The run installed on this thread; null when none is.
    static CBoxContentRun *Current();

    /// What the borders of a box's cells read of a layout item.
    struct SItemLooks
    {
        bool background = false;    ///< a fill that is not transparent
        bool ignoreMargins = false; ///< the item style's margin option (option 5)
        /// Each side's border style (left, top, right, bottom); 0 where it draws none.
        std::array<std::int32_t, 4> borders{};
    };
    /// What `item` gives the borders, read from it.
    static SItemLooks ReadItemLooks(kvxl6::ILSItem *item);
    /// The same through the installed run when there is one (read once a run).
    static SItemLooks ItemLooksOf(kvxl6::ILSItem *item);
    /// IsLinkField(field) through the installed run when there is one (once a definition).
    static bool LinkFieldOf(XChField *field);

private:
    struct Kept;
    /// Forgets what is kept once the project changed since it was read.
    void checkSerial();

    CProjectServices *m_services = nullptr;
    std::uint64_t m_serial = 0;
    std::unique_ptr<Kept> m_kept;
    CBoxContentRun *m_before = nullptr;
};

} // namespace kvx
