#pragma once
// The one pool pattern of short-lived objects (tracers, hit bursts, wound and slice effects,
// casings): on its first frame a pool makes `amountToPool` inactive copies of its template, and
// GetPooledObject hands out the first copy, in list order, that is not active in the scene. The
// caller activates and places the copy; it goes back by being deactivated. Members differ in their
// template field (one template or a list drawn from at random) and in whether a destroyed copy
// makes the pool build itself again.
//
// Every copy is marked to be detached rather than destroyed when an object it hangs under goes
// (a wound effect on a limb that is cut off and cleared away), so no copy is lost with a limb.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"

namespace game {

class ObjectPool : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> pooledObjects;
  int amountToPool = 0;
  // Requests that found every copy in use; a pool sized for its users stays at 0.
  int emptyRequests = 0;

  void onStart() override;
  void update() override;

  // The first free copy, or null when every copy is in use (the caller then skips its effect).
  eng::Object* GetPooledObject();
  // Deactivates the copy `seconds` from now if it still exists, which returns it to the pool, and
  // switches `alsoOff` off with it (the muzzle light of a tracer). The list of pending returns is
  // made with the copies, so handing effects out and taking them back allocates nothing.
  void ReleaseAfter(eng::Object* copy, float seconds, eng::Component* alsoOff = nullptr);
  // A fresh list of `amountToPool` inactive copies. The old copies leave the list; each is
  // destroyed once it is not in use (at once when idle, else when it goes back), so a rebuild
  // does not leave a pool's worth of copies behind in the scene.
  void ResetPool();
  bool rebuildsItself() const { return rebuilds_; }
  // Whether the copy is one of this pool's.
  bool holds(const eng::Object* copy) const;

 protected:
  explicit ObjectPool(bool rebuilds) : rebuilds_(rebuilds) {}
  // The template of the next copy.
  virtual const eng::Template* nextTemplate() = 0;

 private:
  void build();
  bool rebuilds_;
  struct Release {
    eng::Ref<eng::Object> copy;
    eng::Ref<eng::Component> alsoOff;
    double due = 0;
  };
  std::vector<Release> releases_;
  // Copies of an earlier list still out when the pool was rebuilt.
  std::vector<eng::Ref<eng::Object>> retired_;
  void retireIdle();
};

// Members that copy one template.
class SingleTemplatePool : public ObjectPool {
 public:
  eng::Template objectToPool;

 protected:
  using ObjectPool::ObjectPool;
  const eng::Template* nextTemplate() override { return &objectToPool; }
};

// Members that copy a list of templates, one chosen at random for each copy.
class TemplateListPool : public ObjectPool {
 public:
  std::vector<eng::Template> objectsToPool;

 protected:
  using ObjectPool::ObjectPool;
  const eng::Template* nextTemplate() override;
};

// A member of the family: its own SharedInstance, set on creation.
template <class Self, class Base, bool Rebuilds>
class PoolMember : public Base {
 public:
  static inline eng::Ref<Self> SharedInstance;

  PoolMember() : Base(Rebuilds) {}
  void onCreate() override { SharedInstance = static_cast<Self*>(this); }
  void onDestroy() override {
    if (SharedInstance.get() == this) SharedInstance.reset();
  }
};

// A free copy from a member's shared pool, or null (no pool in the scene, or every copy out);
// `from` is set to the pool that takes the copy back.
template <class Pool>
eng::Object* takePooled(ObjectPool*& from) {
  Pool* pool = Pool::SharedInstance.get();
  from = pool;
  return pool ? pool->GetPooledObject() : nullptr;
}

}  // namespace game
