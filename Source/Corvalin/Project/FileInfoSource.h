#pragma once

// CFileInfoSource: what the project reports as its file's information (CProjectFileInfo): the
// protection text, the file type and version, the number of people, the preview picture it
// caches and the summary texts.

#include "Corvalin/Model/ReadDamage.h"
#include "Corvalin/Project/ProjectFileInfo.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kvx {

class CFileHierarchy;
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
    /// Forgets the file the project was saved to: while the hierarchy current now stays
    /// current, the information names no hierarchy (both key halves -1) and gives an empty
    /// author record. The hierarchy keeps its own block; one made current afterwards, or named
    /// by a file or a copy (RecallSavedFile), is reported again.
    void ForgetSavedFile();
    /// Reports the current hierarchy and the last author again.
    void RecallSavedFile() { m_forgottenKey.reset(); }
    /// The key of the hierarchy that was current when the saved file was forgotten; none while
    /// nothing is forgotten. Set back by undo and redo of the forgetting.
    const std::optional<std::int64_t> &ForgottenKey() const { return m_forgottenKey; }
    void SetForgottenKey(const std::optional<std::int64_t> &key) { m_forgottenKey = key; }
    /// What the last read into the project passed over as damaged (Model/ReadDamage.h); each
    /// read from a byte source starts it empty.
    CReadDamage &ReadDamage() { return m_readDamage; }
    const CReadDamage &ReadDamage() const { return m_readDamage; }

private:
    /// Draws a new preview picture through the holder (the box design of id 0 for templates of
    /// box designs, the design template, else the own sub-chart); a failed drawing leaves the
    /// preview empty.
    void makePreview();
    /// The last author and the block the current hierarchy keeps into `record`.
    void fillAuthor(const CFileHierarchy &file, CAuthorRecord &record);

    CProject &m_project;
    CProjectImpl &m_impl;
    QString m_protectionText;
    CPreviewPicture m_preview;
    /// The key of the hierarchy that was current when the saved file was forgotten.
    std::optional<std::int64_t> m_forgottenKey;
    CReadDamage m_readDamage;
};

} // namespace kvx
