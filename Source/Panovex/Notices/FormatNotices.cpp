#include "Panovex/Notices/FormatNotices.h"

#include "Panovex/Notices/FormatNoticeDlg.h"
#include "Platform/Prompter/Prompter.h"

namespace kvx {

void CFormatNotices::NewerVersionWarning(QWidget *parent, bool readerForm)
{
    CFormatNoticeDlg dialog(readerForm ? CFormatNoticeDlg::kWarningReader
                                       : CFormatNoticeDlg::kWarning,
                            parent);
    zt::platform::prompter().RunModal(&dialog);
}

void CFormatNotices::UnreadableFormatNotice(QWidget *parent, const QString &name, bool readerForm)
{
    CFormatNoticeDlg dialog(readerForm ? CFormatNoticeDlg::kLostReader : CFormatNoticeDlg::kLost,
                            parent, name);
    zt::platform::prompter().RunModal(&dialog);
}

} // namespace kvx
