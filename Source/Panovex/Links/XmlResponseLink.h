#pragma once
// CXmlResponseLink: a link label for an XML file (a refresh's log). Its right-button menu is
// always offered: "Open In Browser" opens the link, "Open In Text Editor" opens the file as a
// document, in the program the desktop gives text documents (no particular editor is started).

#include "Panovex/Links/HyperLink.h"

namespace kvx {

class CXmlResponseLink : public CHyperLink
{
    Q_OBJECT

public:
    static constexpr int kOpenInTextEditorCommand = 2;
    static constexpr std::uint32_t kOpenInTextEditorText = 13303;

    explicit CXmlResponseLink(QWidget *parent = nullptr);
    ~CXmlResponseLink() override;

protected:
    void ShowContextMenu(const QPoint &globalPos) override;
    void OnMenuCommand(int command) override;

private:
    /// The menu's own numbering: 1 opens in the browser, 2 in the text editor.
    static constexpr int kXmlOpenInBrowserCommand = 1;
};

} // namespace kvx
