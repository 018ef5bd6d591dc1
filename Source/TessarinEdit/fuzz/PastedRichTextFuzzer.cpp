// Feeds arbitrary clipboard contents to the rich edit window's paste, as another program hands
// them over. The first byte picks the form (bits 0-1: RTF under "text/rtf", HTML, plain text
// only, RTF under "application/rtf"; bit 3: runs of text the harness writes as RTF itself) and
// the window (bit 2: a plain-text window instead of a rich one); the rest is the clipboard's
// data (UTF-8 for HTML and plain text), its plain text the printable ASCII of the rest. The
// window holds "[]" with the caret between the brackets. Checks what the editors rely on: the
// paste goes in at the caret and keeps the text around it, a plain window takes no tab and no
// object, what the window holds, written as RTF, reads into a fresh window as the same text,
// and one undo gives the text before the paste back.
//
// With bit 3 the rest is runs (pastedRunsOf): each byte 0x01 to 0x1F starts a run whose
// settings its bits give (bold, italic, underline, and one of four faces, sizes and colours),
// every other byte is a character of the run. The RTF writer writes them as another program
// puts rich text on the clipboard, and the paste must give the window exactly what the paste
// promises, character by character: a rich window each character with its face, its size in
// whole points, bold, italic, underline and colour (the automatic colour as black), a plain
// window the plain text.

#include "../tests/RichEditTestEditor.h"
#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfWriter.h"
#include "TessarinEdit/AuxRichEditWnd.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <vector>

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

/// One character of a pasted text with the settings of its format that a paste keeps: the
/// face, the size in whole points, bold, italic, underline and the colour (the automatic
/// colour as black).
struct PastedCharacter
{
    QChar character;
    zt::platform::RichFormat format;
    friend bool operator==(const PastedCharacter &, const PastedCharacter &) = default;
};

zt::platform::RichFormat pastedKept(const zt::platform::RichFormat &format)
{
    zt::platform::RichFormat kept;
    kept.face = format.face.left(32);
    kept.halfPoints = format.halfPoints / 2 * 2;
    kept.bold = format.bold;
    kept.italic = format.italic;
    kept.underline = format.underline;
    kept.hasColor = true;
    kept.color = format.hasColor ? format.color : 0;
    return kept;
}

/// The runs the input's bytes give (see the top of the file), as characters with their
/// formats: printable ASCII as it is, the bytes from 0x7F on letters from U+00C0 on.
std::vector<PastedCharacter> pastedRunsOf(const QByteArray &bytes)
{
    static const char *const faces[] = {"Liberation Sans", "Liberation Serif", "DejaVu Sans Mono",
                                        "Carlito"};
    static const int halfPoints[] = {24, 20, 28, 18};
    static const std::uint32_t colors[] = {0, 0x0000FF, 0x008000, 0x800000};
    std::vector<PastedCharacter> out;
    zt::platform::RichFormat format;
    format.face = QString::fromLatin1(faces[0]);
    for (char c : bytes) {
        const auto byte = std::uint8_t(c);
        if (byte >= 0x01 && byte < 0x20) {
            const int look = byte >> 3 & 3;
            format.bold = byte & 1;
            format.italic = byte & 2;
            format.underline = byte & 4;
            format.face = QString::fromLatin1(faces[look]);
            format.halfPoints = halfPoints[look];
            format.hasColor = look != 0;
            format.color = colors[look];
        } else if (byte >= 0x20 && byte < 0x7F) {
            out.push_back({QChar(byte), format});
        } else if (byte >= 0x7F) {
            out.push_back({QChar(0xC0 + (byte & 0x3F)), format});
        }
    }
    return out;
}

/// The runs written as RTF by the RTF writer.
QByteArray pastedRunsRtf(const std::vector<PastedCharacter> &characters)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (const PastedCharacter &entry : characters) {
        QTextCharFormat format;
        entry.format.applyTo(format);
        cursor.insertText(QString(entry.character), format);
    }
    return zt::platform::RtfWriter::write(document);
}

/// The characters of the window's document between its first and its last character (the
/// brackets), each with the settings a paste keeps.
std::vector<PastedCharacter> pastedBetweenBrackets(const QTextDocument &document)
{
    std::vector<PastedCharacter> all;
    for (const zt::platform::RichRun &run : zt::platform::richRuns(document))
        for (QChar c : run.text)
            all.push_back({c, pastedKept(run.format)});
    if (all.size() < 2)
        return {};
    return std::vector<PastedCharacter>(all.begin() + 1, all.end() - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    pastedRichTextApplication();
    const int form = data[0] & 3;
    const bool richMode = (data[0] & 4) == 0;
    const bool writtenRuns = (data[0] & 8) != 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString plain;
    for (char c : bytes) {
        if (c >= 0x20 && c < 0x7f)
            plain.append(QLatin1Char(c));
    }
    auto *mime = new QMimeData;
    std::vector<PastedCharacter> written;
    if (writtenRuns) {
        written = pastedRunsOf(bytes);
        plain.clear();
        for (const PastedCharacter &entry : written)
            plain += entry.character;
        mime->setData(QStringLiteral("text/rtf"), pastedRunsRtf(written));
    } else switch (form) {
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
    if (writtenRuns) {
        // What the writer wrote is what the window holds now.
        if (richMode) {
            std::vector<PastedCharacter> expected;
            for (const PastedCharacter &entry : written)
                expected.push_back({entry.character, pastedKept(entry.format)});
            ZT_FUZZ_REQUIRE(pastedBetweenBrackets(*window.edit->document()) == expected);
        } else {
            QString pasted = shown.mid(1, shown.size() - 2);
            pasted.replace(QChar(0xA0), QLatin1Char(' '));
            ZT_FUZZ_REQUIRE(pasted == plain);
        }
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
