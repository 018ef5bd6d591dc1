#pragma once
// IRecentDocServer: the main window's list of recently used charts, most recent first. An
// entry may be empty (a slot not used).

#include <QtCore/QString>

namespace kvx {

class IRecentDocServer
{
public:
    virtual ~IRecentDocServer() = default;
    virtual int GetRecentDocCount() const = 0;
    /// The full path of entry `index`; empty for an unused slot or an index out of range.
    virtual QString GetRecentDocPath(int index) const = 0;
    /// Opens the chart of entry `index`; nothing for an unused slot or an index out of range.
    virtual void OpenRecentDoc(int index) = 0;
};

} // namespace kvx
