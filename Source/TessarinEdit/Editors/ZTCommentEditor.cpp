#include "TessarinEdit/Editors/ZTCommentEditor.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QString>
#include <QtGui/QTextDocument>

namespace kvx {

CZTCommentEditor::CZTCommentEditor(CZTElement *element, CZTView *view)
    : CZTFreeTextEditor(element, view)
{
    // A comment grows with its text only by its own size setting, passes no key but Escape
    // and grows to the left.
    m_autoWidth = false;
    ReadDrawing(zreAllPainting, false);
    m_specialKeys = eskEscape;
    m_growthAnchor = gaLeft;
}

CZTCommentEditor::~CZTCommentEditor() = default;

void CZTCommentEditor::LayOutAgain()
{
    if (auto *comment = dynamic_cast<CZTComment *>(m_element))
        comment->PostEditLayout(m_view);
}

bool CZTCommentEditor::Update()
{
    CZTEditor::Update();
    CXRichEdit *control = GetRichControl();
    if (!control || !control->document()->isModified() || !m_owner ||
        !dynamic_cast<CZTComment *>(m_element)) {
        if (!m_firstResizePending)
            LayOutAgain();
        return false;
    }
    // The text, its looks and the author are one step of the document, whatever step the
    // owner writes them in.
    CDrawing *drawing = Drawing();
    XProject *project = m_view ? m_view->getXProject() : nullptr;
    CZTEditStep step(project, EZTEditAction::ChangeText, m_view);
    if (!WriteText())
        return false;
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    if (XUserInfo *user = host ? host->getUserInfo() : nullptr) {
        QString name;
        user->CurrentUser(name);
        step.SetCommentAuthor(drawing, reinterpret_cast<const char16_t *>(name.utf16()));
    }
    return true;
}

} // namespace kvx
