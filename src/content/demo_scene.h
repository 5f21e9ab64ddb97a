#pragma once
// "Demo": a small night street that shows what the renderer does: turned, mirrored and tilted
// sprites, a dusk global light, a muzzle flash with its point light, a tracer line, sparks, smoke
// pushed by wind, blood that stamps splats where it lands, a sprite mask, the follow camera and an
// untinted interface label. Reachable with --scene Demo.
namespace content {

void buildDemoScene();

}  // namespace content
