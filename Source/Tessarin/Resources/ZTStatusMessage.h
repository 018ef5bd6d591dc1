#pragma once

// CZTStatusMessage: shows one of the chart library's texts in the application's status line
// while a long step of a chart's project runs, and clears it afterwards. The chart library
// draws no widgets: the application hands in how it shows a status text for a project (an
// empty text clears it); without one, or without a project, the guard does nothing.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class XProject;

class CZTStatusMessage
{
public:
    /// How the application shows `text` for `project` (empty: clears the status line).
    using Hook = void (*)(XProject *project, const QString &text);
    /// Sets the application's hook (none: nothing is shown); answers the one before.
    static Hook SetHostHook(Hook hook);

    /// With `show`, shows the library's text `textId` for `project` until the guard goes.
    CZTStatusMessage(XProject *project, std::uint32_t textId, bool show);
    ~CZTStatusMessage();
    CZTStatusMessage(const CZTStatusMessage &) = delete;
    CZTStatusMessage &operator=(const CZTStatusMessage &) = delete;

private:
    XProject *m_project;
    /// Whether this guard showed its text (and so clears it).
    bool m_shown = false;
};

} // namespace kvx
