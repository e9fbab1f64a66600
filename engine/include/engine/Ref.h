#pragma once

#include <vector>

namespace engine {

/// Intrusive reference count. A new object holds one reference owned by its creator;
/// `autorelease` hands that reference to the frame's pool, which releases it when drained.
/// The object deletes itself when the count reaches zero.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    /// Queues one release for the end of the frame; returns this.
    Ref* autorelease();
    int referenceCount() const { return refCount_; }

    /// Objects alive in the process; tests use it to find leaks.
    static int liveCount();

  protected:
    Ref();
    virtual ~Ref();

  private:
    int refCount_ = 1;
};

/// Holds autoreleased objects until `drain`, which the director runs once per frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& shared();
    void add(Ref* object);
    /// Releases every object added since the last drain.
    void drain();
    int size() const { return static_cast<int>(objects_.size()); }

  private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

/// Retains `value`, releases the old one, stores it. Null is allowed on both sides.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

/// Releases and clears.
template <class T>
void releaseAndClear(T*& slot) {
    if (slot)
        slot->release();
    slot = nullptr;
}

/// Factory helper: new T, init(args...), autorelease; destroys it and returns null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

}  // namespace engine
