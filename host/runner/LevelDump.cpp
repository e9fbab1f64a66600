/*
 * Builds one level, records what the build reports and writes the result to stdout as one JSON
 * object. dumpLevel prepares the logical screen, creates the layer and attaches a DumpRecorder,
 * which copies ground pieces and modules during the build. writeLevel then joins those copies with
 * the layer's snapshot, the Box2D fixtures of the static bodies and the layer's child nodes. The
 * helpers share one JsonWriter, so the order of calls is the order of the text, and a helper that
 * opens an object or array also closes it.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "app/ViewAutoScale.h"
#include "data/GameManager.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "host/runner/JsonWriter.h"
#include "host/runner/LevelDump.h"
#include "host/runner/StandardOutput.h"
#include "levels/LevelLayer.h"
#include "levels/PlayedLevelFile.h"
#include "scene/Box2DSprite.h"
#include "scene/LevelBuildObserver.h"
#include "scene/LevelSession.h"
#include "scene/LevelSnapshot.h"
#include "scene/ObjectTags.h"
#include "scene/Truck.h"
#include "scene/mainSceneGround.h"

namespace {

// A point becomes [x, y]. Box2D floats are widened to double on the way in, so 0.1f is written as
// 0.10000000149011612, which keeps the exact float the level was built with.
void writePoint(JsonWriter& json, double x, double y) {
    json.beginArray();
    json.value(x);
    json.value(y);
    json.endArray();
}

// With a count of 0 this writes an empty array and does not touch the pointer, which may be null
// for an empty vector.
void writeMetres(JsonWriter& json, const b2Vec2* vertices, int count) {
    json.beginArray();
    for (int i = 0; i < count; ++i)
        writePoint(json, vertices[i].x, vertices[i].y);
    json.endArray();
}

// The same layout as writeMetres, for engine points instead of Box2D vertices.
void writePoints(JsonWriter& json, const engine::Point* points, int count) {
    json.beginArray();
    for (int i = 0; i < count; ++i)
        writePoint(json, points[i].x, points[i].y);
    json.endArray();
}

/// Keeps the pieces and modules as the level hands them over.
class DumpRecorder final : public LevelBuildObserver {
  public:
    // Owns its vertices, so it stays valid after the build has let go of the arrays it passed in.
    struct Piece {
        std::vector<b2Vec2> vertices;
        engine::Size frame;
    };
    // vertices and outline have the same length, because module() fills both from one count;
    // writeModules relies on that.
    struct Module {
        std::vector<b2Vec2> vertices;
        engine::Size frame;
        engine::Point offset;
        int type;
        std::vector<engine::Point> outline;
    };

    // The pointer range is copied at once; nothing of the caller's array is kept.
    void groundPiece(const b2Vec2* vertices, int count, engine::Size frameSize) override {
        pieces.push_back({{vertices, vertices + count}, frameSize});
    }
    // One count covers both arrays, so outline must hold at least as many points as vertices.
    void module(const b2Vec2* vertices, int count, engine::Size frameSize, engine::Point offset,
                int type, const engine::Point* outline) override {
        modules.push_back(
            {{vertices, vertices + count}, frameSize, offset, type, {outline, outline + count}});
    }

    // Both lists keep the order of the calls, and the JSON repeats it.
    std::vector<Piece> pieces;
    std::vector<Module> modules;
};

// Writes a key first, so the caller must have an object open.
void writePieces(JsonWriter& json, const DumpRecorder& recorder) {
    json.key("pieces");
    json.beginArray();
    for (const DumpRecorder::Piece& piece : recorder.pieces) {
        json.beginObject();
        json.key("vertices");
        writeMetres(json, piece.vertices.data(), static_cast<int>(piece.vertices.size()));
        json.key("frame");
        writePoint(json, piece.frame.width, piece.frame.height);
        json.endObject();
    }
    json.endArray();
}

void writeModules(JsonWriter& json, const DumpRecorder& recorder) {
    json.key("modules");
    json.beginArray();
    for (const DumpRecorder::Module& module : recorder.modules) {
        // Also the length of the outline written below.
        const int count = static_cast<int>(module.vertices.size());
        json.beginObject();
        json.key("vertices");
        writeMetres(json, module.vertices.data(), count);
        json.key("frame");
        writePoint(json, module.frame.width, module.frame.height);
        json.key("offset");
        writePoint(json, module.offset.x, module.offset.y);
        json.member("type", module.type);
        json.key("outline");
        writePoints(json, module.outline.data(), count);
        json.endObject();
    }
    json.endArray();
}

// Writes one object for a body. A null body still gets its entry, with an empty edge list, so the
// four static bodies keep their places in the array.
void writeEdges(JsonWriter& json, const char* name, b2Body* body) {
    json.beginObject();
    json.member("body", name);
    json.key("edges");
    json.beginArray();
    // Box2D keeps fixtures newest first; the dump lists them in the order they were made.
    std::vector<const b2EdgeShape*> edges;
    for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        if (f->GetType() == b2Shape::e_edge) {
            // Inserting at the front turns the list round: edges made as A, B, C are met as C, B,
            // A and end up as A, B, C. Fixtures of other shapes are left out.
            edges.insert(edges.begin(), static_cast<const b2EdgeShape*>(f->GetShape()));
        }
    }
    for (const b2EdgeShape* edge : edges) {
        json.beginArray();
        // One edge is four numbers, x1, y1, x2, y2, as the shape stores them: in the body's own
        // coordinates, without its position or angle applied.
        json.value(static_cast<double>(edge->m_vertex1.x));
        json.value(static_cast<double>(edge->m_vertex1.y));
        json.value(static_cast<double>(edge->m_vertex2.x));
        json.value(static_cast<double>(edge->m_vertex2.y));
        json.endArray();
    }
    json.endArray();
    json.endObject();
}

// Accepts null and nodes that are not sprites: the cast then gives null, and the name is empty, as
// it is for a sprite without a texture.
std::string pictureOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
}

// sprite must not be null, since its position is read; body may be, and then counts 0 fixtures.
void writePart(JsonWriter& json, const char* name, const engine::Sprite* sprite, b2Body* body) {
    json.key(name);
    json.beginObject();
    json.member("picture", pictureOf(sprite));
    json.key("position");
    writePoint(json, sprite->getPositionX(), sprite->getPositionY());
    // The lambda is called on the spot, so member receives its count. Fixtures of every shape
    // count here, unlike in writeEdges.
    json.member("fixtures", [body] {
        int n = 0;
        for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext())
            ++n;
        return n;
    }());
    json.endObject();
}

void writeTruck(JsonWriter& json, const Truck& truck) {
    json.key("truck");
    json.beginObject();
    json.key("start");
    writePoint(json, truck.getPositionX(), truck.getPositionY());
    json.member("type", truck.truckType);
    // The parts need both wheels; without them the object holds just the start and type. The truck
    // node is itself the chassis sprite.
    if (truck.leftWheel && truck.rightWheel) {
        writePart(json, "chassis", &truck, truck.body);
        writePart(json, "leftWheel", truck.leftWheel, truck.leftWheel->body);
        writePart(json, "rightWheel", truck.rightWheel, truck.rightWheel->body);
    }
    json.endObject();
}

/// Trees, rewards and the three signs, in the order they were added.
void writeGroundObjects(JsonWriter& json, const engine::Node& layer) {
    // The writer can't go back to an earlier array, so trees, rewards and signs each take their
    // own pass over the children.
    json.key("trees");
    json.beginArray();
    for (engine::Node* child : layer.getChildren()) {
        if (child->getTag() != decorationTag)
            continue;
        json.beginObject();
        json.member("picture", pictureOf(child));
        json.key("position");
        writePoint(json, child->getPositionX(), child->getPositionY());
        json.member("z", child->getZOrder());
        json.endObject();
    }
    json.endArray();
    json.key("rewards");
    json.beginArray();
    for (engine::Node* child : layer.getChildren()) {
        if (!isReward(child->getTag()))
            continue;
        json.beginObject();
        // Kind 1 is the small reward; any other tag that isReward accepts becomes 2.
        json.member("kind", child->getTag() == smallRewardTag ? 1 : 2);
        json.key("position");
        writePoint(json, child->getPositionX(), child->getPositionY());
        json.endObject();
    }
    json.endArray();
    json.key("signs");
    json.beginArray();
    for (engine::Node* child : layer.getChildren()) {
        // Signs are told by their picture's name, not by tag, so a child with no picture drops out
        // here.
        const std::string picture = pictureOf(child);
        if (picture != "go.png" && picture != "stop.png" && picture != "dest_bg.png")
            continue;
        json.beginObject();
        json.member("picture", picture);
        json.key("position");
        writePoint(json, child->getPositionX(), child->getPositionY());
        json.key("anchor");
        writePoint(json, child->getAnchorPoint().x, child->getAnchorPoint().y);
        json.endObject();
    }
    json.endArray();
}

// layer, level and recorder must come from the same build. level.bodies is read without a check,
// while the single bodies in it may be null.
void writeLevel(JsonWriter& json, const engine::Node& layer, const LevelSnapshot& level,
                const DumpRecorder& recorder) {
    json.beginObject();
    // Read back from GameManager, where dumpLevel put it before the build.
    json.member("level", GameManager::sharedGameManager()->currentLevel);
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    json.key("window");
    writePoint(json, win.width, win.height);
    writePieces(json, recorder);
    json.member("destinationX", static_cast<double>(level.destinationX));
    json.key("hillPoints");
    writePoints(json, level.hillVertices, level.hillVertexCount);
    json.key("wayPoints");
    writePoints(json, level.wayPoints, level.wayPointCount);
    json.key("strip");
    json.beginObject();
    json.member("start", level.stripStart);
    json.member("end", level.stripEnd);
    json.member("borderCorners", level.borderCorners);
    json.endObject();
    json.key("staticBodies");
    json.beginArray();
    writeEdges(json, "ground", level.bodies->ground);
    writeEdges(json, "wall", level.bodies->wall);
    writeEdges(json, "hill", level.bodies->hill);
    writeEdges(json, "module", level.bodies->module);
    json.endArray();
    // Without a truck node the "truck" member is absent, not null.
    if (level.truckNode)
        writeTruck(json, *level.truckNode);
    json.key("pendingGoods");
    json.beginArray();
    for (int i = 0; i < level.pendingGoods; ++i)
        json.value(level.pendingGoodsTypes[i]);
    json.endArray();
    writeModules(json, recorder);
    writeGroundObjects(json, layer);
    json.endObject();
}

}  // namespace

int dumpLevel(const RunOptions& options) {
    // The logical screen the game would pick for this surface, without starting the game.
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    // The surface size goes in first, as the logical size is worked out from it; writeLevel later
    // reports the director's window size.
    view->setFrameSize(static_cast<float>(options.widthPixels),
                       static_cast<float>(options.heightPixels));
    const engine::Size designSizes[] = {designSize::wide, designSize::narrow};
    ViewAutoScale(view, nullptr, options.widthPixels, options.heightPixels, designSizes, 2, 0, 0);
    engine::Director* director = engine::Director::sharedDirector();
    director->setOpenGLView(view);
    // Game log lines would otherwise mix with the error lines this function prints to stderr.
    engine::setLogEcho(false);

    // validateDump has already read the file into the played level file. Its own level number is
    // then used in place of options.dumpLevel.
    const LevelFile* file = options.dumpLevelFile.empty() ? nullptr : playedLevelFile();
    const int level = file ? file->data().number : options.dumpLevel;
    GameManager::sharedGameManager()->currentLevel = level;
    mainSceneGround* ground = mainSceneGround::create();
    LevelLayer* layer = file ? createPlayedLevelLayer(level) : createLevelLayer(level);
    if (!ground || !layer) {
        std::fprintf(stderr, "morvalen: level %d can not be built\n", level);
        return 1;
    }
    DumpRecorder recorder;
    // Attached before initWithGround, because pieces and modules are reported only while the level
    // is being built.
    layer->observeBuild(&recorder);
    // Holds the layer through the build and the dump; the release() near the end is its
    // counterpart.
    layer->retain();
    const bool built = layer->initWithGround(ground, level);
    // The recorder is a local variable, so the layer must not keep its address. This runs after a
    // failed build too.
    layer->observeBuild(nullptr);
    int code = 0;
    if (built) {
        JsonWriter json;
        writeLevel(json, *layer, layer->snapshot(), recorder);
        // The text is complete here, since writeLevel has closed the outermost object. A failed
        // write changes the exit code but still goes through the clean-up below.
        if (!writeToStandardOutput(json.str() + "\n")) {
            std::fprintf(stderr, "morvalen: can not write level %d\n", level);
            code = 1;
        }
    } else {
        std::fprintf(stderr, "morvalen: level %d can not be built\n", level);
        code = 1;
    }
    layer->release();
    // Comes last, as writing the level still needs the director's window size and the layer's
    // nodes.
    director->purge();
    return code;
}
