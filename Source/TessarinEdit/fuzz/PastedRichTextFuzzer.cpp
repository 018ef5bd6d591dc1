// Feeds arbitrary clipboard contents to the rich edit window's paste, as another program hands
// them over. The first byte picks the form (bits 0-1: RTF under "text/rtf", HTML, plain text
// only, RTF under "application/rtf") and the window (bit 2: a plain-text window instead of a
// rich one); the rest is the clipboard's data (UTF-8 for HTML and plain text), its plain text
// the printable ASCII of the rest. The window holds "[]" with the caret between the brackets.
// Checks what the editors rely on: the paste goes in at the caret and keeps the text around it,
// a plain window takes no tab and no object, what the window holds, written as RTF, reads into
// a fresh window as the same text, and one undo gives the text before the paste back.

#include "../tests/RichEditTestEditor.h"
#include "Common/FuzzSupport/FuzzCheck.h"
#include "TessarinEdit/AuxRichEditWnd.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>

namespace {

/// The application the windows need, made once for every harness of the program.
void pastedRichTextApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "PastedRichTextFuzzer";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

/// A rich edit window of a view, as an editor of the chart shows it.
struct PastedRichTextWindow
{
    QWidget view;
    kvx::test::CRichEditTestEditor editor;
    std::unique_ptr<kvx::CXRichEdit> edit;

    explicit PastedRichTextWindow(bool richMode)
    {
        view.resize(400, 200);
        edit = std::make_unique<kvx::CXRichEdit>(&editor, &view, richMode);
        edit->CreateEx(0, kvx::CAuxRichEditWnd::ES_AUTOHSCROLL, QRect(10, 10, 300, 60), nullptr,
                       7);
    }
    QString shown() const { return edit->document()->toRawText(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    pastedRichTextApplication();
    const int form = data[0] & 3;
    const bool richMode = (data[0] & 4) == 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString plain;
    for (char c : bytes) {
        if (c >= 0x20 && c < 0x7f)
            plain.append(QLatin1Char(c));
    }
    auto *mime = new QMimeData;
    switch (form) {
    case 0:
        mime->setData(QStringLiteral("text/rtf"), bytes);
        break;
    case 1:
        mime->setHtml(QString::fromUtf8(bytes));
        break;
    case 2:
        plain = QString::fromUtf8(bytes);
        break;
    default:
        mime->setData(QStringLiteral("application/rtf"), bytes);
        break;
    }
    mime->setText(plain);
    QGuiApplication::clipboard()->setMimeData(mime);

    PastedRichTextWindow window(richMode);
    window.edit->SetText(QStringLiteral("[]"));
    window.edit->SetSel(1, 1);
    window.edit->Paste();
    const QString shown = window.shown();
    // In at the caret, the text around it kept.
    ZT_FUZZ_REQUIRE(shown.startsWith(u'[') && shown.endsWith(u']'));
    if (!richMode) {
        const QString pasted = shown.mid(1, shown.size() - 2);
        ZT_FUZZ_REQUIRE(!pasted.contains(u'\t'));
        ZT_FUZZ_REQUIRE(!pasted.contains(QChar::ObjectReplacementCharacter));
    }
    // The window's RTF reads into a fresh window as the same text.
    QString rtf;
    window.edit->GetRTFText(rtf);
    PastedRichTextWindow again(richMode);
    again.edit->SetRTFText(rtf);
    QString text, textAgain;
    window.edit->GetText(text, false);
    again.edit->GetText(textAgain, false);
    ZT_FUZZ_REQUIRE(text == textAgain);
    // One undo takes the whole paste back.
    if (shown != QStringLiteral("[]")) {
        window.edit->Undo();
        ZT_FUZZ_REQUIRE(window.shown() == QStringLiteral("[]"));
    }
    QGuiApplication::clipboard()->clear();
    return 0;
}
