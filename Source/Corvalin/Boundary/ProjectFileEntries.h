#pragma once

// CProjectFileEntries: the boundary's side of the project's own load and save operations
// (Model/IProjectFileEntries.h): the engine's serializer registry, file byte sources and save
// entries. One instance installs itself while the engine library loads.

#include "Corvalin/Model/IProjectFileEntries.h"

namespace kvx {

class CProjectFileEntries final : public IProjectFileEntries
{
public:
    int ReadSource(XChProject *project, XReadBytes *source, int fileType,
                   const wchar_t *extension) override;
    int ReadKeeping(XChProject *project, XReadBytes *source, int fileType,
                    const wchar_t *extension) override;
    int ReadFile(XChProject *project, const QString &path, int fileType,
                 bool keepOnFailure) override;
    int Save(XSaveChoice *choice, XSaveBytes *sink, bool discardHistory, int fileType,
             int saveFlags, const wchar_t *extension) override;
    int SaveFile(XSaveChoice *choice, const wchar_t *path, int fileType,
                 bool discardHistory) override;
    void ApplyDownloadSettings(XProject *project) override;
};

} // namespace kvx
