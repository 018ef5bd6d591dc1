#include "Panovex/Comments/CommentFontRunner.h"

namespace kvx {
namespace {

FnRunCommentFont &runner()
{
    static FnRunCommentFont run = nullptr;
    return run;
}

} // namespace

FnRunCommentFont SetCommentFontRunner(FnRunCommentFont run)
{
    const FnRunCommentFont former = runner();
    runner() = run;
    return former;
}

bool RunCommentFont(CCommentPanel &panel, XProperty &style, ICommentFontTarget &target)
{
    const FnRunCommentFont run = runner();
    return run && run(panel, style, target);
}

} // namespace kvx
