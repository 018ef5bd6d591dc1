#pragma once
// CDocumentViewOptions: the view options a chart keeps in its project style, switched by the
// document's commands. Each switch reads the member, negates it and writes it as one named
// undo step of the chart model:
//   Hidden Boxes, Hidden Lines, Hidden Fields, Page Lines, Symbols  the model's display
//     switches ("Show hidden boxes" / "Do not show hidden boxes" ...);
//   Show Grid, Show Ruler  "Show Grid" / "Hide Grid", "Show Ruler" / "Hide Ruler" (named by
//     what the step does); the ruler's step is followed by every frame of the document;
//   Show Comments  "Show Comments" in both directions; hiding them takes the comments out of
//     the selection of every view of the document; either way every comment loses its
//     forced state (shown or hidden one by one), so the switch decides for all of them.
// Without a project nothing changes and the switch answers false.

#include <cstdint>

namespace kvx {

class CZentrelDoc;

class CDocumentViewOptions
{
public:
    /// The options, by the project style member that keeps them.
    enum class EOption : std::int32_t {
        Symbols = 0x1,
        HiddenBoxes = 0x4,
        HiddenLines = 0x8,
        PageLines = 0x10,
        HiddenFields = 0x20,
        Ruler = 0x10000,
        Grid = 0x20000,
        Comments = 0x40000,
    };

    explicit CDocumentViewOptions(CZentrelDoc &document)
        : m_document(document)
    {}

    /// Whether the chart shows what `option` switches; false without a project.
    bool IsShown(EOption option) const;
    /// Switches `option`: one undo step. False, nothing changed, without a project or when
    /// the chart refuses the change.
    bool Toggle(EOption option);

private:
    bool ToggleMember(EOption option, bool show);
    void AfterToggle(EOption option, bool show);

    CZentrelDoc &m_document;
};

} // namespace kvx
