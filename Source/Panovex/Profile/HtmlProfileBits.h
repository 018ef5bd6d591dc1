#pragma once
// The pieces ("bits") an HTML profile's template is cut into: plain text of the page, and the
// references "[@" name "@]" to a field, which stand for the field's value (as text of the
// page), for a picture's address (after an image's `src="`) or for the field's link (after a
// link's `href="`). The page of a box is the bits' texts one after the other. What a field
// gives goes into the page escaped: a value as text, a link and a picture address as the text
// of an attribute, so a value can never become markup of the page.

#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

namespace kvx {

class CHtmlFieldValue;

/// What a bit asks of the control it writes for: the value of a field of the box shown, and
/// the address of the one-pixel blank picture.
class IHtmlBitSource
{
public:
    virtual ~IHtmlBitSource() = default;
    /// The box's value of the field `id`; null when the box has none.
    virtual const CHtmlFieldValue *FindFieldValue(int id) = 0;
    virtual QString BlankImageAddress() const = 0;
    /// The page names the local picture file `path`: it may show it.
    virtual void AllowPictureFile(const QString &path) = 0;
};

class IHtmlBit
{
public:
    /// The kinds of bit.
    enum EKind : int { bkText = 0, bkValue = 1, bkPicture = 2, bkLink = 3 };

    virtual ~IHtmlBit() = default;
    virtual int GetKind() const = 0;
    /// The bit's text for the box `source` shows (null: as for a box of no values) into
    /// `out`, which is emptied first.
    virtual void GetText(IHtmlBitSource *source, QString &out) = 0;
    /// The field the bit refers to; -1 for plain text.
    virtual int FieldId() const { return -1; }
};

using HtmlBits = std::vector<std::unique_ptr<IHtmlBit>>;
/// Field names (compared case-sensitively) to their definitions' ids.
using HtmlNames = std::map<QString, int>;

/// Cuts `text` into bits appended to `bits`; `references` grows by every "[@" ... "@]" pair
/// met, known or not. A reference of an empty name or of a name `names` does not hold stays
/// in the page as written.
void ParseHtmlTemplate(const QString &text, const HtmlNames &names, HtmlBits &bits,
                       int &references);

/// The page of the box `source` shows: every bit's text in order.
QString ComposeHtmlPage(const HtmlBits &bits, IHtmlBitSource *source);

/// A link as the page writes it: "mailto:" put in front of an address of the form
/// name "@" host that is no ftp or mail link yet; anything else unchanged.
QString HtmlMailLink(const QString &link);

} // namespace kvx
