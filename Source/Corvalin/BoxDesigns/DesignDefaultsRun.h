#pragma once

// CDesignDefaultsRun: the box designs' field defaults read once for a pass over many boxes (a
// chart's layout run). A box whose field keeps its design's look answers that field with a
// stand-in format, which takes its formats from the design the box's level gives it; over a
// chart of thousands of boxes of a few designs, each stand-in would look the chart's design up
// again, and in it the field's list and item, for every field of every box.
//
// While a run is installed on its thread, field_design_defaults::WithDesignOf (by the box's
// own level) finds each chart's design of an id once and hands out each design's formats of a
// field and kind as first read. What it keeps is valid while the project is unchanged: it asks
// the project's change serial (every change, creation, deletion, undo and redo moves it) at
// every request and forgets everything once it moved. Runs nest: the one before comes back
// when a run ends.

#include <memory>

namespace kvx {

class CPosition;
class XFieldDesignDefaults;

class CDesignDefaultsRun final
{
public:
    CDesignDefaultsRun();
    ~CDesignDefaultsRun();
    CDesignDefaultsRun(const CDesignDefaultsRun &) = delete;
    CDesignDefaultsRun &operator=(const CDesignDefaultsRun &) = delete;

    /// The run installed on this thread; null when none is.
    static CDesignDefaultsRun *Current();

    /// The defaults of the design whose looks `box` takes by its own level (what
    /// CBoxDesignDefaults::DesignOf answers), read through the run, into `out`: null when the
    /// box's chart has no such design. False, `out` untouched, for a box of no project (the
    /// caller reads the design itself). What `out` points to lives as long as the run.
    bool DefaultsOf(CPosition &box, XFieldDesignDefaults *&out);

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
    CDesignDefaultsRun *m_before = nullptr;
};

} // namespace kvx
