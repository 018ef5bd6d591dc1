#pragma once

// CValueFolds: the holders of a project (boxes and persons) that made value objects from their
// value tables (or took new ones) during the running step. When the outermost step closes,
// each folds back the objects nobody else holds, so that values asked for as objects do not
// stay objects. A holder whose values undo records still hold waits until the history lets
// them go (it is cleared), so that the end of a step never walks more than the holders of that
// step.
//
// A holder takes part through a small table of its own functions (CValueFolds::Ops) rather
// than a base class, so that a box or a person grows by no table pointer of its own.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CDataUnknown;
class XUpdator;

class CValueFolds
{
public:
    /// What a holder of value tables does for the folds.
    struct Ops
    {
        /// Folds the holder's foldable values back into its table; answers how many went and
        /// tells through `heldBack` whether one that could go was held by another. Clears the
        /// holder's noted mark.
        int (*fold)(CDataUnknown &holder, XUpdator *stepChanges, bool *heldBack);
        /// Sets or clears the holder's noted mark (a holder is noted once).
        void (*markNoted)(CDataUnknown &holder, bool noted);
    };

    CValueFolds();
    ~CValueFolds();
    CValueFolds(const CValueFolds &) = delete;
    CValueFolds &operator=(const CValueFolds &) = delete;

    /// Notes the holder (held until the fold); `ops` must outlive the folds.
    void Note(CDataUnknown *holder, const Ops &ops);
    /// Notes `holder` with its project's folds unless its mark `Noted` says it is noted already
    /// (nothing for a holder of no project). The holder's class folds through its
    /// `FoldValues(stepChanges, heldBack)`; a box and a person both take part so.
    template <class Holder, bool Holder::*Noted> static void NoteOnce(Holder &holder)
    {
        // What the folds do with a holder of the class: the holder is the one they were given.
        static const Ops holderFolds{
            [](CDataUnknown &noted, XUpdator *stepChanges, bool *heldBack) {
                return static_cast<Holder &>(noted).FoldValues(stepChanges, heldBack);
            },
            [](CDataUnknown &noted, bool mark) { static_cast<Holder &>(noted).*Noted = mark; }};
        noteOnce(holder, holder.*Noted, holderFolds);
    }
    /// Folds the values of every holder noted in the step; answers how many values went back.
    /// The references the step's changes keep do not hold a value back. Holders whose values
    /// are held back wait.
    int FoldAll(XUpdator *stepChanges = nullptr);
    /// Folds the values of the waiting holders, once the history let its records go; the
    /// retired values go.
    int FoldWaiting();
    /// Forgets the noted holders without folding, and the retired values (a project taken
    /// apart).
    void Forget();
    /// Keeps a value object an undo took from its holder when the undo record of the value
    /// names no object (a table entry's record): until the history lets its records go, so
    /// that a redo brings the same object back to whoever still holds it.
    void KeepRetired(CDataUnknown *holder, int id, CDataUnknown *value);
    /// The value object kept for the holder's field `id`, handed over; null when none is.
    XPtr<CDataUnknown> TakeRetired(CDataUnknown *holder, int id);
    /// Whether any value object is kept so.
    bool HasRetired() const { return !m_retired.empty(); }
    std::size_t NotedCount() const { return m_noted.size(); }
    std::size_t WaitingCount() const { return m_waiting.size(); }

private:
    /// Notes `holder` with its project's folds unless `noted`; sets `noted` once it is.
    static void noteOnce(CDataUnknown &holder, bool &noted, const Ops &ops);

    struct Noted
    {
        XPtr<CDataUnknown> holder;
        const Ops *ops;
    };

    /// Folds `holders`; those whose values are held back join the waiting holders.
    int fold(std::vector<Noted> holders, XUpdator *stepChanges);

    struct Retired
    {
        CDataUnknown *holder; ///< not counted: the value holds its holder
        int id;
        XPtr<CDataUnknown> value;
    };

    std::vector<Noted> m_noted;
    std::vector<Noted> m_waiting;
    std::vector<Retired> m_retired;
};

} // namespace kvx
