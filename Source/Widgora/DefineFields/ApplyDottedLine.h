#pragma once
// IApplyDottedLine: the data side of the duplicate-records settings of a chart's field list:
// which field identifies duplicate records (the key), whether the duplicates follow it
// automatically, and how the alternate managers show (as a callout, not at all, as part of the
// box, with up to two fields). "Define Fields" implements it over its edit copies; the
// document's duplicates dialog reads and writes through it.

#include <cstdint>

class QCheckBox;
class QComboBox;

namespace kvx {

class CStdPropList;

class IApplyDottedLine
{
public:
    /// How the alternate managers show.
    enum EAltManagers : int { amCallout = 0, amHidden = 1, amInBox = 2 };

    /// Fills the key list and the two checks; true in alternate-reporting mode (the key is
    /// the reporting line itself and cannot change). False when a control is missing.
    virtual bool fillCmbFields(QComboBox *keys, QCheckBox *identify, QCheckBox *autoUpdate) = 0;
    /// Stores the key (-1 none), the automatic update, the display mode and its two fields.
    virtual void doApplyDottedLineField(long keyId, bool autoUpdate, int mode, int firstFieldId,
                                        int secondFieldId) = 0;
    /// Whether `fieldId` may be a key.
    virtual bool isKeyField(long fieldId) const = 0;
    /// Fills a list of the fields the alternate managers may show (an empty first entry when
    /// `optional`); answers the display mode.
    virtual int fillCmbDottedFields(QComboBox *fields, bool optional) = 0;
    /// Appends the two looks of the alternate managers to `list`.
    virtual void fillPropList(CStdPropList &list) = 0;

protected:
    ~IApplyDottedLine() = default;
};

} // namespace kvx
