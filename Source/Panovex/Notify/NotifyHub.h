#pragma once
// CNotifyHub: the application's ordered list of observers and the walk that delivers a
// notification to them, on the user-interface thread (nothing is locked).
//
// Observers hear in list order: those registered at the head first (the latest of them
// first), then the others in the order they registered; an observer is listed once. A
// delivery may start another from inside an observer's handler: the walks nest, counted by
// depth, and every walk stays valid, because the list keeps its shape while any walk runs.
// - An observer that leaves during a walk has its entry emptied: no walk calls it again, and
//   the entry is removed when the outermost delivery ends.
// - An observer that registers during a walk is queued and joins the list (at the head or the
//   tail, as asked) when the outermost delivery ends, so it hears from the next delivery on;
//   leaving before then drops it from the queue.
// - An observer that throws ends the delivery for those after it; the exception passes on
//   to the caller and the hub is left as after any delivery.

#include "Panovex/Notify/NotifyElement.h"

#include <cstddef>
#include <vector>

namespace kvx {

class CNotifyHub
{
public:
    CNotifyHub() = default;
    CNotifyHub(const CNotifyHub &) = delete;
    CNotifyHub &operator=(const CNotifyHub &) = delete;

    void Register(INotifyElement *element, bool atHead);
    void Unregister(INotifyElement *element);
    /// Whether `element` is listed, or queued to join when the delivery under way ends.
    bool IsRegistered(INotifyElement *element) const;

    /// Whether a delivery is walking the list.
    bool IsDelivering() const { return m_depth > 0; }
    int DeliveryDepth() const { return m_depth; }

    /// Calls `call(element)` for every observer in list order.
    template <typename Call> void Deliver(Call &&call)
    {
        CDeliveryScope scope(*this);
        // Nothing is inserted or removed while a walk runs, so the index stays valid.
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            if (INotifyElement *element = m_elements[i])
                call(element);
    }

    /// The first observer of `kind`; null when none is.
    INotifyElement *FindPanel(INotifyElement::EPanelKind kind) const;

    /// The observers listed, in order (emptied entries left out).
    std::vector<INotifyElement *> Elements() const;

    /// Forgets every entry, telling each observer listed or queued that `app` is gone.
    void Clear(XChartApp *app);

private:
    struct CDeliveryScope
    {
        explicit CDeliveryScope(CNotifyHub &hub)
            : hub(hub)
        {
            ++hub.m_depth;
        }
        ~CDeliveryScope() { hub.EndDelivery(); }
        CDeliveryScope(const CDeliveryScope &) = delete;
        CDeliveryScope &operator=(const CDeliveryScope &) = delete;
        CNotifyHub &hub;
    };
    struct CQueued
    {
        INotifyElement *element;
        bool atHead;
    };

    void EndDelivery() noexcept;
    void Insert(INotifyElement *element, bool atHead);
    bool IsListed(INotifyElement *element) const;
    bool IsQueued(INotifyElement *element) const;

    std::vector<INotifyElement *> m_elements;
    std::vector<CQueued> m_queued;
    int m_depth = 0;
};

} // namespace kvx
