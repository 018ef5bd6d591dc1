#include "Panovex/Transfer/XCopyHelper.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace kvx {

CXCopyHelper::CXCopyHelper(const QString &text, bool useOle)
{
    copyToClipboard(text, useOle);
}

bool CXCopyHelper::IsNT()
{
    return true;
}

void CXCopyHelper::copyToClipboard(const QString &text, bool useOle)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    if (useOle) {
        auto *data = new QMimeData; // the clipboard owns it
        data->setText(text);
        clipboard->setMimeData(data);
    } else {
        clipboard->setText(text);
    }
}

void CXCopyHelper::CorrectClipboardTextForExcel()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    QString text = clipboard->text();
    if (text.isEmpty())
        return;
    text.replace(QLatin1String("\t\""), QLatin1String("\t\"\"\"\""));
    text.replace(QLatin1String("\r\n\""), QLatin1String("\r\n\"\"\"\""));
    copyToClipboard(text, false);
}

} // namespace kvx
