#include "Sharvel/App/ActiveViewProvider.h"

#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace kvx {
namespace {

QMdiSubWindow *activeViewCurrentFrame(const QWidget *mainWindow)
{
    const auto *window = qobject_cast<const QMainWindow *>(mainWindow);
    auto *area = window ? qobject_cast<QMdiArea *>(window->centralWidget()) : nullptr;
    return area ? area->currentSubWindow() : nullptr;
}

} // namespace

CZTView *CActiveViewProvider::ActiveView(const QWidget *mainWindow)
{
    QMdiSubWindow *frame = activeViewCurrentFrame(mainWindow);
    if (!frame)
        return nullptr;
    if (const auto *chartFrame = dynamic_cast<const IChartViewFrame *>(frame))
        return chartFrame->GetActiveView();
    return dynamic_cast<CZTView *>(frame->widget());
}

nmZTUI::Commands::ICommandTarget *
CActiveViewProvider::ActiveDocumentCommands(const QWidget *mainWindow)
{
    const auto *chartFrame =
        dynamic_cast<const IChartViewFrame *>(activeViewCurrentFrame(mainWindow));
    return chartFrame ? chartFrame->GetDocumentCommands() : nullptr;
}

nmZTUI::Commands::ICommandTarget *
CActiveViewProvider::ActiveControllerCommands(const QWidget *mainWindow)
{
    const auto *chartFrame =
        dynamic_cast<const IChartViewFrame *>(activeViewCurrentFrame(mainWindow));
    return chartFrame ? chartFrame->GetControllerCommands() : nullptr;
}

} // namespace kvx
