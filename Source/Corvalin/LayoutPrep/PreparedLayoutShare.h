#pragma once

// CPreparedLayoutShare: the layouts prepared for the boxes of one pass over many boxes (a
// chart's layout run), shared between boxes for which the layout's conditions give equal
// results. Boxes of one level under one conditional format would otherwise each get a copy of
// their own that differs from the others in nothing.
//
// While a share is installed on its project, PrepareBoxLayout first works out, for the box,
// everything the preparation decides from: the path it takes (all fields, pictures off,
// conditions), the fields hidden as zero, and for each item of the source that a condition or
// a conditional format changes, whether it is hidden and which box designs give it its look.
// Boxes with the same source and the same results get the same prepared layout; a box whose
// results differ gets one of its own. The results are worked out afresh for every box: only
// the layouts made from them are kept.
//
// A kept layout is valid while the project is unchanged: the share asks the project's change
// serial (every change, creation, deletion, undo and redo moves it) at every request and
// forgets everything it keeps when it moved. A shared layout is handed out read-only, so that
// nothing done through it reaches the other boxes that draw with it. A source in edit mode is
// never shared (its edits need not move the serial).
//
// The share installs itself for its lifetime (shares nest: the one before comes back) and lets
// its layouts go when it ends; the boxes keep the references they were given.

#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kvx {
class CProjectServices;
class XChPosition;
class XObj;
} // namespace kvx

namespace kvxl6 {
class ILSBoxLayout;
} // namespace kvxl6

namespace kvxutils {

class CPreparedLayoutShare final
{
public:
    /// Installs the share on the project of `object` (any object of it, the project too);
    /// without a project the share is never asked.
    explicit CPreparedLayoutShare(kvx::XObj *object);
    ~CPreparedLayoutShare();
    CPreparedLayoutShare(const CPreparedLayoutShare &) = delete;
    CPreparedLayoutShare &operator=(const CPreparedLayoutShare &) = delete;

    /// The share installed on the project of `object`; null when none is.
    static CPreparedLayoutShare *Installed(kvx::XObj *object);

    /// PrepareBoxLayout's work for arguments it has checked (a layout and a box of one
    /// project): the layout for `box` into `slot` (empty on entry; one reference). Whether
    /// the slot holds one.
    bool Prepare(kvxl6::ILSBoxLayout *&slot, kvxl6::ILSBoxLayout *layout, kvx::XChPosition *box);

    /// How many prepared layouts the share keeps now (the source handed out counts none).
    std::size_t KeptCount() const { return m_kept.size(); }

private:
    using Key = std::vector<std::uintptr_t>;
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const noexcept;
    };
    struct Kept
    {
        kvx::XPtr<kvxl6::ILSBoxLayout> source;
        kvx::XPtr<kvxl6::ILSBoxLayout> prepared;
        /// The field definitions and box designs the key names, kept alive with it.
        std::vector<kvx::XPtr<kvx::XObj>> named;
    };
    enum class EKey {
        source,   ///< nothing applies: the box gets the source
        keyed,    ///< m_key says what decides the prepared layout
        unshared, ///< the share cannot tell: prepared for the box alone
    };

    /// Fills m_key for `box` by the decisions PrepareBoxLayout makes.
    EKey makeKey(kvxl6::ILSBoxLayout *layout, kvx::XChPosition *box);
    /// Appends the fields hidden as zero and the results of the items' conditions and formats.
    void appendConditions(kvxl6::ILSBoxLayout *layout, kvx::XChPosition *box);
    /// Forgets every kept layout once the project changed since they were made.
    void checkSerial();
    std::uint64_t currentSerial() const;

    /// Whether the project shows all fields; worked out once while the serial stands.
    bool allFieldsMode(kvx::XChPosition *box);

    kvx::CProjectServices *m_services = nullptr;
    CPreparedLayoutShare *m_before = nullptr;
    std::uint64_t m_serial = 0;
    int m_allFields = -1; ///< -1 until worked out for the serial
    Key m_key;                        ///< the request's key (its room is kept between requests)
    std::vector<kvx::XObj *> m_named; ///< the objects m_key names
    std::unordered_map<Key, Kept, KeyHash> m_kept;
};

} // namespace kvxutils
