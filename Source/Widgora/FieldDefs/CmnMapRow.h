#pragma once
// CCmnFieldDef::CMapRow: one row of a field's value map while it is edited: the key and the
// value as display texts (the committed ones and the ones being edited in the table), whether
// it is the default row, the value as it came from the chart (pictures), and for a picture
// value typed as a path or an address whether it is one, whether it is an address and whether
// the picture only refers to it.

#include "Widgora/FieldDefs/CmnFieldDef.h"

namespace kvx {

class CCmnFieldDef::CMapRow
{
public:
    /// With `editOnly` only the edit text changes; else the committed text, and the edit text
    /// becomes equal to it.
    void setKey(const QString &text, bool editOnly);
    void setValue(const QString &text, bool editOnly);
    /// The edit text with `edit`, else the committed text.
    const QString &getKey(bool edit) const { return edit ? m_strEditKey : m_strKey; }
    const QString &getValue(bool edit) const { return edit ? m_strEditValue : m_strValue; }
    /// The edit texts become the committed ones (the dialog's OK).
    void commitEdits();
    /// The edit texts become the committed ones again (the dialog's Cancel).
    void undoEdits();

    /// The picture options chosen for the row.
    void setPathOptions(bool url, bool linked);
    bool hasPathOptions() const { return m_bPathOptionsSet; }
    bool isUrl() const { return m_bUrl; }
    bool isLinked() const { return m_bLinked; }
    void setPicturePath(bool on) { m_bPicturePath = on; }
    bool isPicturePath() const { return m_bPicturePath; }
    bool isDefault() const { return m_bDefault; }
    void setDefault(bool on) { m_bDefault = on; }
    const XVariant &getStoredValue() const { return m_value; }
    void setStoredValue(const XVariant &value) { m_value = value; }

private:
    QString m_strKey;
    QString m_strValue;
    bool m_bDefault = false;
    bool m_bPathOptionsSet = false;
    XVariant m_value;
    bool m_bPicturePath = false;
    bool m_bUrl = false;
    bool m_bLinked = false;
    QString m_strEditKey;
    QString m_strEditValue;
};

} // namespace kvx
