#pragma once
// CDocumentNotices: the chart document's observer of the application. It passes each of the
// application's notifications on to the document's chart model, to the main chart views of
// the document's frames (frame by frame, page by page) and to those frames, each once:
// a change of the project reaches the model first, then the views, then the frames, and then
// the frames' rulers follow the project's ruler setting when the step changed it; a change of
// the selection and the opening and closing of a project reach the views first, then each
// frame once, and the model last.

#include "Panovex/Notify/NotifyElement.h"

#include <vector>

namespace kvx {

class CChildFrame;
class CZentrelDoc;
class CZentrelView;

class CDocumentNotices final : public INotifyElement
{
public:
    /// The project's change bit (on the project object) of a change of its ruler setting.
    static constexpr int kRulerChangeBit = 0x800;

    explicit CDocumentNotices(CZentrelDoc &document)
        : m_document(document)
    {}

    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;

    /// The main chart views of the document's frames, frame by frame and page by page.
    std::vector<CZentrelView *> ChartViews() const;

private:
    CZentrelDoc &m_document;
};

} // namespace kvx
