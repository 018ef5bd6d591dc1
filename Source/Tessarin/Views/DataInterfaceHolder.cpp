#include "Tessarin/Views/DataInterfaceHolder.h"

#include "Platform/Paths/AppPaths.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <atomic>

namespace kvx {

namespace {
/// The folder a test named; empty: the program's plug-in folder.
QString &dataHolderNamedFolder()
{
    static QString folder;
    return folder;
}

std::atomic<int> g_dataHolderPluginReferences{0};
} // namespace

const QString CDataInterfaceHolder::PluginFileName = QStringLiteral("libFeedrune.so");
const CDataInterfaceHolder CDataInterfaceHolder::m_empty;

CDataInterfaceHolder::CDataInterfaceHolder(XProject *project, const char16_t *fileName,
                                           sm::ILocalProgress *local, IGlobalProgress *global,
                                           bool flag)
{
    if (!loadPlugin(PluginFolder() + PluginFileName))
        return;
    const auto create =
        reinterpret_cast<CreateDataInterfaceProc>(m_library.resolve("CreateDataInterface"));
    if (create)
        m_data = create(project, fileName, local, global, flag);
}

CDataInterfaceHolder::CDataInterfaceHolder(IZTPubAdvancedDataInterface *data)
    : m_data(data)
{
    if (m_data)
        m_data->AddRef();
}

CDataInterfaceHolder::CDataInterfaceHolder(const CDataInterfaceHolder &other)
{
    *this = other;
}

CDataInterfaceHolder &CDataInterfaceHolder::operator=(const CDataInterfaceHolder &other)
{
    if (&other == this)
        return *this;
    if (m_data != other.m_data) {
        // The other's interface gains its reference before this one's goes: they may share
        // an object whose last reference this holder keeps.
        if (other.m_data)
            other.m_data->AddRef();
        if (m_data)
            m_data->Release();
        m_data = other.m_data;
    }
    if (m_library.isLoaded() != other.m_library.isLoaded() ||
        m_library.path() != other.m_library.path()) {
        freePlugin();
        // The same file again: one more load reference on the module the other holds.
        if (other.m_library.isLoaded())
            loadPlugin(other.m_library.path());
    }
    return *this;
}

CDataInterfaceHolder::~CDataInterfaceHolder()
{
    if (m_data)
        m_data->Release();
    m_data = nullptr;
    freePlugin();
}

void CDataInterfaceHolder::UpdateInterface(bool indexChanged)
{
    if (m_data)
        m_data->Update(indexChanged);
}

int CDataInterfaceHolder::PluginReferences()
{
    return g_dataHolderPluginReferences.load();
}

QString CDataInterfaceHolder::SetPluginFolder(const QString &folder)
{
    QString previous = dataHolderNamedFolder();
    dataHolderNamedFolder() = folder;
    return previous;
}

QString CDataInterfaceHolder::PluginFolder()
{
    const QString &named = dataHolderNamedFolder();
    return named.isEmpty() ? zt::platform::pluginFolder() : named;
}

bool CDataInterfaceHolder::loadPlugin(const QString &path)
{
    // By its absolute path: the current folder never supplies it.
    m_library = zt::platform::Library::loadFromPath(path);
    if (!m_library.isLoaded())
        return false;
    ++g_dataHolderPluginReferences;
    return true;
}

void CDataInterfaceHolder::freePlugin()
{
    if (!m_library.isLoaded())
        return;
    m_library.unload();
    --g_dataHolderPluginReferences;
}

} // namespace kvx
