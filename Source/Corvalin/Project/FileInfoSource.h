#pragma once

// CFileInfoSource: what the project reports as its file's information (CProjectFileInfo): the
// protection text, the file type and version, the number of people, the preview picture it
// caches and the summary texts.

#include "Corvalin/Project/ProjectFileInfo.h"

#include <QString>

#include <cstdint>

namespace kvx {

class CProject;
class CProjectImpl;

class CFileInfoSource final
{
public:
    CFileInfoSource(CProject &project, CProjectImpl &impl)
        : m_project(project)
        , m_impl(impl)
    {}

    /// Fills `info` (CProjectFileInfo::ERequest bits in `request`); never fails.
    void GetFileInfo(CProjectFileInfo &info, std::uint32_t request);
    /// The text of the password that protects the file; empty when it is not protected.
    const QString &GetProtectionText() const { return m_protectionText; }
    void SetProtectionText(const QString &text) { m_protectionText = text; }
    /// The cached preview picture that the file information reports.
    CPreviewPicture &PreviewPicture() { return m_preview; }

private:
    /// Draws a new preview picture through the holder (the box design of id 0 for templates of
    /// box designs, the design template, else the own sub-chart); a failed drawing leaves the
    /// preview empty.
    void makePreview();

    CProject &m_project;
    CProjectImpl &m_impl;
    QString m_protectionText;
    CPreviewPicture m_preview;
};

} // namespace kvx
