#pragma once
// What the section writers ask of the chart model, in one place: typed walks, the names of
// model objects as wide text or as bytes in a code page, texts on one line, the flag tests of
// positions and branch styles, and the character set in which a text is stored as bytes. None
// of these report an error other than through their answer; exceptions of the model pass
// through unchanged.

#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace kvx {
class XChFieldVal;
class XChPosition;
class XDataUnknown;
class XProject;
class XVariant;
}

namespace ZT4 {

/// One step of a typed walk over a bare iterator: true and the element in `out` when one came
/// and is a T; an element of another kind ends the walk as the end does.
template <class T> bool NextAs(kvx::XIterator *iterator, kvx::XPtr<T> &out)
{
    kvx::XIter<T> walk(iterator);
    const bool found = walk.Next();
    out = walk.Current();
    return found;
}

/// The text every failed name stands for.
inline constexpr const char *invalidObjectName = "--invalid name--";

/// The name of a model object: "--invalid name--" when it is no named model object, empty
/// when its name is not text.
QString GetObjectName(kvx::XObj *object);
/// The same as bytes in `codePage` (see TextToCodePage).
QByteArray GetObjectNameBytes(kvx::XObj *object, unsigned codePage);

/// The value of a model element: false and an empty value when it is no model element or has
/// none.
bool GetObjectValueOf(kvx::XObj *object, kvx::XVariant &out);

/// Whether a field value counts as empty for the writers, by the kind of its field's values:
/// a picture value unless it holds a picture that shows an image, a text value unless it holds
/// a character, a money, amount or date value when it holds nothing; a value of any other
/// kind never (no value object at all is empty).
bool IsValueEmpty(kvx::XChFieldVal *value);

/// A text as bytes in a Windows code page (0 the ANSI one), characters it cannot hold as "?";
/// empty for an empty text or a code page unknown here.
QByteArray TextToCodePage(const QString &text, unsigned codePage);
/// A value's text as bytes in a code page; empty when the value is not text.
QByteArray ValueToCodePage(const kvx::XVariant &value, unsigned codePage);

/// The text on one line: every run of line breaks after a character becomes one space, runs
/// at the start go.
QString WithoutLineBreaks(const QString &text);

/// Whether a branch style value is one of the assistant arrangements (its low five bits 21).
bool IsAssistantStyle(std::int32_t branchStyle);

/// Position flag tests: own flags, or resolved ones where the test takes `resolved`.
bool IsCollapsed(kvx::XChPosition *position);
bool IsHidden(kvx::XChPosition *position, bool resolved);
bool IsPictureHidden(kvx::XChPosition *position);
bool IsAutoWidth(kvx::XChPosition *position, bool resolved);
bool IsAutoHeight(kvx::XChPosition *position, bool resolved);

/// The kind a drawing's style reports (0 when it reports none), and the tests over it: a line
/// (1), a shape (any kind but 0 and 1), a text (3, 4, 5 or 8), a picture (6).
std::int32_t GetDrawingKind(kvx::XDataUnknown *drawing);
bool IsLineDrawing(kvx::XDataUnknown *drawing);
bool IsShapeDrawing(kvx::XDataUnknown *drawing);
bool IsTextDrawing(kvx::XDataUnknown *drawing);
bool IsPictureDrawing(kvx::XDataUnknown *drawing);
/// Whether a drawing holds a table, or a legend.
bool IsTableDrawing(kvx::XDataUnknown *drawing);
bool IsLegendDrawing(kvx::XDataUnknown *drawing);

/// The model object that the object's holder keeps under the object's own class and id (for
/// an index item, the item its index lists under the item's id) into `out`; empty when the
/// object has no holder or the holder keeps nothing there.
void FindRegisteredObject(kvx::XObj *object, kvx::XPtr<kvx::XObj> &out);
/// The same, answering whether one was found.
bool FindRegisteredObject(kvx::XObj *object);

/// The project parameter `id` (no index) when it holds a 32-bit whole number: true and the
/// number; otherwise false and `fallback`.
bool GetLongParameter(kvx::XProject *project, int id, std::int32_t &value, std::int32_t fallback);

/// The character set of the one Windows code page that holds the leading run of `text`
/// (the run that one set of code pages covers); 0 also when no code page holds it.
std::int32_t GetTextCharset(const QString &text);

} // namespace ZT4
