/*
 * Collects drawing figures for each screen during the run and writes their means and maxima into
 * the report. Each finished frame is added to the record of the screen then running, which is
 * created on its first frame. The records live in one list shared by the recording and the report
 * writer, and the means are worked out only when the report is written.
 */
#include "host/runner/DrawingReport.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "host/runner/Report.h"
#include "host/runner/RunnerFeatures.h"
#include "host/runner/RunningScreen.h"

namespace {

// The maximum starts at 0, so this suits only values that are not negative. The mean needs the
// frame count of the owning record.
struct Figure {
    double sum = 0;
    double max = 0;
    void add(double value) {
        sum += value;
        max = std::max(max, value);
    }
};

struct ScreenRecord {
    const std::type_info* type = nullptr;  ///< null for fades
    const char* levelName = nullptr;       ///< told apart by name: every level is one class
    std::string name;
    long long frames = 0;
    Figure drawCalls;
    Figure overdraw;
    Figure blended;
};

std::vector<ScreenRecord>& records() {
    static std::vector<ScreenRecord> kept;
    return kept;
}

// The returned reference is good only until the next new record, which may move the list's
// elements.
ScreenRecord& recordFor(engine::Scene* running) {
    const std::type_info* type = nullptr;
    const char* levelName = nullptr;
    engine::Layer* layer = nullptr;
    // During a fade both keys stay null, so all fades share one record.
    if (!dynamic_cast<engine::TransitionFade*>(running)) {
        layer = mainLayerOf(running);
        if (layer) {
            type = &typeid(*layer);
            levelName = levelLayerName(layer);
        }
    }
    std::vector<ScreenRecord>& kept = records();
    // Screens are few and come back often: the name is worked out once per screen.
    for (ScreenRecord& record : kept) {
        // Both keys are compared as pointers, so levelLayerName has to return the same address for
        // the same level each time; otherwise that level would get a second record.
        if (record.type == type && record.levelName == levelName)
            return record;
    }
    ScreenRecord& added = kept.emplace_back();
    added.type = type;
    added.levelName = levelName;
    added.name = type ? className(layer) : "fade";
    return added;
}

void writeDrawing(JsonWriter& json) {
    json.beginArray();
    for (const ScreenRecord& record : records()) {
        // Never zero, because recordDrawnFrame counts a frame right after a record is created.
        const double frames = double(record.frames);
        json.beginObject();
        json.member("screen", record.name);
        json.member("frames", record.frames);
        json.member("drawCallsMean", record.drawCalls.sum / frames);
        json.member("drawCallsMax", record.drawCalls.max);
        json.member("overdrawMean", record.overdraw.sum / frames);
        json.member("overdrawMax", record.overdraw.max);
        json.member("blendedMean", record.blended.sum / frames);
        json.member("blendedMax", record.blended.max);
        json.endObject();
    }
    json.endArray();
}

}  // namespace

RunnerFeatures drawingReport() {
    return {{}, {{"drawing", &writeDrawing}}};
}

void recordDrawnFrame(const engine::Renderer& renderer) {
    engine::Director* director = engine::Director::sharedDirector();
    engine::Scene* running = director->hasEnded() ? nullptr : director->getRunningScene();
    if (!running)
        return;
    ScreenRecord& record = recordFor(running);
    const engine::Renderer::FillCounts& fill = renderer.fillLastFrame();
    ++record.frames;
    record.drawCalls.add(renderer.drawCallsLastFrame());
    record.overdraw.add(fill.overdraw());
    record.blended.add(fill.blendedOverdraw());
}
