#pragma once
// CSaveExportChoice: the save choice for a file of the program's own made from a chart, such
// as the chart attached to a mail: it names the whole project of the object it is given, lets
// the writer go on over what an older format cannot hold, and asks for a full copy (option
// 0x100 added to the caller's option), so that what the writer prepares never touches the
// project the user edits. It lives on the caller's stack for one save; its reference
// operations count nothing, its hold on the project ends with it.
//
// WriteCopy is the whole export: the choice handed to the engine with the project's undo
// recording locked, so the save adds no step to the undo history.

#include "Corvalin/Model/AutoObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XSaveChoice.h"

#include <QtCore/QString>

namespace kvx {

class XProject;

class CSaveExportChoice final : public XSaveChoice, public CAutoObj
{
public:
    /// The option every export adds: the writer saves a full copy of the project.
    static constexpr int kFullCopyOption = 0x100;

    /// The project of `object` (none when it has none); `option` is the caller's save option.
    CSaveExportChoice(XObj *object, int option);
    ~CSaveExportChoice() override;
    CSaveExportChoice(const CSaveExportChoice &) = delete;
    CSaveExportChoice &operator=(const CSaveExportChoice &) = delete;

    // ---- XSaveChoice ----
    bool solveErrors(XIterator *) override { return true; }
    XObj *getTopChoice() override;
    long getTopLevel() override { return 0; }
    bool enumChoices(int classId, XPtr<XIterator> *out) override;
    bool enumExtraChoices(XPtr<XIterator> *out) override;
    bool enumFlags(int *out) override;
    bool acceptPrepared(XObj *) override { return true; }

    /// Writes the project of `object` to `path` in the format `fileType` through a choice
    /// with `option`, the project's undo history left as it was. The engine's result code: 0
    /// for success, -3 (nothing written) when `object` belongs to no project.
    static int WriteCopy(XObj *object, int option, const QString &path, int fileType);

private:
    XPtr<XProject> m_project;
    int m_option;
};

} // namespace kvx
