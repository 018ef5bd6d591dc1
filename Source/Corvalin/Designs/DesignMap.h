#pragma once

// CDesignMap: the design of one kind of chart element (a box, a position, a sub-chart, the
// drawings, the field categories): design lists keyed by field, the list of key -1 designing
// the element itself. The project holds two of them from its start, the field-category
// defaults (id -48) and the drawing defaults (id -36). A design map has no name of its own.
//
// A design map also answers as a position, so that a design's look is read, previewed and
// copied with the code that reads a box: its looks come from the default list, its kind is 10
// of its own, and every question about a place in a chart answers with nothing.
//
// A chart's sub-chart design is the page binding of its drawings: the drawings placed on the
// page are listed by it.

#include "Corvalin/Drawings/DrawingDefaultRefs.h"
#include "Corvalin/Model/ChildContainers.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/DrawingBind.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XChPosition.h"

namespace kvx {

class CDesignList;

class CDesignMap : public CDataTNamed,
                   public XChDesignMap,
                   public XChPosition,
                   public CDrawingBind,
                   public IDrawingDefaultRefs
{
public:
    /// The text a design map shows for a name.
    static constexpr char16_t unnamedText[] = u"--unnamed object--";
    /// The position kind of a design.
    static constexpr int designPositionKind = 10;

    CDesignMap(CDataUnknown *holder, int id);

    CDesignMap *AsDesignMap() override { return this; }
    /// The engine's design map (or box design) that `object` stands for, asked of the object's
    /// class; null for null and for any other class.
    static CDesignMap *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsDesignMap() : nullptr;
    }

    /// The list of that key into `out`; false and null when there is none. Nothing is made.
    bool FindList(int key, XPtr<CDesignList> *out) const;
    /// The list of that key, made when the map has none; null when it cannot be made.
    XPtr<CDesignList> EnsureList(int key);

    // IDrawingDefaultRefs: the drawing defaults map's lists by drawing type
    CDataUnknown *DefaultReference(int drawingType, EXProperty kind, int index) const override;

    // XChDesignMap
    bool FindEntry(int key, XPtr<XChDesignEntry> *out) override;

    // XChPosition: the design seen as a position.
    /// -1: a design is no position of a chart.
    long GetID() override;
    int GetKind() override;
    /// The option word of the design's position layout; 0 without one.
    std::uint32_t GetFlags(bool withConditions) override;
    int GetLevel() override;
    bool GetParent(XPtr<XChPosition> *out) override;
    /// An empty iterator: a design has no child positions.
    bool GetChildren(XPtr<XIterator> *out) override;
    bool GetAssistant(XPtr<XChPosition> *out) override;
    bool GetSecondSpecial(XPtr<XChPosition> *out) override;
    void PlaceBefore(XChPosition *child, XChPosition *before) override;
    bool IsRemovable() override;
    void RemoveBranch() override;
    bool IsAttachable() override;
    int GetPositionState() override;
    bool GetReferenceFlag() override;
    bool GetSubChart(XPtr<XObj> *out) override;
    bool GetHierarchy(XPtr<XObj> *out) override;

    // XDataUnknown
    int GetClassId() override;
    /// The looks a position answers (branch layout, spacing, position layout, box style, box
    /// shadow, version-6 position style) from the default list; false with nothing defined
    /// for any other kind.
    bool GetProp(XProperty *property, bool mode) override;
    /// A design map shows no name: the value is emptied and the answer is false.
    bool GetValue(XVariant &out) override;
    /// Refused: nothing changes and the running step reports -4.
    void SetValue(const XVariant &value) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    using CDataUnknown::GetFlags;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    /// Takes a design list under its id. A different list under a key already held is
    /// refused, so the list held is never dropped while it is still attached.
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    /// Attaching and detaching are recorded for undo.
    bool Attach() override;
    void Detach() override;

    // XObject
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    /// Every list in key order; lists are never filtered by file version.
    void WriteChildren(XAction &action) override;

    class Creator;

protected:
    ~CDesignMap() override;

private:
    CChildMap<CDesignList> m_lists;
};

} // namespace kvx
