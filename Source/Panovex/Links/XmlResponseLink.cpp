#include "Panovex/Links/XmlResponseLink.h"

#include "Panovex/Links/LinkOpen.h"
#include "Platform/StringTable/StringTable.h"

#include <QtWidgets/QMenu>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration xmlResponseLinkTexts(
    "Panovex", {{CXmlResponseLink::kOpenInTextEditorText, "Open In Text Editor"}});

} // namespace

CXmlResponseLink::CXmlResponseLink(QWidget *parent)
    : CHyperLink(parent)
{
    SetEnableContextMenu(false);
    SetShellExecute(true);
}

CXmlResponseLink::~CXmlResponseLink() = default;

void CXmlResponseLink::ShowContextMenu(const QPoint &globalPos)
{
    QMenu *menu = makeMenu({{kOpenInBrowserText, kXmlOpenInBrowserCommand},
                            {kOpenInTextEditorText, kOpenInTextEditorCommand}});
    menu->popup(globalPos);
}

void CXmlResponseLink::OnMenuCommand(int command)
{
    if (command == kXmlOpenInBrowserCommand)
        Navigate();
    else if (command == kOpenInTextEditorCommand && !GetHyperLink().isEmpty())
        OpenLinkThroughOpener(GetHyperLink(), linkLauncher());
}

} // namespace kvx
