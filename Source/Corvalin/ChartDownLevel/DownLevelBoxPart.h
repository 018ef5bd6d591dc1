#pragma once

// ZTX::CDownLevelBoxPart: the box part of the down-level body (CDownLevelWriter's
// IDownLevelBoxPart), registered while the library loads. It counts the boxes in the
// pre-pass, writes the box tree with the records of every box (CDownLevelBoxTree,
// CDownLevelBoxRecords), enters the fonts of the sub-chart's titles in the font table, and
// answers the boxes' questions to the body writer's tables:
// - field values: one entry per entry of the writer's field list, the field number (16 bits
//   in group 0x4008, 32 bits in its continuation 0x4017 from the 31st entry on, as the
//   reader takes it), then the box's stored value (its person's for a person field): a text
//   without its line breaks, or an amount (money as a double, the empty amount left out),
//   followed by its link text and its own look's attribute list (CDownLevelFieldValues);
// - the version-5 layout each box shows, converted by the host, is entered in the writer's
//   layout table by the pre-pass, and the box record names its number;
// - a box with a fill that is not solid enters it in the writer's background table, which
//   the background group writes (CDownLevelBackgrounds);
// - the auxiliary lines between numbered boxes (CDownLevelLines) and the drawings
//   (CDownLevelDrawings, whose text fonts the pre-pass enters), and the block of the
//   project's reports that the host converts (CDownLevelReports).

#include "Corvalin/ChartDownLevel/DownLevelBoxTables.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"

#include <memory>

namespace ZTX {

class CDownLevelBoxRecords;
class CDownLevelBoxTree;
class CDownLevelShownTexts;

class CDownLevelBoxPart final : public IDownLevelBoxPart, public IDownLevelBoxTables
{
public:
    /// The field entries group 0x4008 holds; the rest continue in group 0x4017.
    static constexpr int shortFieldEntries = 30;

    CDownLevelBoxPart();
    ~CDownLevelBoxPart() override;
    CDownLevelBoxPart(const CDownLevelBoxPart &) = delete;
    CDownLevelBoxPart &operator=(const CDownLevelBoxPart &) = delete;

    // IDownLevelBoxPart
    void Collect(CDownLevelWriter &writer) override;
    int BoxCount() const override;
    void WriteBoxTree(CDownLevelWriter &writer) override;
    void WriteLines(CDownLevelWriter &writer) override;
    void WriteDrawings(CDownLevelWriter &writer) override;
    void WriteBackgrounds(CDownLevelWriter &writer) override;
    void WriteReports(CDownLevelWriter &writer) override;

    // IDownLevelBoxTables
    void CollectBox(kvx::XChPosition *box) override;
    int LayoutNumberOf(kvx::XChPosition *box) override;
    int BackgroundNumberOf(kvx::XChPosition *box) override;
    bool WriteFieldValues(kvx::XChPosition *box) override;

private:
    void collectTitleFonts(CDownLevelWriter &writer);

    CDownLevelWriter *m_writer = nullptr;
    std::unique_ptr<CDownLevelBoxRecords> m_records;
    std::unique_ptr<CDownLevelBoxTree> m_tree;
    std::unique_ptr<CDownLevelShownTexts> m_shown;
};

} // namespace ZTX
