// The application's further windows on an open chart.

#include "ZentrelClient/App/ZentrelApp.h"

#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"

namespace kvx {

CChildFrame *CZentrelApp::OpenNewWindow(CZentrelDocBase *document)
{
    auto *chart = dynamic_cast<CZentrelDoc *>(document);
    CZTDocTemplate *docTemplate = GetDocTemplate();
    if (!chart || !docTemplate)
        return nullptr;
    CChildFrame *frame = docTemplate->CreateNewFrame(chart);
    if (!frame)
        return nullptr;
    docTemplate->InitialUpdateFrame(frame, chart, true);
    return frame;
}

} // namespace kvx
