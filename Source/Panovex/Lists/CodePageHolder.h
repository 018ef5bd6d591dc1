#pragma once
// ICodePageHolder: what the holder lists and trees ask of whoever imported their data: the
// font that shows a field of a person. The import managers implement it.

class QFont;

namespace kvx {

class ICodePageHolder
{
public:
    virtual ~ICodePageHolder() = default;
    /// 0 when it delivered a font into `*font` (the holder keeps it).
    virtual long GetPersonFieldFont(long fieldId, long personId, const QFont **font) = 0;
};

} // namespace kvx
