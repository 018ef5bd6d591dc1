#include "Widgora/PropList/CommentFontEvent.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Comments/CommentFontRunner.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {
namespace {

bool runCommentFont(CCommentPanel &panel, XProperty &style, ICommentFontTarget &target)
{
    CCommentFontEvent event(target);
    CStdPropList list(&event);
    return list.AddProperty(&style) && panel.RunFontProperties(list);
}

[[maybe_unused]] const bool runnerRegistered = (SetCommentFontRunner(&runCommentFont), true);

} // namespace

bool CCommentFontEvent::ApplyPropList(CStdPropList *list)
{
    auto *style = dynamic_cast<CTextStyle *>(list ? list->Find(xpTextStyle) : nullptr);
    if (!style)
        return false;
    m_target.ApplyCommentFont(*style);
    return true;
}

} // namespace kvx
