#pragma once
// The physics library's objects as the public headers hold them: opaque handles, complete nowhere.
// Only the physics module turns them back into the library's own types (physics_box2d.h, private),
// so code outside it can neither see nor reach the library.
namespace eng {

class BodyHandle;
class FixtureHandle;
class ContactHandle;
class JointHandle;
class ProxyHandle;

}  // namespace eng
