#pragma once

// ZTX::CDownLevelWriter: one save of a sub-chart in the version 4.1 record layout (the
// down-level body that the chart writer of type 1 writes inside the chart body group). It
// keeps the tables of the save (field list and field index map, layout table, font table,
// background table, the palette converter) and writes the body in its fixed order: the field
// definitions, then the chart group with its settings, layouts, fonts, default text
// attributes, titles, the sub-chart's box look, and the groups of the box part.
//
// The box part (the pre-pass that counts boxes and fills the layout and font tables, the box
// tree and its records, auxiliary lines, drawings, backgrounds and reports) is written by an
// IDownLevelBoxPart registered while the library loads; without one those groups stay empty
// and the box count is 0.
//
// The body writer itself never fails on content: what the layout cannot hold was reported by
// the down-level save check before the save started. A record the stream refuses fails the
// save at its trailer.
//
// Units: lengths are whole 1/144 inch (ToDownLevelUnits); colours are mapped to the 69-colour
// palette and stored red, blue, green; texts are narrow in the ANSI code page.

#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Expression/ExprFieldMap.h"
#include "Smorvale/Model/XLayout5.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

class QString;

namespace kvx {
class CBoxStyle;
class CProject;
class CShadowStyle;
class CPictureStyle;
class CPosition;
class CSubChart;
class CTextStyle;
class XChFieldDef;
class XObj;
} // namespace kvx

namespace zt {
class IZtImage;
}

namespace ZTX {

class CDownLevelFieldList;
class CDownLevelLayouts;
class CDownLevelStyleTable;
class CDownLevelTexts;
class CDownLevelWriter;
class CFixedRecord;
class CRecordStream;
class IDownLevelPicture;

/// The box part of the down-level body. One object serves one save: Collect runs first (it
/// may keep the box numbers it hands out for the later steps), then each Write step writes
/// the records inside its group; the writer writes the group markers.
class IDownLevelBoxPart
{
public:
    virtual ~IDownLevelBoxPart();
    /// The pre-pass: counts the boxes and fills the writer's layout table
    /// (FindOrAddLayout(layout, true)) and font table (FindOrAddFont(style, true),
    /// CollectTextFonts).
    virtual void Collect(CDownLevelWriter &writer) = 0;
    /// The number of boxes Collect found (record 0x0020).
    virtual int BoxCount() const = 0;
    /// Inside group 0x4006: the box tree from the sub-chart's root box.
    virtual void WriteBoxTree(CDownLevelWriter &writer) = 0;
    /// Inside group 0x4012: auxiliary lines.
    virtual void WriteLines(CDownLevelWriter &writer) = 0;
    /// Inside group 0x400E: drawings.
    virtual void WriteDrawings(CDownLevelWriter &writer) = 0;
    /// Inside group 0x4016: the backgrounds of the background table.
    virtual void WriteBackgrounds(CDownLevelWriter &writer) = 0;
    /// Inside group 0x4022: reports.
    virtual void WriteReports(CDownLevelWriter &writer) = 0;
};

using DownLevelBoxPartMaker = std::unique_ptr<IDownLevelBoxPart> (*)();

/// Registers the maker of the box part for every down-level save from now on (a static
/// object of the box part's own file); a later registration replaces it.
class CDownLevelBoxPartRegistration
{
public:
    explicit CDownLevelBoxPartRegistration(DownLevelBoxPartMaker make);
};

/// The writer is the field map of its save (expression::IFieldMap): the legacy formula form
/// and the report conversion name fields by their number in the written field list.
class CDownLevelWriter final : public expression::IFieldMap
{
public:
    /// The entry the chart writer of type 1 calls (ChartFile/DownLevelHooks.h): the body of
    /// `project`'s current sub-chart. False when the project has no sub-chart to write.
    static bool WriteBodyOf(CRecordStream &stream, kvx::CProject &project);

    /// A writer of `subChart` (of `project`) into `stream`; all held, none owned.
    CDownLevelWriter(CRecordStream &stream, kvx::CProject &project, kvx::CSubChart &subChart);
    ~CDownLevelWriter() override;
    CDownLevelWriter(const CDownLevelWriter &) = delete;
    CDownLevelWriter &operator=(const CDownLevelWriter &) = delete;

    /// The whole down-level body, in its fixed order.
    void WriteDownLevelBody();

    /// floor(inches * 144 + 0.5); lengths past what 32 bits hold are clamped, not a number is 0.
    static std::int32_t ToDownLevelUnits(double inches);

    CRecordStream &Stream() { return m_stream; }
    kvx::CProject &Project() { return m_project; }
    kvx::CSubChart &SubChart() { return m_subChart; }
    /// The palette converter of the save.
    const sm::CZT4SEColor &Palette() const { return m_palette; }
    /// `colour` (0x00BBGGRR) mapped to the palette.
    std::uint32_t PaletteColour(std::uint32_t colour) const;
    /// `colour` mapped to the palette as three bytes red, blue, green at `at` of `record`.
    void PutColour(CFixedRecord &record, int at, std::uint32_t colour) const;

    // Field list (filled before anything asks for field numbers).
    const CDownLevelFieldList &FieldList() const { return *m_fieldList; }
    // expression::IFieldMap
    int GetFieldIndex(kvx::XObj *fieldDef) override;
    /// The down-level field type of `fieldDef` (0 when it is not in the field list).
    int GetFieldType(kvx::XObj *fieldDef);
    // expression::ITypeHolder: the down-level field type (always answered).
    bool FindFieldType(kvx::XObj *fieldDef, int &fieldType) override;
    bool FindVariableKind(std::int32_t id, std::int32_t &kind) override;

    // Tables filled by the pre-pass and the writers.
    /// The font number of `style` (fonts agree on face name and character set). `add`: a
    /// style not yet in the table is added; otherwise it answers -1.
    int FindOrAddFont(const kvx::CTextStyle &style, bool add);
    /// The background number of `style` (compared on its background). `add` as above.
    int FindOrAddBackground(const kvx::CBoxStyle &style, bool add);
    /// The layout number of `layout` (by identity), added when `add`; -1 otherwise.
    int FindOrAddLayout(kvxls::ILSBoxLayout *layout, bool add);
    const CDownLevelStyleTable &Fonts() const { return *m_fonts; }
    const CDownLevelStyleTable &Backgrounds() const { return *m_backgrounds; }
    /// The version-5 layout of the layout `box` shows (converted once per save); null when it
    /// shows none or none can be made.
    kvxls::ILSBoxLayout *Version5LayoutOf(kvx::CPosition &box);
    /// The layouts in number order (held for the save).
    const std::vector<kvx::XPtr<kvxls::ILSBoxLayout>> &Layouts() const { return m_layouts; }

    // Writers every part of the body shares.
    /// A text attribute list (group 0x4010) from a text style and a shadow style.
    void WriteTextAttributes(const kvx::CTextStyle &text, const kvx::CShadowStyle &shadow);
    /// A plain text run: text record 0x0060 of `text`, then its attribute list.
    void WritePlainTextRun(const QString &text, const kvx::CTextStyle &style,
                           const kvx::CShadowStyle &shadow);
    /// A formatted text run: the flat text of `text` (a rich text) and its attribute list
    /// with the run positions. `style` is the text item's default text style.
    void WriteFormattedText(const kvx::CTextStyle &style, const QString &text,
                            const kvx::CShadowStyle &shadow);
    /// Enters the fonts of a formatted text's characters in the font table (the pre-pass).
    void CollectTextFonts(const kvx::CTextStyle &style, const QString &text);
    /// The chunk records 0x0085 of `picture` (none when it is null or cannot be saved), then
    /// always the frame record 0x0080. False when the picture's bytes could not be read
    /// back whole: the stream is then refused and the save fails.
    bool WritePicture(zt::IZtImage *picture, const kvx::CPictureStyle &style);
    /// The same for a picture of the writer's own (DownLevelPictureSource.h).
    bool WritePicture(IDownLevelPicture *picture, const kvx::CPictureStyle &style);

private:
    void writeChartGroup();
    void writeBoxPartGroups();

    CRecordStream &m_stream;
    kvx::CProject &m_project;
    kvx::CSubChart &m_subChart;
    sm::CZT4SEColor m_palette;
    std::unique_ptr<IDownLevelBoxPart> m_boxPart;
    std::unique_ptr<CDownLevelFieldList> m_fieldList;
    std::unique_ptr<CDownLevelStyleTable> m_fonts;
    std::unique_ptr<CDownLevelStyleTable> m_backgrounds;
    std::vector<kvx::XPtr<kvxls::ILSBoxLayout>> m_layouts;
    std::unique_ptr<CDownLevelLayouts> m_version5;
    std::unique_ptr<CDownLevelTexts> m_texts;
};

} // namespace ZTX
