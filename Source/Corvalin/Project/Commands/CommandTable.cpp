#include "Corvalin/Project/Commands/CommandTable.h"

#include "Corvalin/Project/Commands/AttachCommand.h"
#include "Corvalin/Project/Commands/BranchStyleCommand.h"
#include "Corvalin/Project/Commands/CreateCommand.h"
#include "Corvalin/Project/Commands/DeleteCommand.h"
#include "Corvalin/Project/Commands/EmptyStepCommand.h"
#include "Corvalin/Project/Commands/LinkCommand.h"
#include "Corvalin/Project/Commands/LinkToCommand.h"
#include "Corvalin/Project/Commands/MoveCommand.h"
#include "Corvalin/Project/Commands/MoveToCommand.h"
#include "Corvalin/Project/Commands/ReadChartCommand.h"
#include "Corvalin/Project/Commands/SetPropertyCommand.h"
#include "Corvalin/Project/Commands/SetValueCommand.h"
#include "Corvalin/Project/Commands/SortCommand.h"
#include "Corvalin/Project/Commands/TrackCommand.h"
#include "Corvalin/Project/Commands/UndoRedoCommand.h"
#include "Corvalin/Project/Commands/WriteChartCommand.h"
#include "Smorvale/Model/XCommand.h"

#include <array>

namespace kvx {

namespace {

struct CommandTableEntry
{
    int kind;
    const ICommandHandler *handler;
};

} // namespace

const ICommandHandler &CCommandTable::HandlerFor(int kind)
{
    // Handlers keep no state, so one of each serves every project and thread.
    static const CReadChartCommand readChart;
    static const CWriteChartCommand writeChart;
    static const CCreateCommand create;
    static const CDeleteCommand remove;
    static const CSetValueCommand setValue;
    static const CSetPropertyCommand setProperty;
    static const CLinkToCommand linkTo;
    static const CMoveCommand moveAfter(true);
    static const CMoveCommand moveBefore(false);
    static const CSortCommand sort;
    static const CUndoRedoCommand undoRedo;
    static const CTrackCommand track;
    static const CBranchStyleCommand branchStyle;
    static const CAttachCommand attach;
    static const CLinkCommand addLink(0);
    static const CLinkCommand addLinkOther(1);
    static const CMoveToCommand moveTo;
    static const CEmptyStepCommand emptyStep;
    static const std::array entries{
        CommandTableEntry{ckReadChart, &readChart},
        CommandTableEntry{ckWriteChart, &writeChart},
        CommandTableEntry{ckCreate, &create},
        CommandTableEntry{ckDelete, &remove},
        CommandTableEntry{ckSetValue, &setValue},
        CommandTableEntry{ckSetProperty, &setProperty},
        CommandTableEntry{ckLinkTo, &linkTo},
        CommandTableEntry{ckMoveAfter, &moveAfter},
        CommandTableEntry{ckMoveBefore, &moveBefore},
        CommandTableEntry{ckSort, &sort},
        CommandTableEntry{ckUndoRedo, &undoRedo},
        CommandTableEntry{ckTrack, &track},
        CommandTableEntry{ckBranchStyle, &branchStyle},
        CommandTableEntry{ckAttach, &attach},
        CommandTableEntry{ckAddLink, &addLink},
        CommandTableEntry{ckAddLinkOther, &addLinkOther},
        CommandTableEntry{ckMoveTo, &moveTo},
    };
    for (const CommandTableEntry &entry : entries) {
        if (entry.kind == kind)
            return *entry.handler;
    }
    return emptyStep;
}

} // namespace kvx
