#pragma once
// CFindProp: one setting of the find engine, a value whose subscribers are told of each value
// set (the same value again too: the find command set twice brings its window up again).
// Subscribers are called in the order they came; one that leaves while the others are told (a window that
// closes in its reaction) is not called after, and one that comes is first told of the next
// value. A subscription ends with its token (Unsubscribe) or with its CFindPropLink.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nsFind {

template <typename T> class CFindProp
{
public:
    using Subscriber = std::function<void(const T &)>;

    CFindProp() = default;
    explicit CFindProp(T initial)
        : m_value(std::move(initial))
    {}
    CFindProp(const CFindProp &) = delete;
    CFindProp &operator=(const CFindProp &) = delete;

    const T &Get() const { return m_value; }
    /// Stores the value and tells every subscriber.
    void Set(const T &value)
    {
        m_value = value;
        // The subscribers of this moment, by token: one unsubscribed meanwhile is skipped.
        std::vector<int> tokens;
        tokens.reserve(m_subscribers.size());
        for (const auto &entry : m_subscribers)
            tokens.push_back(entry.first);
        for (int token : tokens) {
            Subscriber subscriber;
            for (const auto &entry : m_subscribers)
                if (entry.first == token) {
                    subscriber = entry.second; // a copy: the entry may go while it runs
                    break;
                }
            if (subscriber)
                subscriber(m_value);
        }
    }
    /// Adds a subscriber; answers the token that ends the subscription.
    int Subscribe(Subscriber subscriber)
    {
        const int token = ++m_lastToken;
        m_subscribers.emplace_back(token, std::move(subscriber));
        return token;
    }
    void Unsubscribe(int token)
    {
        for (auto at = m_subscribers.begin(); at != m_subscribers.end(); ++at)
            if (at->first == token) {
                m_subscribers.erase(at);
                return;
            }
    }
    std::size_t SubscriberCount() const { return m_subscribers.size(); }

private:
    T m_value{};
    std::vector<std::pair<int, Subscriber>> m_subscribers;
    int m_lastToken = 0;
};

/// The subscriptions of one owner (a page, a binder): they end when it goes or on Clear.
class CFindPropLinks
{
public:
    CFindPropLinks() = default;
    CFindPropLinks(const CFindPropLinks &) = delete;
    CFindPropLinks &operator=(const CFindPropLinks &) = delete;
    ~CFindPropLinks() { Clear(); }

    /// Subscribes `subscriber` to `prop` until Clear; with `now`, it is told the value at once.
    template <typename T>
    void Add(CFindProp<T> &prop, typename CFindProp<T>::Subscriber subscriber, bool now = true)
    {
        if (now)
            subscriber(prop.Get());
        const int token = prop.Subscribe(std::move(subscriber));
        m_ends.push_back([&prop, token] { prop.Unsubscribe(token); });
    }
    void Clear()
    {
        std::vector<std::function<void()>> ends;
        ends.swap(m_ends);
        for (const auto &end : ends)
            end();
    }
    std::size_t Count() const { return m_ends.size(); }

private:
    std::vector<std::function<void()>> m_ends;
};

} // namespace nsFind
