#pragma once

// The fixers around the replay of a tracked box removal or move (a doing's undo, redo or
// reject). Taking a box out of a co-manager pair ends the pair's arrangement with work the
// doing does not hold (the co-manager box goes, the staying co-manager becomes a plain
// subordinate); the doing keeps the branch style its box left (its fixer value). So:
// - undoing the removal or move (CDelUndo, CMoveUndo): once every twin of the box is back
//   under its owner, the owner takes the kept co-manager style again, which forms the group;
// - redoing it (CDelRedo, CMoveRedo): before the replay, a pair the box leaves ends its
//   arrangement as the edit did, the staying co-manager keeping the shared subordinates.
// Doings whose fixer value is no co-manager style get no fixer.

#include "Corvalin/Tracking/FixedBase.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <memory>

namespace kvx {

class CPosition;

namespace track_fixers {

/// Fixer kinds of the factory's second entry.
enum EFixerKind : int {
    fkRemoval = 1,
    fkMove = 2,
};

class CGroupFixer : public IFixedOperation
{
public:
    CGroupFixer(std::int32_t style, CPosition *manager, CPosition *box);
    ~CGroupFixer() override = default;
    CGroupFixer(const CGroupFixer &) = delete;
    CGroupFixer &operator=(const CGroupFixer &) = delete;
    /// Gives a fixer made without a box its box (a box brought back by a resurrection).
    void Apply(CDataUnknown *object) override;

protected:
    /// The box's owner forms its co-manager group again when every twin of the box is back
    /// under it and the owner lost the style.
    void formAgain();
    /// The pair the box is about to leave ends its arrangement (before a forward replay).
    void endPairArrangement();

    std::int32_t m_style;
    XPtr<CPosition> m_manager;
    XPtr<CPosition> m_box;
};

class CDelUndo final : public CGroupFixer
{
public:
    using CGroupFixer::CGroupFixer;
    ~CDelUndo() override { formAgain(); }
};

class CMoveUndo final : public CGroupFixer
{
public:
    using CGroupFixer::CGroupFixer;
    ~CMoveUndo() override { formAgain(); }
};

class CDelRedo final : public CGroupFixer
{
public:
    CDelRedo(std::int32_t style, CPosition *manager, CPosition *box)
        : CGroupFixer(style, manager, box)
    {
        endPairArrangement();
    }
};

class CMoveRedo final : public CGroupFixer
{
public:
    CMoveRedo(std::int32_t style, CPosition *manager, CPosition *box)
        : CGroupFixer(style, manager, box)
    {
        endPairArrangement();
    }
};

/// The factory's second entry: the fixer of kind `kind` (EFixerKind) for `box` under
/// `manager` with the kept style; mode 0 undo, 1 redo. Null for other kinds or modes.
std::unique_ptr<ITrackFixer> MakeFixer(int kind, std::int32_t style, CPosition *manager,
                                       CPosition *box, int mode);

} // namespace track_fixers
} // namespace kvx
