#pragma once

// CPositionConnectors: the reporting-line pieces of a box. Every box holds seven connectors
// (class -38, ids 0 to 6), which the chart library reads when it builds the segments of the
// lines between boxes: a segment without its connector draws nothing.
//
// A box that joins its chart in an ordinary step holds its connectors without objects: it
// implies them, one bit per id, and a connector becomes an object (through the factory,
// quietly: nothing recorded, nothing announced) the first time anybody asks for it, finds it
// or lists it. A writer is handed a fresh connector for each implied id, which writes what a
// new connector writes. The undo of the box's arrival, and the box's deletion, take its
// connectors away with it, as deleted objects of the step; those it implied stay implied while
// it is away, made (and kept) only when the step's list of deleted objects is asked for. The
// box's return (the redo of the arrival, the undo of the deletion) brings the same objects
// back and has it imply the others again. While changes are tracked the box makes its seven
// connectors as objects, each by its own record, as the tracked history expects, and a
// deletion makes those it implies before they go, each by a record of its own.
//
// Undo, redo and the replay of tracked changes restore connectors by their own records, and a
// stored form read into the project brings its own: then none are made, and a piece a reader
// made before the box joined is kept. A read (the object stream's load storage) leaves a
// connector stored as a new one writes it implied, and makes an object of the others; a
// stored flag word that differs from a new one's only in its arrow ends (never read back: a
// connector's object drops them too) or in a hidden flag the box has room for leaves it
// implied too, the box keeping that flag.
//
// A layout writes the hidden flag and the arrows of the connectors whose lines it draws
// (direct setters: nothing recorded). The box keeps what it writes into the connectors it
// implies, as far as it has room (the hidden flag of ids 0 to 3, the second arrow of id 1:
// what an ordinary chart's lines write): every connector made from one of them, handed to a
// writer or asked, holds those flags. A flag beyond that room makes the object.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CDataUnknown;
class CPosition;
class XAction;
class XProperty;

class CPositionConnectors
{
public:
    /// How many connectors a box holds (ids 0 to count - 1).
    static constexpr int count = 7;

    /// Gives `box` the connectors it lacks, unless the project replays history or reads a
    /// stored form: implied in an ordinary step, made as recorded objects while changes are
    /// tracked. Answers how many it gained.
    static int MakeFor(CPosition &box);
    /// How many connectors `box` holds, implied or made, without making any.
    static int CountOf(const CPosition &box);
    /// How many of them are implied still.
    static int ImpliedCount(const CPosition &box);
    /// Whether `box` is live and implies connector `id` (a find would make its object).
    static bool Implies(const CPosition &box, int id);
    /// Whether `box` holds connector `id` implied, live or not (a box a chart shows is).
    static bool HoldsImplied(const CPosition &box, int id);
    /// The object of the implied connector `id`, made quietly; null when the box implies no
    /// such connector or is not live.
    static CDataUnknown *Materialise(CPosition &box, int id);
    /// What connector `id` of `box` answers to GetProp(`property`, `mode`): its object's
    /// answer, or for an implied connector the answer of a fresh one (never attached, as a
    /// writer is handed), so that the question makes no object. False when the box holds no
    /// such connector or the connector answers nothing.
    static bool GetProp(CPosition &box, int id, XProperty *property, bool mode);
    /// Whether the implied connector `id` is hidden, and its arrow-end bits (as
    /// XChConnector::IsHidden and GetArrowFlags answer for its object).
    static bool ImpliedHidden(const CPosition &box, int id);
    static int ImpliedArrowFlags(const CPosition &box, int id);
    /// Keeps `hidden` (SetHidden) for the implied connector `id`; false when the box has no
    /// room for it (the connector's object is then to be written).
    static bool KeepImpliedHidden(CPosition &box, int id, bool hidden);
    /// Keeps an arrow end (SetArrow1 when `first`, else SetArrow2) for the implied connector
    /// `id`; false when the box has no room for it.
    static bool KeepImpliedArrow(CPosition &box, int id, bool first, bool shown);
    /// The object of connector `id` that `box` holds; null while it only implies it (or holds
    /// none).
    static CDataUnknown *Made(const CPosition &box, int id);
    /// A connector object with that id joined `box`: it takes the place of the implied one.
    static void Joined(CPosition &box, int id);
    /// Makes every implied connector of a live box an object.
    static void MaterialiseAll(CPosition &box);
    /// Hands `action` the box's connectors in id order: its objects, and for a writer a fresh
    /// connector (never attached) for each implied id; a walk of the live objects is handed
    /// the objects only.
    static void WriteTo(CPosition &box, XAction &action);
    /// The box leaves by an undo or a redo: connectors that came without records go with it
    /// as deleted objects, kept for its return; the implied ones stay implied, listed among
    /// the step's deleted objects (made then) only when that list is asked for.
    static void LeaveReplayed(CPosition &box);
    /// The box comes back by an undo or a redo: the connectors it kept join it again.
    static void ReturnReplayed(CPosition &box);
    /// The box is deleted in an ordinary step: unless changes are tracked, the connectors it
    /// implies go with it as the ones an undo takes away (the undo of the deletion has the box
    /// imply them again, its redo takes them as an undo does), with no record of their own.
    /// False when they are to be made and deleted by records instead.
    static bool LeaveDeleted(CPosition &box);

    CPositionConnectors() = delete;

private:
    /// Writes what a box kept for its implied connector `id` (its flags `laidOut`) into
    /// `made`, its object or a connector made for it.
    static void applyLaidOut(std::uint8_t laidOut, int id, CDataUnknown &made);
    static void forgetLaidOut(CPosition &box, int id);
    /// A connector made for `box`'s implied id `id` that joins nothing, holding what the box
    /// kept for it.
    static XPtr<CDataUnknown> freshConnector(CPosition &box, int id);
    /// Makes the connectors `box` implied when it left into objects for the step's list of
    /// deleted objects, kept for its return as the objects that left with it are.
    static void listLeft(CDataUnknown *box, std::vector<XPtr<CDataUnknown>> &out);
};

} // namespace kvx
