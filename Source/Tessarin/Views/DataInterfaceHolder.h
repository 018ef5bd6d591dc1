#pragma once

// CDataInterfaceHolder: holds the publishing data interface a chart is drawn for, and the
// publishing plug-in (Feedrune) whose code it runs. Holders go by value through the chart,
// its page sources, the view and the publish targets: every copy shares the one interface
// (one reference each) and keeps its own load reference on the plug-in, so the plug-in stays
// loaded while any holder that uses it exists. An empty holder is normal: there is no
// publishing context, and every user tests the holder before it calls through it.

#include "Platform/Library/Library.h"

#include <QtCore/QString>

namespace sm {
class ILocalProgress;
}

namespace kvx {

class IGlobalProgress;
class IZTPubAdvancedDataInterface;
class XProject;

/// The publishing plug-in's one export, "CreateDataInterface": the interface for a project
/// (a file name, progress sinks and a flag passed through), holding one reference for its
/// caller; none when it cannot make one.
using CreateDataInterfaceProc = IZTPubAdvancedDataInterface *(*)(XProject *project,
                                                                 const char16_t *fileName,
                                                                 sm::ILocalProgress *local,
                                                                 IGlobalProgress *global,
                                                                 bool flag);

class CDataInterfaceHolder
{
public:
    /// The file name of the publishing plug-in in the plug-in folder.
    static const QString PluginFileName;
    /// An empty holder for callers that answer a holder by reference and have none.
    static const CDataInterfaceHolder m_empty;

    /// An empty holder.
    CDataInterfaceHolder() = default;
    /// Loads the publishing plug-in from the plug-in folder (by its absolute path) and holds
    /// the interface its export makes for these arguments. Stays empty, silently, when the
    /// plug-in is missing, has no export or makes no interface (a loaded plug-in without an
    /// interface is let go when the holder goes).
    CDataInterfaceHolder(XProject *project, const char16_t *fileName, sm::ILocalProgress *local,
                         IGlobalProgress *global, bool flag);
    /// Shares an interface its caller made, without the plug-in (a reference is added).
    explicit CDataInterfaceHolder(IZTPubAdvancedDataInterface *data);
    CDataInterfaceHolder(const CDataInterfaceHolder &other);
    CDataInterfaceHolder &operator=(const CDataInterfaceHolder &other);
    /// Releases the interface first, then the load reference (the interface's code lives in
    /// the plug-in).
    ~CDataInterfaceHolder();

    explicit operator bool() const { return m_data != nullptr; }
    bool operator!() const { return m_data == nullptr; }
    IZTPubAdvancedDataInterface *operator->() const { return m_data; }
    IZTPubAdvancedDataInterface *GetPtr() const { return m_data; }
    IZTPubAdvancedDataInterface *Get() const { return m_data; }
    bool IsEmpty() const { return m_data == nullptr; }

    /// Has the interface load its content from the project again (`indexChanged` first marks
    /// its chart index as changed); an empty holder does nothing.
    void UpdateInterface(bool indexChanged);

    /// Whether this holder keeps a load reference on the plug-in.
    bool HoldsPlugin() const { return m_library.isLoaded(); }
    /// The load references all holders keep on the plug-in now.
    static int PluginReferences();
    /// The folder the plug-in is loaded from (absolute, ending with "/"): the program's
    /// plug-in folder unless one was named. Answers the folder named before; empty names
    /// the program's again.
    static QString SetPluginFolder(const QString &folder);
    static QString PluginFolder();

private:
    /// Takes a load reference on the plug-in at `path` (absolute); false when it cannot be
    /// loaded.
    bool loadPlugin(const QString &path);
    void freePlugin();

    IZTPubAdvancedDataInterface *m_data = nullptr;
    zt::platform::Library m_library;
};

} // namespace kvx
