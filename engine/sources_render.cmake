target_sources(morvalen_engine PRIVATE
    src/FontCache.cpp
    src/Label.cpp
    src/ParticlePlist.cpp
    src/ParticleSystem.cpp
    src/PictureShape.cpp
    src/PngImage.cpp
    src/render/ClippedArea.cpp
    src/render/Renderer.cpp
    src/render/null/NullRenderer.cpp
    src/Sprite.cpp
    src/Texture2D.cpp
    src/TextureAtlas.cpp
    src/TextureCache.cpp
    src/Utf8.cpp
)
