#pragma once

// The drawings group of an older chart file (group 0x400E, second pass): the free drawing
// objects of the sub-chart (lines, boxes, text boxes and pictures), each opened by its frame
// record and followed by its line, border, shadow, fill, picture and text records. Every
// drawing is made by the chart and styled by command in design mode; at the group's end the
// chart's drawings are sorted by kind (pictures first, then boxes, lines, texts, dates).

#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

namespace kvx {
class CDrawing;
class CProject;
} // namespace kvx

namespace ZTX {

class CDrawingGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x400E;

    CDrawingGroup() = default;
    /// A read that ends inside the group gets its document mode back.
    ~CDrawingGroup() override;
    CDrawingGroup(const CDrawingGroup &) = delete;
    CDrawingGroup &operator=(const CDrawingGroup &) = delete;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        OnDrawingGroup(reader, tag, length, data);
    }
    void OnDrawingGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                        const char *data);
    /// The pending text of the current drawing built as rich text and set on it with the look
    /// collected; the drawing is done with.
    void CommitDrawingText(CReader &reader);

private:
    void onFrame(CReader &reader, std::uint16_t length, const char *data);
    /// The records of the current drawing; false for a tag they do not take.
    bool onStyleRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                       const char *data);
    void onAnchor(CReader &reader, std::uint16_t length, const char *data);
    void onTextRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                      const char *data);
    /// The drawing marked as a text box, its text built: what a frame or the group's end does
    /// to a drawing whose text is pending.
    void finishText(CReader &reader);
    void setTextKind(CReader &reader);
    void setMode(CReader &reader, bool design);

    kvx::XPtr<kvx::CDrawing> m_drawing;
    std::int32_t m_kind = 0; ///< the current drawing's kind as its frame gave it
    bool m_textPending = false;
    QByteArray m_text;
    std::vector<CLegacyAttribute> m_fontRuns;
    std::vector<CLegacyAttribute> m_attributeRuns;
    CLegacyAccumulators m_collected;
    kvx::CProject *m_modeProject = nullptr; ///< the project whose mode this group switched
    int m_modeMark = 0;
};

} // namespace ZTX
