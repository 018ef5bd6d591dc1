#pragma once

// The kinds of tracked operations, steps, changes and doings: the low three bits say what
// happened, the bits above to what.

namespace kvx::track_kind {

enum ETrackKind : int {
    tkEdit = 1,
    tkAdd = 2,
    tkMove = 3,
    tkDelete = 4,
    tkAssign = 5,
    tkChangeMask = 7,

    tkBoxes = 0x100,
    tkPersons = 0x200,
    tkRecords = 0x400,

    tkBoxAdded = tkBoxes | tkAdd,
    tkBoxMoved = tkBoxes | tkMove,
    tkBoxRemoved = tkBoxes | tkDelete,
    tkPersonEdited = tkPersons | tkEdit,
    tkPersonAdded = tkPersons | tkAdd,
    tkPersonRemoved = tkPersons | tkDelete,
    tkPersonAssigned = tkPersons | tkAssign,
    tkRecordAdded = tkRecords | tkAdd,
    tkRecordRemoved = tkRecords | tkDelete,
};

/// What happened, without the category bits.
constexpr int ChangeOf(int kind)
{
    return kind & tkChangeMask;
}

/// True when `kind` carries every bit of `pattern`.
constexpr bool HasAll(int kind, int pattern)
{
    return (kind & pattern) == pattern;
}

} // namespace kvx::track_kind
