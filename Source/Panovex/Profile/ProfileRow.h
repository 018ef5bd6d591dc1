#pragma once
// CProfileRow: one row of a profile as the profile grid shows it: the item, the box it was
// built for, the caption and the value text, the looks of both cells (the item's fonts,
// colours and backgrounds for that box) and what the row is: hidden, one cell across the
// grid, a picture or a link, and which of its cells the user may edit.

#include "Panovex/Grid/GridCellProps.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>
#include <QtGui/QImage>

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class XChFieldDef;
class XChFieldVal;
class XChPosition;
class XChProfileItem;
class XProject;

class CProfileRow
{
public:
    /// The row of `item` for `position` (either may be null) in `project`.
    static CProfileRow Make(XChProfileItem *item, XChPosition *position, XProject *project);

    XChProfileItem *Item() const { return m_item.Get(); }
    XChPosition *Position() const { return m_position.Get(); }
    const QString &Caption() const { return m_caption; }
    const QString &ValueText() const { return m_valueText; }
    const CZTGridCellProps &CaptionProps() const { return m_captionProps; }
    const CZTGridCellProps &ValueProps() const { return m_valueProps; }
    /// The field the item shows; -1 for an item of no field.
    int FieldId() const { return m_fieldId; }
    /// The field's type (1 text, 2 name, 3 money, 4 amount, 5 picture, 6 date); 0 for none.
    int FieldType() const { return m_fieldType; }
    bool IsHidden() const { return m_hidden; }
    bool IsFullWidth() const { return m_fullWidth; }
    bool IsPictureRow() const { return m_fieldType == 5; }
    bool IsLinkRow() const { return m_link; }
    /// Whether the row shows a link field (whose hyperlink the user may edit, even while the
    /// value has none).
    bool IsLinkField() const { return m_linkField; }
    /// The address a link row's value goes to: the value's own link (or its text) for a link
    /// field, the item's link for an item of no field; empty otherwise.
    const QString &LinkTarget() const { return m_linkTarget; }
    /// Whether the caption (`caption`) or the value cell may be edited: only the one cell of
    /// a full-width row or a value cell, of a field the user writes (no formula, no smart
    /// field), of a box that has a person to hold the value.
    bool CanEdit(bool caption) const;
    /// Whether the user may take a picture row's picture away (a written picture field of a
    /// box that has a person).
    bool CanRemovePicture() const { return IsPictureRow() && m_writable && m_position && m_hasPerson; }

    /// The value the person of `position` holds for the field `fieldId`; none when it holds
    /// none.
    static XPtr<XChFieldVal> FieldValue(XChPosition *position, int fieldId);
    /// A picture row's picture as a thumbnail of `size` pixels square on white; null when the
    /// box's person holds none.
    QImage Picture(int size) const;
    /// A picture row's picture as the box's person holds it; null for none.
    XPtr<kvxpu::IPUPicture> PictureObject() const;

    /// The value of `definition` as the box of `position` shows it, in the field's format.
    static QString FieldText(XChPosition *position, XChFieldDef &definition);
    /// Whether the definition's values are links (the link flag of its look).
    static bool IsLinkField(XChFieldDef &definition);
    /// The address of a value: its own link, else `text`.
    static QString FieldLink(XChPosition *position, XChFieldDef &definition, const QString &text);

private:
    XPtr<XChProfileItem> m_item;
    XPtr<XChPosition> m_position;
    QString m_caption;
    QString m_valueText;
    QString m_linkTarget;
    CZTGridCellProps m_captionProps;
    CZTGridCellProps m_valueProps;
    int m_fieldId = -1;
    int m_fieldType = 0;
    bool m_writable = false;
    bool m_hasPerson = false;
    bool m_hidden = false;
    bool m_fullWidth = false;
    bool m_link = false;
    bool m_linkField = false;
};

} // namespace kvx
