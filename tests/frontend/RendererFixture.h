#pragma once
// A renderer in a hidden 320 x 180 GL 3.3 core window (the test is skipped without a display),
// stepping its engine one fixed frame before each render and reading the pixels back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/render/OffscreenContext.h"
#include "frontend/render/Renderer.h"
#include "platform/engine/Engine.h"

namespace frontend::testing {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct RendererFixture : ::testing::Test {
    OffscreenContext context;
    Renderer renderer;
    platform::Engine engine;
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        std::string error;
        if (!context.open(kWidth, kHeight, &error)) GTEST_SKIP() << error;
        ASSERT_TRUE(renderer.init(&error)) << error;
    }
    void frame(platform::Scene& scene, int width = kWidth, int height = kHeight, const Overlay& overlay = {}) {
        engine.step(1.0f / 60.0f);
        context.bind();
        renderer.render(scene, width, height, overlay);
        context.readPixels(pixels);
    }
    const std::uint8_t* at(int x, int y) const { return &pixels[static_cast<std::size_t>((y * kWidth + x) * 4)]; }
};

}  // namespace frontend::testing
