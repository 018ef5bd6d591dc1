#pragma once
// CCommentPaste: the comments of pasted boxes. The engine's branch copy copies boxes, not the
// comments bound to them; for every pair (source box, its copy) of a pasted branch this gives
// the copy a copy of each of the source's comments (its text, look and place beside the box),
// bound to the copy. Runs inside the paste's step: a failure leaves the step to be rolled back
// whole.

namespace kvx {

class CPosition;
class CZTModel;

class CCommentPaste
{
public:
    explicit CCommentPaste(CZTModel &model);

    /// The comments of the branch of `source` copied onto the branch of `copy` (subordinates
    /// paired by their places); false when one could not be made.
    bool Paste(CPosition *source, CPosition *copy);

private:
    bool pasteOwn(CPosition &source, CPosition &copy);

    CZTModel &m_model;
};

} // namespace kvx
