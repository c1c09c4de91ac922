// The application object the host drives: launch, background, foreground, destroy. The host
// (desktop window, headless runner, or a phone's activity) owns the loop and calls these hooks.
#pragma once

namespace eng {

// What the drawing context is asked to have. The desktop backend honours what SDL can give.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or null before it is made.
    static Application* getInstance();

    // Before the drawing context exists: ask for the context's attributes.
    virtual void initGLContextAttrs() {}
    // False aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs) { sAttrs = attrs; }
    static const GLContextAttrs& getGLContextAttrs() { return sAttrs; }

private:
    static GLContextAttrs sAttrs;
};

} // namespace eng
