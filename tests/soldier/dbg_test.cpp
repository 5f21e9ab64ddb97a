/*
 * Prints whether the knife object is active on each of 90 frames with the stick held right, and
 * animator layer 2's state for the first 30; it asserts nothing.
 */
#include "melee_fixture.h"
namespace soldiertest { namespace {
class Dbg : public MeleeScene {};
TEST_F(Dbg, Knife) {
  start(0);
  frames(30);
  aim(1, 0);
  std::string s;
  auto* an = soldier->getComponent<eng::Animator>();
  for (int i = 0; i < 90; ++i) {
    frames(1);
    s += soldier->findChild("body/Aim/Hand/Knife")->activeSelf() ? '#' : '.';
    if (i < 30) printf("%d %s %.2f w=%.2f\n", i, std::string(an->currentStateInfo(2).name).c_str(), an->currentStateInfo(2).normalizedTime, an->getLayerWeight(2));
  }
  printf("%s\n", s.c_str());
}
}}
