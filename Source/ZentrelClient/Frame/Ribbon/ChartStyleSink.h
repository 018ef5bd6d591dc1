#pragma once
// CChartStyleSink: what a chart-style popup shown for a window holds: the window that gets
// the chosen style's command and the style marked as current. A choice sends the window the
// gallery command of the style; a window gone by then gets nothing.

#include <QtCore/QPointer>

#include <cstdint>

class QObject;

namespace kvx {

class CChartStyleSink
{
public:
    CChartStyleSink(QObject *owner, std::int32_t current)
        : m_owner(owner)
        , m_current(current)
    {}

    /// The style marked as current.
    std::int32_t GetCurrentType() const { return m_current; }
    /// Sends the owner the command of `style`; false when the style has none or the owner
    /// did not carry it out.
    bool OnTypeSelected(std::int32_t style);

private:
    QPointer<QObject> m_owner;
    std::int32_t m_current = -1;
};

} // namespace kvx
