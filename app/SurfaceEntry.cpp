#include "app/SurfaceEntry.h"

#include "app/GameApplication.h"
#include "app/ViewAutoScale.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/TextureCache.h"

void surfaceInit(int widthPixels, int heightPixels) {
    const engine::Size designSizes[] = {designSize::wide, designSize::narrow};
    engine::Director* director = engine::Director::sharedDirector();
    if (director->getOpenGLView()) {
        // The new surface came with a new GL context: what lived on the GPU is gone.
        engine::TextureCache::sharedTextureCache()->reloadAllTextures();
        director->setGLDefaultValues();
        return;
    }

    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    ViewAutoScale(view, nullptr, widthPixels, heightPixels, designSizes, 2, 0, 0);
    director->setOpenGLView(view);
    // One delegate for the whole process; it is never deleted.
    if (!engine::Application::sharedApplication())
        new GameApplication();
    engine::Application::sharedApplication()->run();
}
