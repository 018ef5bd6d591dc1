#pragma once

// CPositionCloneAttach: a clone that joins its chart looks like the box it stands for. When a
// new clone is attached beside its partner it takes the partner's stored fields (styles,
// offsets, sizes, the flag word without free-form placement, the shared format references and
// the box layouts), the partner's field formats and its connectors' fields, each through the
// clone's own field writes, so the running step records them and undo takes them back with
// the clone. A clone read from a file or brought back by undo keeps what it stored.
//
// Declared here, for the box calls it as it attaches; the copies answer it
// (Copy/PositionCloneAttach.cpp), for the look goes over with the property copier and takes
// the connectors along.

namespace kvx {

class CPosition;

class CPositionCloneAttach
{
public:
    /// What a just attached box takes from its partner; nothing unless it is a new clone.
    enum class ETaken {
        NotAClone,    ///< no clone, or no partner to take from
        KeptAsStored, ///< read from a file or restored by undo and redo: its own stay
        TakenFromPartner,
    };

    static ETaken TakePartnersLook(CPosition &clone);

private:
    static void takeFields(CPosition &clone, CPosition &partner);
    static void takeFieldFormats(CPosition &clone, CPosition &partner);
    static void takeConnectorFields(CPosition &clone, CPosition &partner);
};

} // namespace kvx
