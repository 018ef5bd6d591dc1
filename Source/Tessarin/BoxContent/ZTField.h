#pragma once

// CZTField: a field value of the box's position in the box's content: the field definition's
// id (read from the layout's field item), the position's field object (one reference held),
// whether its text is cut, and the range of symbols its text leaves out.

#include "Tessarin/BoxContent/ZTLabel.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvxl6 {
class ILSField;
}

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class CZtImageStyle;
class XChField;
class XChFieldDef;

class CZTField : public CZTLabel
{
public:
    /// Takes a reference on `field` (may be none: the position has no such field).
    CZTField(CZTContentBox *box, kvxl6::ILSField *item, CZTBoxLayoutInfo *info,
             XChField *field = nullptr);
    ~CZTField() override;

    /// Value types of a field (the low byte of its schema).
    enum EFieldType : int {
        ftNone = 0,
        ftText = 1,
        ftName = 2,
        ftMoney = 3,
        ftNumber = 4,
        ftPicture = 5,
        ftDate = 6,
    };
    /// A field definition's whole schema word: the value type in the low byte, a schema
    /// number in the next, 0x20000 a variant mark.
    enum EFieldSchema : std::int32_t {};
    /// A definition's kind that computes its values by a formula.
    static constexpr int formulaKind = 3;
    /// The bit of a definition's schema word that marks a smart field.
    static constexpr std::int32_t smartFieldBit = 0x40000;

    // CZTElement
    int GetType() override { return zteField; }
    XObj *GetXObj() override;
    /// The field's rectangle (its edit rectangle).
    CDRect GetDrawRect() override;
    /// A picture selection inside a picture field marks the picture itself; anything else the
    /// field's rectangle, cut to the bottom of a truncated head box (ZTFieldRender.cpp).
    bool GetSelInfo(CSelectionInfo &info) override;
    /// The editor of the field needs `rect` (chart inches, or logical units when `logical`):
    /// the box lays itself out around it through the box layout that holds the item under
    /// edit (the position's without one), repainted in the view the chart is edited in
    /// (ZTFieldEdit.cpp).
    void SetEditRect(CZTView *view, CDRect rect, bool logical) override;
    /// None without a model field or for a picture field; a smart field's editor for a field
    /// of a smart definition; else the field rich editor (ZTFieldEdit.cpp).
    CZTEditor *CreateEditor(CZTView *view) override;

    // CZTBoxElement (ZTFieldMeasure.cpp)
    /// The value's size (a picture field: its framed picture) with its label, text shadow and
    /// half the side borders, at least `width` wide; an editable field at least as large as
    /// the request's editable rectangle.
    CDSize GetItemSize(bool &wrapped, double width, ILayoutInfo *request) override;
    void SetItemRect(const CDRect &rect) override;
    void SetItemHeight(double height) override;

    // CZTLabel
    bool IsPicture() override;

    // CZTLabel: the field's looks with conditional formatting applied; the item's without a
    // field object.
    void GetTextStyle(CTextStyle &style) override;
    void GetTextShadow(CShadowStyle &style) override;

    virtual bool GetImageStyle(CZtImageStyle &style);
    virtual void GetImageShadow(CShadowStyle &style);
    /// The picture the model field's value holds; none without a model field, a box with a
    /// position, or a value of picture kind.
    virtual kvxpu::IPUPicture *GetPicture();
    /// The layout field's label (its prefix, when the field shows one); empty without an
    /// item.
    virtual void GetLabel(QString &out);

    long GetID() const { return m_id; }
    XChField *GetXField() const { return m_field; }
    /// The value type of the field shown (5 picture, 6 date...); 0 without a model field or
    /// when the field's type has no value kind.
    int GetFieldType() const;
    kvxl6::ILSField *GetLSField() const;
    /// The model field's definition has the formula kind.
    bool IsFormula() const;
    /// The model field's definition marks it as a hyperlink (its link flag).
    bool IsLinkField() const;
    /// The name of the model field's definition; empty without one.
    QString GetFieldName() const;
    /// The value as its definition shows it; line breaks removed unless `keepBreaks`. Empty
    /// without a model field or for a value that makes no text (a picture).
    QString GetFieldValueText(bool keepBreaks) const;

    /// The picture's size; `frame` gets it framed (borders added), `outer` that with the
    /// image shadow's reach, which `keepShadow` records as the element's shadow reach.
    CDSize GetPictureFrame(CDSize *frame, CDSize *outer, bool keepShadow);
    /// Where the picture itself is drawn inside its frame (chart coordinates).
    CDRect GetRealPictureRect();

    // The texts the user interface shows for fields (ZTFieldTexts.cpp).
    /// The definition's name, its schema's type name and, for a formula, what it computes.
    QString GetStatusBarString() const;
    /// A formula's function, its arguments and the range it looks at; empty for a definition
    /// without a formula.
    static QString GetFormulaString(XChFieldDef *definition);
    /// Names of a function and of a range code (three letters packed, first highest); empty
    /// for a code the tables do not list.
    static QString GetFormulaNameString(std::int32_t code);
    static QString GetFormulaRangeString(std::int32_t code);
    /// The name of a value type, and of a schema; empty for one the tables do not list.
    static QString GetFieldTypeString(EFieldType type);
    static QString GetFieldTypeString(EFieldSchema schema);
    bool IsTruncate() const { return m_truncate; }
    void SetTruncate(bool on) { m_truncate = on; }
    /// Whether the value of a field that truncates needs more room than its placed text area
    /// (its measuring showed it cut, "..."), kept for the drawing; false for a field that does
    /// not truncate, a picture, an empty value, a box under edit or a request that shows the
    /// fields' names, as measuring cuts no value there (ZTFieldMeasure.cpp).
    bool NoteValueCut(ILayoutInfo *request);
    /// What the last NoteValueCut found.
    bool IsTextCut() const override { return m_valueCut; }
    void SetEliminateSymbols(int first, int second)
    {
        m_eliminateFirst = first;
        m_eliminateSecond = second;
    }
    /// False, the outputs untouched, while no range is set (first negative); else both
    /// values and whether the second is not negative.
    bool GetEliminateSymbols(int &first, int &second) const;

protected:
    /// A field's value after its label, or its framed picture (ZTFieldRender.cpp).
    void RenderValue(zt::gfx::Canvas *canvas, CViewInfo *view) override;
    /// The field's text style and shadow with conditional formatting, its value (the field's
    /// name in a temporary box; in a box under edit an empty value as "<name>") and prefix.
    void ReadCellText(SZTCellText &out, CViewInfo *view) override;
    /// Cut at the box when the field or its box is truncated (not under edit), the symbols
    /// the box's layout leaves out marked.
    void GetCellTextMarks(CViewInfo *view, bool &clipped, int &first, int &count) override;

private:
    /// Whether the looks are asked with conditional formatting applied: the chart's setting.
    bool conditional() const;
    /// A picture's text area that grew past `before` (across and, or, down) keeps that size
    /// and moves by the style's alignment within the growth.
    void alignPicture(const CZtImageStyle &style, const CDSize &before, bool across, bool down);

    /// What the field's last measuring in a layout kept through a step of values read and
    /// gave (kept for that layout run's values: CZTBoxLayoutInfo::KeptMeasuringRun).
    struct SMeasured
    {
        std::uint32_t run = 0;
        double width = 0.0;
        QString text;
        int sizing = 0;
        bool wraps = false;
        bool link = false;
        bool reserve = false;
        bool wrapped = false;
        CDSize textSize;
        CDSize size;
        CDSize shadowLead;
        CDSize shadowTrail;
    };
    /// The measure kept for `run` when the field reads `text` at `width` again; none.
    const SMeasured *measuredAgain(std::uint32_t run, double width, ILayoutInfo *request) const;

    long m_id;
    XChField *m_field;
    std::unique_ptr<SMeasured> m_measured;
    bool m_truncate = false;
    bool m_valueCut = false;
    int m_eliminateFirst = -1;
    int m_eliminateSecond = 0;
};

} // namespace kvx
