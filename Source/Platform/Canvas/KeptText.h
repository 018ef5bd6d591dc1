#pragma once
// zt::gfx::KeptText: the slot in which a drawer keeps a text's layout from one paint to the
// next. The drawer owns the slot (one a text it draws) and hands it to Canvas::drawText; a
// backend that can lay out once and draw many times keeps its layout there, together with
// everything the layout was made from (text, font at the device's size, width, format), and
// draws from it while a later call asks for the same; any difference makes it anew. A
// backend without such layouts (recordings, metafiles) ignores the slot, so a call with a
// slot draws exactly what the same call without one draws.

#include <memory>
#include <utility>

namespace zt::gfx {

class KeptText
{
public:
    /// A backend's layout; `maker` tells whose it is (the address of a tag of the backend).
    class Layout
    {
    public:
        explicit Layout(const void *maker)
            : m_maker(maker)
        {
        }
        virtual ~Layout();
        const void *maker() const { return m_maker; }

    private:
        const void *m_maker;
    };

    KeptText();
    ~KeptText();
    KeptText(KeptText &&) noexcept;
    KeptText &operator=(KeptText &&) noexcept;
    KeptText(const KeptText &) = delete;
    KeptText &operator=(const KeptText &) = delete;

    /// The kept layout when `maker` made it; null otherwise.
    Layout *layoutOf(const void *maker) const
    {
        return m_layout && m_layout->maker() == maker ? m_layout.get() : nullptr;
    }
    void keep(std::unique_ptr<Layout> layout) { m_layout = std::move(layout); }
    void forget() { m_layout.reset(); }
    bool holdsLayout() const { return m_layout != nullptr; }

private:
    std::unique_ptr<Layout> m_layout;
};

} // namespace zt::gfx
