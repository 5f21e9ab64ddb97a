#pragma once
// What the base and the wave level share: the soldier who is kept across loads, the scene's camera
// rig, and the scene's interface root.
#include <string>

#include "engine/core/math.h"

namespace eng {
class Canvas;
class Object;
}  // namespace eng

namespace content::scenes {

struct Span;

// The soldier with his feet at `feet`, kept across loads (the first copy wins; later copies switch
// themselves off before any of their other components runs). Under him: his HUD (tag "UI"), his
// settings, the weapon rig, the hurt flash and the follow camera's target. Returns his root.
eng::Object* buildKeptSoldier(const eng::Vec3& feet);

// The scene's main camera (tag "MainCamera", with the canvas manager and the parallax listener),
// its follow camera (tag "Follow_Camera") and the two small components that give the follow
// camera this scene's area and the soldier as its target, and the look-ahead that puts that target
// ahead of him: towards `dangerSide` (+1 right, -1 left), or where he faces when 0. Returns the
// main camera's object.
eng::Object* buildCameraRig(const Span& span, int dangerSide = 0);

// The scene's interface root, with the status bar and both pop-ups. Returns it. (The in-game
// interface that the death screen hides, tag "UI", is the soldier's controls, which go with him.)
eng::Object* buildInterfaceRoot(bool withBaseMenuButton, eng::Object* camera);

// The place the soldier is put on arrival (tag "Player_Spawnpoint").
eng::Object* buildSpawnPoint(const eng::Vec3& feet);

// A level exit: a trigger across the street at x that takes the soldier to `scene`, with its hint
// canvas (shown on arrival and on exit).
eng::Object* buildLevelExit(float x, const std::string& scene, const std::string& hint, bool hintOnLeft);

// The catalogues of the scene: the databases that turn stored ids back into weapons and attachments.
eng::Object* buildItemDatabase();

}  // namespace content::scenes
