#include "Sharvel/Document/ZTDocument.h"

#include "Platform/Archive/Archive.h"

#include <QtCore/QIODevice>


namespace kvx {

CZTDocument::CZTDocument() = default;

CZTDocument::~CZTDocument() = default;

zt::platform::KeptFile *CZTDocument::GetFile(const wchar_t *path, unsigned access)
{
    (void)path, (void)access;
    return nullptr;
}

void CZTDocument::ReleaseFile(zt::platform::KeptFile *file, bool abort)
{
    if (file && abort)
        file->abandonReplacement();
}

bool CZTDocument::OnOpenDocument(const wchar_t *path)
{
    zt::platform::KeptFile *file = GetFile(path, faRead);
    if (!file)
        return false;
    DeleteContents();
    SetModifiedFlag(true); // dirty while the content is half read
    bool read = file->rewind();
    if (read) {
        try {
            zt::platform::Archive archive(file->device(), zt::platform::Archive::Mode::Load);
            Serialize(archive);
        } catch (...) {
            read = false;
        }
    }
    ReleaseFile(file, !read);
    if (!read) {
        DeleteContents();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CZTDocument::OnSaveDocument(const wchar_t *path)
{
    if (!path)
        return false; // no container to save an embedded item into
    zt::platform::KeptFile *file = GetFile(path, faWrite);
    if (!file || !file->beginReplacement())
        return false;
    bool written = true;
    try {
        zt::platform::Archive archive(file->device(), zt::platform::Archive::Mode::Store);
        Serialize(archive);
    } catch (...) {
        written = false;
    }
    written = written && file->commitReplacement();
    ReleaseFile(file, !written);
    if (written)
        SetModifiedFlag(false);
    return written;
}

void CZTDocument::OnCloseDocument()
{
    DeleteContents();
}

} // namespace kvx
