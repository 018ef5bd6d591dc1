#pragma once
// CControllerFactory: makes the controller of a tool number for a viewport, with one
// reference that the caller takes over. A number whose controller is not built, 11, 27 or one
// outside the table makes none; the text editor is made only with a pending edit target.

namespace kvx {

class CZTController;
class CZTViewport;

class CControllerFactory
{
public:
    static CZTController *Create(int type, CZTViewport &viewport);
    /// Whether a controller is built for `type`.
    static bool IsBuilt(int type);
};

} // namespace kvx
