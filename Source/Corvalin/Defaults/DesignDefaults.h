#pragma once

// CDesignDefaults: the values a new design gives each property kind. One process-wide table
// holds one filling operation per kind; it is built once, before any project exists, and
// only read afterwards. The values live in code: chart files store a design's items, never
// these defaults.

#include "Smorvale/Model/XProperty.h"

namespace kvx {

class CProjectServices;

class CDesignDefaults
{
public:
    /// Writes a kind's defaults into `property` and marks those members defined.
    using FillFn = void (*)(CProjectServices *project, XProperty &property);

    /// Builds the table (only the first call does anything).
    static void Register();

    /// The filling operation of a kind; null for a kind without defaults.
    static FillFn Find(EXProperty kind);

    /// Gives `property` the defaults of its own kind. A kind without an entry, or a null
    /// property, is left unchanged; false then.
    static bool Apply(XProperty *property, CProjectServices *project);

    /// How many kinds have defaults.
    static int Count();

    CDesignDefaults() = delete;
};

} // namespace kvx
