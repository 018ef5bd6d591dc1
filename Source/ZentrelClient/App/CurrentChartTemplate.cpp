#include "ZentrelClient/App/CurrentChartTemplate.h"

#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <string>

namespace kvx {
namespace {

constexpr QFileDevice::Permissions currentTemplateOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

/// The user's own folder the private folder is made in: the session's runtime folder when
/// the session has one (never the stand-in the library would make in the shared temporary
/// folder), else the user's cache folder; empty when neither can be had.
QString currentTemplateBase()
{
    QString base;
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return !base.isEmpty() && QDir().mkpath(base) ? base : QString();
}

} // namespace

CCurrentChartTemplate::CCurrentChartTemplate() = default;

CCurrentChartTemplate::~CCurrentChartTemplate() = default;

QString CCurrentChartTemplate::Path()
{
    if (!m_folder) {
        const QString base = currentTemplateBase();
        if (base.isEmpty())
            return {};
        auto made = std::make_unique<QTemporaryDir>(base + QStringLiteral("/zentrel-XXXXXX"));
        if (!made->isValid())
            return {};
        // Made with mode 0700 already; said again, so that no umask or folder default widens it.
        if (!QFile::setPermissions(made->path(), currentTemplateOwnerOnly))
            return {};
        m_folder = std::move(made);
    }
    return m_folder->filePath(QString::fromLatin1(kFileName));
}

QString CCurrentChartTemplate::Folder() const
{
    return m_folder ? m_folder->path() : QString();
}

bool CCurrentChartTemplate::Save(CZTView *view)
{
    Remove();
    // The root of the sub-chart the view shows: the whole chart, whatever is selected.
    XPtr<XChPosition> root = templates::RootOf(view ? view->GetXSubChart() : nullptr);
    XChPosition *position = root.Get();
    const QString path = position ? Path() : QString();
    if (path.isEmpty())
        return false;
    const std::wstring wide = path.toStdWString();
    XProject *made = nullptr;
    const int result = XSaveProjectAsTemplate(position, wide.c_str(), &made);
    if (made) {
        if (auto *project = dynamic_cast<XChProject *>(made))
            project->ClearHistory(true, true);
        made->Release();
    }
    if (result != 0) {
        Remove();
        return false;
    }
    return QFile::exists(path);
}

void CCurrentChartTemplate::Remove()
{
    if (m_folder)
        QFile::remove(m_folder->filePath(QString::fromLatin1(kFileName)));
}

} // namespace kvx
