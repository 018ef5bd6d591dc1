#pragma once

// The reads behind the project's ReadFrom and OpenFile, for a project made to be read into
// (the engine's open entries give it up when the read fails): its content is emptied and read
// in one batch. The ReadFrom and OpenFile of a project in use read the bytes into a project of
// their own first and keep the project as it was when that read fails
// (IProjectFileEntries::ReadKeeping).

class XReadBytes;

namespace kvx {

class CProject;

/// Empties `project` and reads it from `source` with the reader that `fileType` and
/// `extension` reach, in one batch; answers the project's result code after the read.
int ReadIntoNewProject(CProject &project, XReadBytes *source, int fileType,
                       const wchar_t *extension);
/// OpenFile through ReadIntoNewProject.
int OpenFileIntoNewProject(CProject &project, const wchar_t *path, int fileType);

} // namespace kvx
