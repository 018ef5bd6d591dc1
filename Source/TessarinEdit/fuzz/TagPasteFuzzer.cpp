// Feeds arbitrary clipboard texts, as another program hands them over, to the paste of the two
// editors that keep auto-text tag values whole: the dialogs' tag edit and the view's field
// editor window where its editor allows tags. Each holds "ab12cd345ef" with the values "12"
// and "345" marked as tags. Input: the first byte picks the editor (bit 0) and whether the
// clipboard also offers rich text, which the tag edit leaves alone (bit 1, tag edit only); the
// next two bytes the selection (its ends, 0 to 11, in either order); the rest the clipboard's
// plain text, each byte a printable ASCII character or (0x7F and up, every 96th value) a line
// break. Checks the paste against a model of its own: a selection that changes part of a value
// (a caret inside one, or a selection over part of one) is widened over that whole value; the
// pasted text (the field editor's without a last line break, as its simplified text keeps it)
// replaces the widened selection and nothing else changes; a paste of nothing changes nothing;
// a value the paste took is gone whole, the others stay marked over all their characters,
// and no pasted character is marked; one undo gives back the text and the values as they were.

#include "../tests/RichEditTestEditor.h"
#include "Common/FuzzSupport/FuzzCheck.h"
#include "TessarinEdit/AuxRichEditWnd.h"
#include "TessarinEdit/RichTagMarks.h"
#include "TessarinEdit/TagRichEdit.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

void tagPasteApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "TagPasteFuzzer";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

const QString tagPasteText = QStringLiteral("ab12cd345ef");
/// The values: [start, end) of each.
const std::vector<std::pair<int, int>> tagPasteValues = {{2, 4}, {6, 9}};

/// Which characters of the text are marked as a value. A paragraph mark has no mark of its
/// own (the marks read one before a value as the value's), so it counts as unmarked.
std::vector<bool> tagPasteMarks(const QTextDocument &document, int length)
{
    std::vector<bool> marks;
    for (int at = 0; at < length; ++at)
        marks.push_back(document.characterAt(at) != QChar::ParagraphSeparator &&
                        kvx::CRichTagMarks::MarkAt(document, at).isProtected);
    return marks;
}

/// The two editors behind the calls the harness makes of them.
struct TagPasteWindow
{
    explicit TagPasteWindow(bool fieldEditor)
    {
        view.resize(400, 200);
        if (fieldEditor) {
            editor.tags = true;
            field = std::make_unique<kvx::CXRichEdit>(&editor, &view, true);
            field->CreateEx(0, kvx::CAuxRichEditWnd::ES_AUTOHSCROLL, QRect(10, 10, 300, 60),
                            nullptr, 7);
            edit = field.get();
        } else {
            tags = std::make_unique<kvx::CTagRichEdit>(&view);
            edit = tags.get();
        }
    }
    void paste()
    {
        if (field)
            field->Paste();
        else
            tags->Paste();
    }
    void undo()
    {
        if (field)
            field->Undo();
        else
            tags->undo();
    }

    QWidget view;
    kvx::test::CRichEditTestEditor editor;
    std::unique_ptr<kvx::CXRichEdit> field;
    std::unique_ptr<kvx::CTagRichEdit> tags;
    kvx::CTagValueEdit *edit = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3 || size > 4096)
        return 0;
    tagPasteApplication();
    const bool fieldEditor = (data[0] & 1) != 0;
    const bool richToo = !fieldEditor && (data[0] & 2) != 0;
    int start = data[1] % 12, end = data[2] % 12;
    if (start > end)
        std::swap(start, end);
    QString clipboard;
    for (std::size_t at = 3; at < size; ++at)
        clipboard += data[at] >= 0x20 && data[at] < 0x7F ? QChar(data[at])
                     : (data[at] - 0x7F) % 96 == 0       ? QChar(u'\n')
                                                         : QChar(0x20 + data[at] % 95);

    TagPasteWindow window(fieldEditor);
    kvx::CTagValueEdit &edit = *window.edit;
    edit.SetText(tagPasteText);
    for (const auto &[from, to] : tagPasteValues) {
        edit.SetSel(from, to);
        edit.MarkTextTagged(true, kvx::attPageNumber, 0);
    }
    const int length = int(tagPasteText.size());
    const std::vector<bool> marksBefore = tagPasteMarks(*edit.document(), length);
    for (const auto &[from, to] : tagPasteValues)
        for (int at = 0; at < length; ++at)
            if (at >= from && at < to)
                ZT_FUZZ_REQUIRE(marksBefore[std::size_t(at)]);

    auto *mime = new QMimeData;
    mime->setText(clipboard);
    if (richToo) {
        mime->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\b\\fs48 Rich\\par}"));
        mime->setHtml(QStringLiteral("<b>Rich</b>"));
    }
    QGuiApplication::clipboard()->setMimeData(mime);
    edit.SetSel(start, end);
    window.paste();

    // The model: the selection widened over the values it changes part of.
    int from = start, to = end;
    for (const auto &[valueStart, valueEnd] : tagPasteValues) {
        const bool inside = start == end ? valueStart < start && start < valueEnd
                                         : start < valueEnd && end > valueStart;
        if (inside) {
            from = std::min(from, valueStart);
            to = std::max(to, valueEnd);
        }
    }
    QString pasted = clipboard;
    if (fieldEditor && pasted.endsWith(u'\n'))
        pasted.chop(1);
    QString expected = tagPasteText;
    std::vector<bool> marks = marksBefore;
    if (!pasted.isEmpty()) {
        expected.replace(from, to - from, pasted);
        marks.erase(marks.begin() + from, marks.begin() + to);
        marks.insert(marks.begin() + from, std::size_t(pasted.size()), false);
    }
    ZT_FUZZ_REQUIRE(edit.document()->toPlainText() == expected);
    ZT_FUZZ_REQUIRE(tagPasteMarks(*edit.document(), int(expected.size())) == marks);

    // One undo: the text and the values as they were.
    if (!pasted.isEmpty()) {
        window.undo();
        ZT_FUZZ_REQUIRE(edit.document()->toPlainText() == tagPasteText);
        ZT_FUZZ_REQUIRE(tagPasteMarks(*edit.document(), length) == marksBefore);
    }
    QGuiApplication::clipboard()->clear();
    return 0;
}
