#include "engine/Ref.h"

#include "engine/Log.h"

namespace engine {
namespace {

int liveObjects = 0;

}  // namespace

Ref::Ref() {
    ++liveObjects;
}

Ref::~Ref() {
    --liveObjects;
}

void Ref::retain() {
    ++refCount_;
}

void Ref::release() {
    if (refCount_ <= 0) {
        // Deleting again would corrupt the heap; a log line at least names the fault.
        log("Ref::release on an object with reference count %d", refCount_);
        return;
    }
    if (--refCount_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

int Ref::liveCount() {
    return liveObjects;
}

AutoreleasePool& AutoreleasePool::shared() {
    // Never destroyed: objects may still be released while static objects go away at exit.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    if (object)
        objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // A destructor that drains again would release objects twice; the outer drain handles them.
    if (!draining_.empty())
        return;
    // Objects autoreleased by destructors during this drain land in objects_ and wait for
    // the next drain, so each object gets exactly one frame.
    draining_.swap(objects_);
    for (size_t i = 0; i < draining_.size(); ++i)
        draining_[i]->release();
    draining_.clear();
}

}  // namespace engine
