#pragma once

// CLegacyDesignMode: the design mode a group of an older chart file reads in. Subtitles and
// drawings belong to the chart's design, so their groups switch the project to design mode
// at their start and back to the mode the read stands in at their end; a read that stops
// inside the group gets its mode back when the group's handler goes.

namespace kvx {
class CProject;
}

namespace ZTX {

class CReader;

class CLegacyDesignMode final
{
public:
    CLegacyDesignMode() = default;
    ~CLegacyDesignMode();
    CLegacyDesignMode(const CLegacyDesignMode &) = delete;
    CLegacyDesignMode &operator=(const CLegacyDesignMode &) = delete;

    /// Design mode for the reader's project, the mode the read stands in kept.
    void Enter(CReader &reader);
    /// The mode the read stands in again.
    void Leave(CReader &reader);

private:
    kvx::CProject *m_project = nullptr; ///< the project whose mode was switched, while it is
    int m_mark = 0;
};

} // namespace ZTX
