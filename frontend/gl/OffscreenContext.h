#pragma once

namespace shoal::frontend::gl {

// An OpenGL ES 3.0 context with no window and no display, through EGL (Mesa's software driver
// where there is no GPU): for pictures, tests and benchmarks. Current on the calling thread
// while it lives.
class OffscreenContext {
  public:
    // Throws std::runtime_error with EGL's reason when no context can be made.
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

  private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace shoal::frontend::gl
