#pragma once
// The trackers of the editing tools on the chart view of a designed generated organisation
// (boxes that show their fields), under the offscreen platform: the view at 100 %, a tracker
// owner over it, and a script of mouse and key events played from timers while a tracker's
// modal loop runs, as the user's hand would.

#include "ChartViewTestSupport.h"
#include "OrgDesign.h"
#include "Smorvale/Model/XChChart.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kvx::test {

/// A designed organisation of `boxes` boxes (flat unless told) shown in a chart view of
/// 640 x 480 unless told.
struct CTrackedChart
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view;
    std::unique_ptr<CViewTrackerOwner> owner;
    bool built = false;

    explicit CTrackedChart(int boxes, int width = 640, int height = 480,
                           COrgGenerator::EShape shape = COrgGenerator::EShape::Flat)
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        generator->SetShape(shape);
        generator->SetChartCount(1);
        if (generator->Build() != COrgGenerator::EBuild::Built || generator->Charts().empty())
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        view = std::make_unique<CZTView>();
        view->resize(width, height);
        view->show();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        owner = std::make_unique<CViewTrackerOwner>(view.get());
        QApplication::processEvents();
        built = view->GetTessarin() != nullptr;
    }
    ~CTrackedChart()
    {
        owner.reset();
        view.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CTrackedChart(const CTrackedChart &) = delete;
    CTrackedChart &operator=(const CTrackedChart &) = delete;

    QWidget *Port() const { return view->viewport(); }
    /// A client point in chart units.
    CDPoint ToChart(QPoint at) const
    {
        CDPoint point(at.x(), at.y());
        view->DPtoABS(point);
        return point;
    }
};

/// Steps played one after the other from a timer while a tracker's loop runs.
class CTrackScript
{
public:
    using Step = std::function<void()>;
    explicit CTrackScript(std::vector<Step> steps)
        : m_steps(std::move(steps))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_steps[m_next++]();
            if (m_next < m_steps.size())
                m_timer.start(0);
        });
        if (!m_steps.empty())
            m_timer.start(0);
    }
    bool Finished() const { return m_next == m_steps.size(); }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

inline void trackMouse(QWidget *port, QEvent::Type type, QPoint at, Qt::MouseButton button,
                       Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(port, &event);
}

inline CTrackScript::Step moveTo(QWidget *port, QPoint at,
                                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=] {
        trackMouse(port, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    };
}

inline CTrackScript::Step releaseAt(QWidget *port, QPoint at,
                                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=] {
        trackMouse(port, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    };
}

inline CTrackScript::Step pressKey(QWidget *port, Qt::Key key)
{
    return [=] {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    };
}

/// A drag of `offset` from `from`: one move halfway, one at the end, the release there.
inline std::vector<CTrackScript::Step> dragBy(QWidget *port, QPoint from, QPoint offset,
                                              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {moveTo(port, from + offset / 2, modifiers), moveTo(port, from + offset, modifiers),
            releaseAt(port, from + offset, modifiers)};
}

} // namespace kvx::test
