#pragma once

// CDesignKinds: how a design item of each kind travels as records. For every kind a design
// item may hold there is one entry of four operations: Init makes the item's property (with the
// kind's defaults) and the references to the shared formats it is kept as; SetFromProp feeds a
// property's values to the item's own record input, so that every change is recorded; Write
// hands the kind's records to a writer shaped by the target file version; Read applies one
// record and answers 4 when it changed something. A kind without an entry cannot reach an
// item: the item refuses it before anything is recorded.

#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

class CDesignItem;
class XAction;

struct TDesignKindHandlers
{
    void (*Init)(CDesignItem &item, EXProperty kind);
    void (*SetFromProp)(CDesignItem &item, XProperty &given);
    void (*WriteKindRecords)(CDesignItem &item, XAction &writer, std::int32_t version);
    int (*ReadKindRecord)(CDesignItem &item, int tag, const void *data, int count);
    /// Hands the objects the kind's own records name (beyond the three references) to the
    /// writer ahead of the item; null for kinds whose records name none.
    void (*WriteReferences)(CDesignItem &item, XAction &writer) = nullptr;
    /// How many references Init fills when the kind's start may be kept: Init depends on
    /// nothing but the kind, the registry's defaults and the project's shared formats, and
    /// sets nothing but the item's property and references. -1: every item runs Init.
    int keptRefs = -1;
};

class CDesignKinds
{
public:
    /// The entry of a kind; null for a kind no design item may hold.
    static const TDesignKindHandlers *Find(EXProperty kind);
    /// How many kinds have an entry.
    static int Count();

    CDesignKinds() = delete;
};

} // namespace kvx
