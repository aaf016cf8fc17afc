#pragma once
// The screen size in pixels. Headless runs use 1920 by 1080, the reference size of our scenes.
namespace platform {

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    int width_ = 1920;
    int height_ = 1080;
};

}  // namespace platform
