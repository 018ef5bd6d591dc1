#pragma once
// The find engine's holder: what the application registers with the find engine and what its
// views and panels reach through XChartApp::getFindHolder. It carries the find settings as
// properties that accept subscribers (called with each new value) and runs a find step. The
// holder so far carries the settings alone: with nothing to search registered, a find step
// finds nothing.

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace kvx {
class XChartApp;
}

namespace nsFind {

/// A find setting: its value and the subscribers told of each new value.
template <typename T> class CFindProp
{
public:
    using Subscriber = std::function<void(const T &)>;

    const T &Get() const { return m_value; }
    /// Stores the value and tells every subscriber, in the order they came.
    void Set(const T &value)
    {
        m_value = value;
        for (const Subscriber &subscriber : m_subscribers)
            subscriber(m_value);
    }
    void Subscribe(Subscriber subscriber) { m_subscribers.push_back(std::move(subscriber)); }

private:
    T m_value{};
    std::vector<Subscriber> m_subscribers;
};

class IFindHolder
{
public:
    /// The find steps of DoFind.
    enum EFindStep : int { eFindNext = 0, eHasNext = 1, eFindPrevious = 2, eHasPrevious = 3 };

    virtual CFindProp<int> &FindModeProp() = 0;
    virtual CFindProp<unsigned> &UiFlagsProp() = 0;
    virtual CFindProp<QString> &TitleProp() = 0;
    /// Set to true, it shows the find user interface.
    virtual CFindProp<bool> &ShowUIProp() = 0;
    /// Moves to the next or previous hit, or asks whether there is one; true on a hit.
    virtual bool DoFind(int step) = 0;

protected:
    ~IFindHolder() = default;
};

class FindHolder
{
public:
    /// Registers `app` with the find engine and answers its holder (the engine's); the same
    /// holder while the same application stays registered. A null application registers
    /// nothing and answers none.
    static IFindHolder *RegisterApp(kvx::XChartApp *app);
    /// Unregisters the application; its holder goes.
    static void UnRegisterApp();
    /// The registered application; none when there is none.
    static kvx::XChartApp *RegisteredApp();
};

} // namespace nsFind
