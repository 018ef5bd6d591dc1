#pragma once
// The style-choice rows of the catalogue with their editing interfaces: the box shape
// (IXBoxShapeSink), the border style (IXBrdStSink), the line and border-line styles
// (IXLnStSink; their flag is false for both), the shadow style (IXShadowStyleSink) and the
// shadow direction (IXShdwDirSink). Each holds the member as stored.

#include "Widgora/PropInfo/XPAType.h"
#include "Widgora/PropInfo/XPropSinks.h"

#include <cstdint>

namespace kvx {

class CXPABoxShape final : public CXPAType<std::int32_t>, public IXBoxShapeSink
{
public:
    using CXPAType::CXPAType;
    std::int32_t GetShapeStyle() override { return m_value; }
    void SetShapeStyle(std::int32_t shape) override { setTyped(shape); }
    void Reserved() override {}
};

class CXPABorderStyle final : public CXPAType<std::int32_t>, public IXBrdStSink
{
public:
    using CXPAType::CXPAType;
    std::int32_t GetBorderStyle() override { return m_value; }
    void SetBorderStyle(std::int32_t style) override { setTyped(style); }
    void Reserved() override {}
};

class CXPALnStyle final : public CXPAType<std::int32_t>, public IXLnStSink
{
public:
    using CXPAType::CXPAType;
    std::int32_t GetLineStyle() override { return m_value; }
    bool GetLineStyleFlag() override { return false; }
    void SetLineStyle(std::int32_t style) override { setTyped(style); }
    void Reserved() override {}
};

class CXPAShadowStyle final : public CXPAType<std::int32_t>, public IXShadowStyleSink
{
public:
    using CXPAType::CXPAType;
    std::int32_t GetShadowStyle() override { return m_value; }
    void SetShadowStyle(std::int32_t style) override { setTyped(style); }
    void Reserved() override {}
};

class CXPAShadowDir final : public CXPAType<std::int32_t>, public IXShdwDirSink
{
public:
    using CXPAType::CXPAType;
    void SetShdwDir(std::int32_t direction) override { setTyped(direction); }
    void Reserved() override {}
};

} // namespace kvx
