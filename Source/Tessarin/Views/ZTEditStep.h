#pragma once

// CZTEditStep: one user action on a document's model, and the handle through which the chart
// library's elements and the interface libraries (views, editors, dialogs) write it; only the
// document's model writes the engine in transactions of its own. The step opens on the edit
// session of the project written (the document's, CZTEditSessions; a project no document
// holds is written in steps of its own, CZTProjectEditSession) and closes when it goes out of
// scope unless End or Cancel did. Inside an open step of the same project the step joins it,
// so that an action made of several writes (an in-place edit with its author, the expansions
// that bring a box into sight) stays one step named after the outermost action.
//
// The writes answer as the engine's calls they stand for; a step without a project writes
// nothing.

#include "Tessarin/Views/ZTEditSession.h"
#include "Tessarin/Views/ZTProjectEditSession.h"

namespace kvx {

class CDrawing;
class XChSubChart;
class XCommand;
class XVariant;

class CZTEditStep
{
public:
    /// Opens a step of `action` on the session of `project` (null: a step that writes nothing)
    /// on behalf of `origin`.
    CZTEditStep(XProject *project, EZTEditAction action, void *origin = nullptr);
    /// Ends the step when it is still open.
    ~CZTEditStep();
    CZTEditStep(const CZTEditStep &) = delete;
    CZTEditStep &operator=(const CZTEditStep &) = delete;

    /// Closes the step with `hint`; 10 when it is not open, else the session's answer (0 for
    /// an inner level or a success that changed something).
    int End(int hint = 0);
    /// Rolls the step back (nobody is told); nothing when it is not open.
    void Cancel();
    bool IsOpen() const { return m_bOpen; }
    XProject *GetProject() const { return m_project; }

    // ---- the writes, each inside the step ----
    /// Runs an engine command; its result code.
    int Execute(const XCommand &command);
    /// Sets the project's parameter (id, index), making it when absent; false when the
    /// parameter cannot take the value.
    bool SetParameter(int parameterId, int index, const XVariant &value);
    /// Deletes the project's parameter (id, index) when it is there.
    void RemoveParameter(int parameterId, int index);
    /// The project's date of the last print (days since 30 December 1899).
    void SetPrintDate(double date);
    /// How the project's file is protected when it is saved (kvxutils::EFileProtectType);
    /// `text` the protection text of type 48.
    bool SetFileProtection(int type, const char16_t *text);
    /// Makes `subChart` the project's own sub-chart (the one a save writes and the document's
    /// current one); false for none or a sub-chart of another project.
    bool SetOwnSubChart(XChSubChart *subChart);
    /// The author a comment keeps (its extra text).
    bool SetCommentAuthor(CDrawing *comment, const char16_t *text);

private:
    XProject *m_project;
    CZTProjectEditSession m_own;
    IZTEditSession *m_session;
    bool m_bOpen = false;
};

} // namespace kvx
