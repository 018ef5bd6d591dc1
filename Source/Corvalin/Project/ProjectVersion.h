#pragma once

// CProjectVersion: the project's version information as the model interface hands it out
// (XVersion): the file type, the two document texts, the identifier and the authors. It lives
// inside its project and counts its project's references, so that a pointer to it keeps the
// project alive; the stored values are the project's CProjectVersionInfo.

#include "Smorvale/Model/XVersion.h"

namespace kvx {

class CProject;
class CProjectVersionInfo;

class CProjectVersion final : public XVersion
{
public:
    CProjectVersion(CProject &project, CProjectVersionInfo &info);

    // XObj: the project's identity and count.
    CDataUnknown *AsDataUnknown() override;
    unsigned long AddRef() override;
    unsigned long Release() override;

    // XVersion
    int GetFileType() override;
    int GetTemplateType() override;
    bool GetVersionText1(QString &out) override;
    void SetVersionText1(const QString &text) override;
    bool GetVersionText2(QString &out) override;
    void SetVersionText2(const QString &text) override;
    bool GetIdentity(QUuid &out) override;
    void GetAuthors(XPtr<XIterator> *out) override;
    void AddAuthor(const QString &name, const QString &email) override;

private:
    CProject &m_project;
    CProjectVersionInfo &m_info;
};

} // namespace kvx
