/*
 * Synthesizes the game's sound effects from noise, sines and saws, and lists them as named
 * recipes. A recipe hashes its name into a seed and renders only when its function is called, so
 * building the list costs little. Most sounds follow one path: layers are summed sample by sample,
 * the result is cleaned up and faded, and it is levelled to a peak from the ladder below as the
 * last step. Layers share one noise generator per channel, so adding, removing or reordering a
 * random draw changes the noise of everything after it.
 */
#include "engine/audio/sound_bank.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/audio/synth.h"

namespace eng {
namespace {

using namespace synth;

// Loudness ladder (peaks, 0..1). Shots are the loudest things in the game and even they leave room,
// so a burst of fire with its ricochets and casings still mixes below clipping.
constexpr float kPeakShotSmall = 0.46f;
constexpr float kPeakShotMedium = 0.50f;
constexpr float kPeakShotLarge = 0.55f;
constexpr float kPeakShotgun = 0.55f;
constexpr float kPeakSuppressed = 0.30f;
constexpr float kPeakExplosion = 0.46f;
constexpr float kPeakImpact = 0.30f;    // flesh hits, kicks, knife hits
constexpr float kPeakVoice = 0.30f;     // groans, grunts
constexpr float kPeakRicochet = 0.24f;
constexpr float kPeakMechanism = 0.22f; // reloads
constexpr float kPeakCasing = 0.16f;
constexpr float kPeakFootstep = 0.12f;
constexpr float kPeakInterface = 0.15f;

// The seed depends on the name alone: a recipe keeps its seed wherever it stands in the bank,
// while renaming it gives it different noise.
uint64_t seedOf(std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits of
  // the hash.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

float lerp(float a, float b, float u) { return a + (b - a) * u; }
float smoothstep(float u) {
  // Clamping first lets callers pass a running time such as t / 0.3 that goes well past 1. Inside
  // the range the curve starts and ends flat: 0.25 gives 0.156.
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}

// ---- pieces shared by several sounds ----

// A struck piece of metal: a few inharmonic partials ringing down, started by a tiny tick.
void ping(Sound& out, float at, float hz, float amp, float tau, Noise& n) {
  static constexpr std::array<float, 4> kRatio = {1.0f, 2.32f, 4.25f, 6.63f};
  static constexpr std::array<float, 4> kAmp = {1.0f, 0.55f, 0.3f, 0.16f};
  // The ring is cut after seven decay times plus 2 ms, so a tau of 0.05 renders 0.352 s.
  const size_t first = Sound::frameOf(at), len = Sound::frameOf(tau * 7 + 0.002f);
  for (size_t k = 0; k < kRatio.size(); ++k) {
    const float f = hz * kRatio[k];
    // The ratios rise, so once one partial is too high the later ones are too. At 5200 Hz the
    // second lies at 12064 and the third at 22100, which leaves two. Skipped partials draw no
    // phase, so hz also shifts the later noise.
    if (f > 18000) break;
    // Higher partials die sooner: a tau of 0.05 becomes 0.031, 0.023 and 0.018 for the second to
    // fourth. Random phases keep the partials from starting in step.
    const float phase = n.range(0, kTwoPi), t2 = tau / (1 + 0.6f * k);
    for (size_t i = 0; i < len; ++i) {
      const float t = Sound::timeOf(i);
      out.add(-1, first + i, amp * kAmp[k] * std::sin(kTwoPi * f * t + phase) * attackDecay(t, 0.0003f, t2));
    }
  }
  Biquad hp = Biquad::highpass(5000);
  for (size_t i = 0; i < Sound::frameOf(0.003f); ++i)
    out.add(-1, first + i, amp * 0.5f * hp(n.white()) * attackDecay(Sound::timeOf(i), 0.0001f, 0.0007f));
}

// A mechanical click: a sharp tick and a short, damped ring.
void click(Sound& out, float at, float hz, float amp, float tau, Noise& n) {
  // Eight decay times plus 3 ms: a tau of 0.01 lasts 83 ms.
  const size_t first = Sound::frameOf(at), len = Sound::frameOf(tau * 8 + 0.003f);
  Biquad hp = Biquad::highpass(1800);
  const float p1 = n.range(0, kTwoPi), p2 = n.range(0, kTwoPi);
  for (size_t i = 0; i < len; ++i) {
    const float t = Sound::timeOf(i);
    const float tick = hp(n.white()) * attackDecay(t, 0.0001f, 0.0009f);
    // The second partial, at 1.73 times the pitch, is no whole multiple, which keeps the ring from
    // sounding like a musical note; it is also weaker and shorter.
    const float ring = std::sin(kTwoPi * hz * t + p1) * attackDecay(t, 0.0003f, tau) +
                       0.5f * std::sin(kTwoPi * hz * 1.73f * t + p2) * attackDecay(t, 0.0003f, tau * 0.6f);
    out.add(-1, first + i, amp * (0.8f * tick + 0.5f * ring));
  }
}

// Metal sliding on metal: band-passed noise whose band moves from hz0 to hz1, with a rough grain.
void slide(Sound& out, float at, float seconds, float hz0, float hz1, float amp, Noise& n) {
  const size_t first = Sound::frameOf(at), len = Sound::frameOf(seconds);
  Biquad bp = Biquad::bandpass(hz0, 2.5f);
  OnePole grain(250);
  for (size_t i = 0; i < len; ++i) {
    // u stays below 1, so the sine in the envelope is not negative and pow with a fractional
    // exponent cannot give NaN.
    const float u = static_cast<float>(i) / len;
    // The band moves by equal ratios, even to the ear: from 1800 to 1200 Hz it stands at 1470
    // halfway. Both ends must be above 0. Setting it every 16 frames saves most of the filter's
    // recalculation.
    if (i % 16 == 0) bp.setFrequency(hz0 * std::pow(hz1 / hz0, u));
    // An exponent below 1 widens the arch, so the sound is at half strength after a tenth of its
    // length.
    const float env = std::pow(std::sin(kPi * u), 0.6f);
    // Slowly varying noise scales the level between 0.55 and 1, which gives the scrape its grain.
    // It uses its own draw, apart from the noise being filtered.
    const float rough = 0.55f + 0.45f * std::min(1.0f, std::abs(grain(n.white())) * 6);
    out.add(-1, first + i, amp * 2.2f * bp(n.white()) * env * rough);
  }
}

// A dull, low knock (plastic, wood, a body).
void thock(Sound& out, float at, float hz, float amp, float tau) {
  const size_t first = Sound::frameOf(at), len = Sound::frameOf(tau * 7);
  Sine s;
  for (size_t i = 0; i < len; ++i) {
    const float t = Sound::timeOf(i);
    // The pitch falls from one and a half times hz to hz within some hundredths of a second, which
    // gives the knock its attack.
    out.add(-1, first + i, amp * s(glide(t, hz * 1.5f, hz, 0.01f)) * attackDecay(t, 0.0008f, tau));
  }
}

// Air pushed aside: noise in a band that rises and falls over the sound.
void whoosh(Sound& out, float at, float seconds, float lowHz, float highHz, float amp, Noise& n) {
  const size_t first = Sound::frameOf(at), len = Sound::frameOf(seconds);
  Biquad bp = Biquad::bandpass(lowHz, 1.2f);
  for (size_t i = 0; i < len; ++i) {
    const float u = static_cast<float>(i) / len, bell = std::sin(kPi * u);
    // Squaring the arch keeps the band low at both ends. From 500 to 2700 Hz it stands at 1600
    // after a quarter of the time and reaches the top halfway.
    if (i % 16 == 0) bp.setFrequency(lowHz + (highHz - lowHz) * bell * bell);
    out.add(-1, first + i, amp * 2.5f * bp(n.white()) * std::pow(bell, 1.5f));
  }
}

// A low, wet thud: the knock of a blow on a body and a few squelching bursts after it.
Sound fleshHit(uint64_t seed, float thudHz, float wetHz) {
  Sound out(0.32f);
  Noise n(seed);
  Sine thud;
  Biquad body = Biquad::lowpass(450, 0.9f), wet = Biquad::bandpass(wetHz * 1.3f, 3);
  // Squelches: short bumps at random moments, thinning out.
  std::array<float, 12> at{}, len{}, amp{};
  for (size_t g = 0; g < at.size(); ++g) {
    // Starts fall between 4 and 94 ms, and the exponent crowds them towards the beginning: a draw
    // of 0.5 lands at 34 ms, not 49.
    at[g] = 0.004f + 0.09f * std::pow(n.unit(), 1.6f);
    len[g] = n.range(0.006f, 0.022f);
    // Later squelches are weaker: the factor is 0.98 at 4 ms and 0.53 at 94 ms.
    amp[g] = n.range(0.4f, 1.0f) * (1 - at[g] * 5);
  }
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = Sound::timeOf(i);
    if (i % 16 == 0) wet.setFrequency(glide(t, wetHz * 1.3f, wetHz * 0.7f, 0.05f));
    float gate = 0;
    for (size_t g = 0; g < at.size(); ++g) {
      // Position inside the squelch; outside 0..1 it adds nothing. Overlapping squelches add up,
      // so gate can exceed 1.
      const float u = (t - at[g]) / len[g];
      if (u > 0 && u < 1) gate += amp[g] * std::sin(kPi * u);
    }
    // The thump and the squelch filter get separate draws, so they do not move together.
    const float w = n.white();
    const float v = thud(glide(t, thudHz * 1.6f, thudHz, 0.02f)) * attackDecay(t, 0.001f, 0.05f) +
                    1.6f * body(w) * attackDecay(t, 0.001f, 0.035f) + 1.1f * wet(n.white()) * gate;
    out.at(0, i) = v;
  }
  out.saturate(1.3f);
  out.removeDc();
  out.fadeEnds(0, 0.08f);
  return out;
}

// ---- shots ----

struct ShotSpec {
  // The recipes fill these fields by position, so a change of order here must be made in their
  // lists too.
  float seconds;
  float crackTau;              // the sharp crack at the muzzle
  float bodyTau;               // the blast
  float brightFrom, brightTo;  // the blast's low-pass closes from .. to (Hz)
  float tailTau;               // the sound coming back from the surroundings
  float thumpFrom, thumpTo, thumpTau, thumpGain;  // the low thump
  float peak;
  bool stereo;  // decorrelated channels: a wider sound
};

Sound shot(const ShotSpec& s, uint64_t seed) {
  const int channels = s.stereo ? 2 : 1;
  Sound out(s.seconds, channels);
  for (int c = 0; c < channels; ++c) {
    // Each channel gets its own seed and so its own noise, which is what makes the shot wide.
    // Channel 0 uses the plain seed, so a mono shot matches the left side of a stereo one.
    Noise n(seed + 7919 * c);
    Biquad crackHp = Biquad::highpass(2500), bodyLp = Biquad::lowpass(s.brightFrom, 0.8f);
    Biquad tailLp = Biquad::lowpass(900), tailHp = Biquad::highpass(90);
    // Both channels run the same thump from a fresh oscillator, so the low end stays in the middle
    // while the noise spreads.
    Sine thump;
    const float spread = 0.0004f * c;  // the right side hears the crack a little later
    for (size_t i = 0; i < out.frames(); ++i) {
      const float t = Sound::timeOf(i);
      // The blast darkens as it fades, on a time scale of one and a half times its decay: 52 ms
      // for the small shot.
      if (i % 16 == 0) bodyLp.setFrequency(glide(t, s.brightFrom, s.brightTo, s.bodyTau * 1.5f));
      // For the right channel the time is negative during the first 0.4 ms, so attackDecay has to
      // give nothing below zero. Crack, blast and tail take separate draws in a fixed order.
      const float crack = crackHp(n.white()) * attackDecay(t - spread, 0.0002f, s.crackTau);
      const float body = bodyLp(n.white()) * attackDecay(t, 0.0008f, s.bodyTau);
      const float tail = tailHp(tailLp(n.white())) * attackDecay(t, 0.006f, s.tailTau);
      const float low = thump(glide(t, s.thumpFrom, s.thumpTo, 0.025f)) * attackDecay(t, 0.0015f, s.thumpTau);
      out.at(c, i) = 0.9f * crack + 1.2f * body + 0.5f * tail + s.thumpGain * low;
    }
  }
  // The layers are driven into saturation before levelling, so how hard they are squeezed depends
  // on the weights above and not on the final peak.
  out.saturate(1.6f);
  out.removeDc();
  out.fadeEnds(0, s.seconds * 0.3f);
  // Levelling comes last because saturation, offset removal and the fade can all change the peak.
  out.normalise(s.peak);
  return out;
}

// The weapons play this at pitch 3, which makes it the high, short puff of a suppressed shot; on its
// own it is a lower, longer "thup".
Sound suppressedShot(uint64_t seed) {
  // At pitch 3 these 0.36 s last 0.12 s, and the click written at 50 ms is heard at about 17 ms.
  Sound out(0.36f);
  Noise n(seed);
  Biquad puff = Biquad::bandpass(1100, 0.8f), air = Biquad::highpass(2500);
  Sine pop;
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = Sound::timeOf(i);
    const float v = 1.3f * puff(n.white()) * attackDecay(t, 0.0015f, 0.035f) +
                    0.25f * air(n.white()) * attackDecay(t, 0.001f, 0.02f) +
                    0.5f * pop(glide(t, 170, 90, 0.02f)) * attackDecay(t, 0.002f, 0.025f);
    out.at(0, i) = v;
  }
  // The action cycling.
  click(out, 0.05f, 1400, 0.25f, 0.015f, n);
  out.removeDc();
  out.fadeEnds(0, 0.1f);
  out.normalise(kPeakSuppressed);
  return out;
}

// ---- small effects ----

Sound casing(uint64_t seed, float hz, int pings) {
  Sound out(0.42f);
  Noise n(seed);
  // One level per bounce, so pings must not exceed 3.
  static constexpr std::array<float, 3> kAmp = {1.0f, 0.5f, 0.28f};
  float at = 0;
  for (int p = 0; p < pings; ++p) {
    // Each bounce strays up to 4 percent from hz, 3168 to 3432 for 3300, and rings a fifth of the
    // first bounce's tau shorter than the one before.
    ping(out, at, hz * n.range(0.96f, 1.04f), kAmp[p], n.range(0.035f, 0.06f) * (1 - 0.2f * p), n);
    // The first gap is 65 to 100 ms, the second 49 to 75.
    at += n.range(0.065f, 0.1f) * (1 - 0.25f * p);  // bounces come quicker as they lose height
  }
  out.removeDc();
  out.fadeEnds(0, 0.06f);
  out.normalise(kPeakCasing);
  return out;
}

Sound ricochet(uint64_t seed, float seconds, float fromHz, float toHz, float glideTau, float tumbleHz) {
  Sound out(seconds);
  Noise n(seed);
  Sine tone, overtone;
  Biquad whistle = Biquad::bandpass(fromHz, 14), hp = Biquad::highpass(2500);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = Sound::timeOf(i);
    // The pitch slides down while swinging 2.5 percent either way at the tumble rate.
    const float f = glide(t, fromHz, toHz, glideTau) * (1 + 0.025f * std::sin(kTwoPi * tumbleHz * t));
    // The narrow noise band follows the tone, so the hiss whistles at the same pitch instead of
    // staying behind at fromHz.
    if (i % 16 == 0) whistle.setFrequency(f);
    // Loudness swings between half and full at half the tumble rate, so a tumble of 45 Hz beats
    // 22.5 times a second.
    const float env = attackDecay(t, 0.01f, seconds * 0.45f) *
                      (0.75f + 0.25f * std::sin(kTwoPi * tumbleHz * 0.5f * t));  // the tumbling bullet
    const float v = 0.6f * env * (tone(f) + 0.25f * overtone(2 * f)) + 1.3f * env * whistle(n.white()) +
                    0.8f * hp(n.white()) * attackDecay(t, 0.0002f, 0.003f);
    out.at(0, i) = v;
  }
  out.removeDc();
  out.fadeEnds(0, seconds * 0.3f);
  out.normalise(kPeakRicochet);
  return out;
}

Sound footstep(uint64_t seed, float brightHz, float toeDelay) {
  Sound out(0.16f);
  Noise n(seed);
  Biquad lp = Biquad::lowpass(brightHz), hp = Biquad::highpass(100), grit = Biquad::highpass(3500);
  Sine body;
  std::array<float, 6> bits{};
  // Six specks of grit at random moments in the first 80 ms; they are drawn before the loop so
  // that their times hold for the whole step.
  for (float& b : bits) b = n.range(0.0f, 0.08f);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = Sound::timeOf(i);
    // Two contacts, heel then toe, the second half as strong and toeDelay later. Before that delay
    // has passed its time is negative and must give nothing.
    const float env = attackDecay(t, 0.002f, 0.018f) + 0.5f * attackDecay(t - toeDelay, 0.002f, 0.014f);
    float gravel = 0;
    for (float b : bits) gravel += attackDecay(t - b, 0.0001f, 0.0006f);
    const float v = hp(lp(n.white())) * env + 0.3f * body(80) * attackDecay(t, 0.002f, 0.015f) +
                    0.15f * grit(n.white()) * gravel;
    out.at(0, i) = v;
  }
  out.removeDc();
  out.fadeEnds(0, 0.04f);
  out.normalise(kPeakFootstep);
  return out;
}

Sound explosion(uint64_t seed) {
  Sound out(2.8f, 2);
  // One oscillator outside the channel loop: the boom is rendered once, further down, and shared
  // by both sides.
  Sine boom;
  for (int c = 0; c < 2; ++c) {
    // Separate seeds make the noise of the two sides differ, and the crackle falls at different
    // moments left and right.
    Noise n(seed + 101 * c);
    // The rumble runs through two equal low-passes in a row for a steeper cut; the large factor in
    // the mix below makes up for the level this loses.
    Biquad blast = Biquad::lowpass(3200, 0.7f), rumbleA = Biquad::lowpass(160), rumbleB = Biquad::lowpass(160);
    Biquad crackBp = Biquad::bandpass(2500, 1.5f);
    float grainLeft = 0, grainAmp = 0;
    for (size_t i = 0; i < out.frames(); ++i) {
      const float t = Sound::timeOf(i);
      if (i % 16 == 0) blast.setFrequency(glide(t, 3200, 140, 0.22f));
      // Crackle: sparse bursts of debris and burning, thinning out over a second and a half.
      const float rate = 260 * std::exp(-t / 0.45f) * (t < 0.03f ? 0.2f : 1.0f);
      // Dividing by the sample rate turns grains per second into a chance per frame. The draw is
      // made only while no grain sounds, so grains do not overlap.
      if (grainLeft <= 0 && n.unit() < rate / kRate) {
        grainLeft = n.range(0.001f, 0.004f);
        grainAmp = n.range(0.2f, 1.0f) * std::exp(-t / 0.6f);
        // Every grain gets a new band, so the debris does not sound like one object repeated.
        crackBp.setFrequency(n.range(1500, 4500));
      }
      float crackle = 0;
      if (grainLeft > 0) {
        crackle = 2 * grainAmp * crackBp(n.white());
        // Counts the grain's 1 to 4 ms down by one frame; at zero or below the next may start.
        grainLeft -= 1 / kRate;
      }
      const float v = 1.1f * blast(n.white()) * attackDecay(t, 0.002f, 0.45f) +
                      3.2f * rumbleB(rumbleA(n.white())) * attackDecay(t, 0.06f, 1.0f) + 0.5f * crackle;
      out.at(c, i) = v;
    }
  }
  Sound low(out.seconds());
  for (size_t i = 0; i < low.frames(); ++i) {
    const float t = Sound::timeOf(i);
    low.at(0, i) = boom(glide(t, 70, 24, 0.18f)) * attackDecay(t, 0.004f, 0.4f);
  }
  // Mixed in before saturation, so the boom and the noise are squeezed together as one sound.
  out.mix(low, 0, 1.0f);
  out.saturate(1.8f);
  out.removeDc();
  out.fadeEnds(0, 0.8f);
  out.normalise(kPeakExplosion);
  return out;
}

// ---- voices ----

struct VoiceSpec {
  // Also filled by position in the recipes.
  float seconds;
  float pitchFrom, pitchTo;        // Hz of the buzz
  float wobbleHz, wobbleDepth;     // slow pitch wander
  // At 0.5 the weak cycles play at 0.7 of their level, at 1 at 0.4.
  float creak;                     // 0..1: every other cycle weaker, a rattling growl
  float f1From, f1To, f2From, f2To, f3;  // formants (Hz): the vowel, moving from .. to
  float breath;
  // Seconds of fade-in and fade-out; both are divided by, so neither may be 0.
  float attack, release;
  float peak;
};

// Works like a throat: a saw with some breath noise is the source, and three band-passes side by
// side shape it into a vowel. Moving the bands changes the vowel without touching the pitch.
Sound voice(const VoiceSpec& s, uint64_t seed) {
  Sound out(s.seconds);
  Noise n(seed);
  Saw buzz;
  OnePole drift(4);
  Biquad f1, f2, f3;
  float lastPhase = 0;
  bool odd = false;
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = Sound::timeOf(i), u = t / s.seconds;
    // The pitch runs in a straight line between its ends, with a regular wobble and a slow random
    // drift on top, so it does not sound like a machine.
    const float f = lerp(s.pitchFrom, s.pitchTo, u) *
                    (1 + s.wobbleDepth * std::sin(kTwoPi * s.wobbleHz * t) + 0.6f * drift(n.white()));
    float src = buzz(f);
    // The phase falls only when the saw wraps, so this marks the start of a new cycle. Weakening
    // every second one adds a tone an octave below, heard as a growl.
    if (buzz.phase() < lastPhase) odd = !odd;
    lastPhase = buzz.phase();
    if (odd) src *= 1 - 0.6f * s.creak;
    src += s.breath * n.white();
    // True on the first frame as well, which matters because the filters are declared without any
    // setting.
    if (i % 32 == 0) {
      const float m = smoothstep(u);
      // Dividing by 90 keeps the band about 90 Hz wide wherever it moves: the sharpness is 4.4 at
      // 400 Hz and 7.8 at 700. The other two do the same with 120 and 170.
      f1.set(Biquad::Kind::Bandpass, lerp(s.f1From, s.f1To, m), lerp(s.f1From, s.f1To, m) / 90);
      f2.set(Biquad::Kind::Bandpass, lerp(s.f2From, s.f2To, m), lerp(s.f2From, s.f2To, m) / 120);
      f3.set(Biquad::Kind::Bandpass, s.f3, s.f3 / 170);
    }
    // The smaller ramps win at the two ends, and a slow 3.1 Hz swell between 0.7 and 1 keeps the
    // middle from standing still.
    const float env = std::min(1.0f, t / s.attack) * std::min(1.0f, (s.seconds - t) / s.release) *
                      (0.85f + 0.15f * std::sin(kTwoPi * 3.1f * t));
    out.at(0, i) = env * (f1(src) + 0.7f * f2(src) + 0.35f * f3(src));
  }
  out.saturate(1.5f);
  out.removeDc();
  out.fadeEnds(0.005f, 0.02f);
  out.normalise(s.peak);
  return out;
}

// ---- interface ----

Sound tick(uint64_t seed, float seconds, float fromHz, float toHz, float tau, float peak) {
  Sound out(seconds);
  Noise n(seed);
  Sine s;
  Biquad hp = Biquad::highpass(4000);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = Sound::timeOf(i);
    out.at(0, i) = s(glide(t, fromHz, toHz, 0.02f)) * attackDecay(t, 0.0006f, tau) +
                   0.5f * hp(n.white()) * attackDecay(t, 0.0002f, 0.0015f);
  }
  out.fadeEnds(0, seconds * 0.3f);
  out.normalise(peak);
  return out;
}

// Soft tones, one after another (pick-ups, level-ups).
Sound notes(std::initializer_list<float> hz, float step, float tau, float seconds, float peak) {
  Sound out(seconds);
  float at = 0;
  for (float f : hz) {
    // Fresh oscillators start every note at the same phase, so the notes have the same attack.
    Sine a, b;
    const size_t first = Sound::frameOf(at);
    // A note is written to the end of the sound, under the ones that follow, so earlier notes ring
    // on. One that would start past the end adds nothing.
    for (size_t i = 0; first + i < out.frames(); ++i) {
      const float t = Sound::timeOf(i);
      out.add(0, first + i, (a(f) + 0.2f * b(2 * f)) * attackDecay(t, 0.004f, tau));
    }
    at += step;
  }
  out.fadeEnds(0, seconds * 0.3f);
  out.normalise(peak);
  return out;
}

Sound horn(uint64_t seed) {
  Sound out(1.8f);
  Noise n(seed);
  Saw low, high;
  Biquad lp = Biquad::lowpass(900, 0.9f);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = Sound::timeOf(i), u = t / out.seconds();
    // The pitch settles from 104 up towards 112 Hz, with a faint vibrato five times a second.
    const float f = glide(t, 104, 112, 0.3f) * (1 + 0.004f * std::sin(kTwoPi * 5 * t));
    // Swells in over 0.3 s and falls in a straight line over the last 35 percent, from 1.17 s on.
    const float env = smoothstep(t / 0.3f) * std::min(1.0f, (1 - u) / 0.35f);
    // The second saw sits an octave up; the shared low-pass takes the edge off both and off the
    // breath noise.
    out.at(0, i) = env * lp(low(f) + 0.4f * high(2 * f) + 0.03f * n.white());
  }
  out.removeDc();
  out.fadeEnds(0.01f, 0.1f);
  out.normalise(0.2f);
  return out;
}

// ---- the bank ----

using Maker = std::function<Sound(uint64_t seed)>;

SoundRecipe recipe(std::string name, Maker make) {
  const uint64_t seed = seedOf(name);
  // Everything is captured by value, so the recipe outlives the arguments. Each call renders the
  // sound anew; nothing is kept here.
  return {name, [name, seed, make] { return make(seed).toClip(name); }};
}

// Works on its own copy and hands that back, so the caller's sound is unchanged. The offset goes
// first because removing it shifts the peak.
Sound normalised(Sound s, float peak) {
  s.removeDc();
  s.normalise(peak);
  return s;
}

std::vector<SoundRecipe> makeBank() {
  std::vector<SoundRecipe> b;
  // Shots: the decay grows with the calibre.
  b.push_back(recipe("shot_small", [](uint64_t s) {
    // In order: 0.30 s long, a 4 ms crack, a 35 ms blast closing from 7000 to 1800 Hz, a 70 ms
    // tail, then a thump from 140 to 60 Hz.
    return shot({0.30f, 0.004f, 0.035f, 7000, 1800, 0.07f, 140, 60, 0.03f, 0.7f, kPeakShotSmall, false}, s);
  }));
  b.push_back(recipe("shot_medium", [](uint64_t s) {
    return shot({0.50f, 0.005f, 0.06f, 6000, 1200, 0.13f, 110, 48, 0.05f, 0.85f, kPeakShotMedium, false}, s);
  }));
  b.push_back(recipe("shot_large", [](uint64_t s) {
    return shot({0.90f, 0.007f, 0.10f, 5000, 800, 0.25f, 85, 35, 0.09f, 1.0f, kPeakShotLarge, false}, s);
  }));
  b.push_back(recipe("shot_shotgun", [](uint64_t s) {
    // The only stereo shot, with a tail longer than that of the large calibre.
    return shot({1.00f, 0.006f, 0.11f, 3500, 600, 0.30f, 75, 32, 0.10f, 1.1f, kPeakShotgun, true}, s);
  }));
  // Already has a maker's signature, so it needs no lambda; the explosion and the horn are passed
  // the same way.
  b.push_back(recipe("shot_suppressed", suppressedShot));

  // Numbered variants differ in their settings and, through their names, in their noise.
  b.push_back(recipe("casing_1", [](uint64_t s) { return casing(s, 3300, 3); }));
  b.push_back(recipe("casing_2", [](uint64_t s) { return casing(s, 3900, 2); }));
  b.push_back(recipe("casing_3", [](uint64_t s) { return casing(s, 2900, 3); }));

  b.push_back(recipe("ricochet_1", [](uint64_t s) { return ricochet(s, 0.60f, 3800, 900, 0.25f, 45); }));
  b.push_back(recipe("ricochet_2", [](uint64_t s) { return ricochet(s, 0.50f, 3200, 1100, 0.18f, 60); }));
  b.push_back(recipe("ricochet_3", [](uint64_t s) { return ricochet(s, 0.70f, 4400, 700, 0.30f, 35); }));

  // fleshHit sets no level of its own, so it is wrapped here, unlike the casings and ricochets.
  b.push_back(recipe("flesh_hit_1", [](uint64_t s) { return normalised(fleshHit(s, 55, 900), kPeakImpact); }));
  b.push_back(recipe("flesh_hit_2", [](uint64_t s) { return normalised(fleshHit(s, 48, 1200), kPeakImpact); }));
  b.push_back(recipe("flesh_hit_3", [](uint64_t s) { return normalised(fleshHit(s, 62, 750), kPeakImpact); }));

  b.push_back(recipe("footstep_1", [](uint64_t s) { return footstep(s, 1400, 0.040f); }));
  b.push_back(recipe("footstep_2", [](uint64_t s) { return footstep(s, 1700, 0.050f); }));
  b.push_back(recipe("footstep_3", [](uint64_t s) { return footstep(s, 1200, 0.035f); }));
  b.push_back(recipe("footstep_4", [](uint64_t s) { return footstep(s, 1550, 0.045f); }));

  // Reloading: clicks and slides.
  b.push_back(recipe("mag_out", [](uint64_t s) {
    Sound o(0.30f);
    Noise n(s);
    click(o, 0, 2500, 1, 0.01f, n);
    // The slide runs from 15 to 135 ms and the knock follows at 140, fading out just inside the
    // 0.30 s.
    slide(o, 0.015f, 0.12f, 1800, 1200, 0.45f, n);
    thock(o, 0.14f, 600, 0.4f, 0.02f);
    return normalised(o, kPeakMechanism);
  }));
  b.push_back(recipe("mag_in", [](uint64_t s) {
    Sound o(0.28f);
    Noise n(s);
    slide(o, 0, 0.07f, 1200, 1900, 0.4f, n);
    // Click and knock start together, 5 ms after the slide ends, to be heard as one impact; the
    // lighter click comes 20 ms later.
    click(o, 0.075f, 1900, 1, 0.015f, n);
    thock(o, 0.075f, 400, 0.6f, 0.02f);
    click(o, 0.095f, 3000, 0.5f, 0.01f, n);
    return normalised(o, kPeakMechanism);
  }));
  b.push_back(recipe("bolt_back", [](uint64_t s) {
    Sound o(0.25f);
    Noise n(s);
    slide(o, 0, 0.12f, 2000, 3200, 0.6f, n);
    click(o, 0.125f, 2600, 1, 0.012f, n);
    return normalised(o, kPeakMechanism);
  }));
  b.push_back(recipe("bolt_forward", [](uint64_t s) {
    Sound o(0.25f);
    Noise n(s);
    slide(o, 0, 0.05f, 3000, 2000, 0.5f, n);
    // Starts just as the slide stops. Changing the slide's length means moving this click and the
    // knock with it.
    click(o, 0.05f, 2200, 1, 0.02f, n);
    thock(o, 0.05f, 700, 0.5f, 0.03f);
    return normalised(o, kPeakMechanism);
  }));
  b.push_back(recipe("slide_back", [](uint64_t s) {
    Sound o(0.18f);
    Noise n(s);
    slide(o, 0, 0.07f, 2600, 3600, 0.5f, n);
    click(o, 0.072f, 3200, 1, 0.01f, n);
    return normalised(o, kPeakMechanism);
  }));
  b.push_back(recipe("slide_forward", [](uint64_t s) {
    Sound o(0.20f);
    Noise n(s);
    slide(o, 0, 0.035f, 3400, 2600, 0.45f, n);
    click(o, 0.035f, 2800, 1, 0.015f, n);
    thock(o, 0.035f, 1100, 0.35f, 0.02f);
    return normalised(o, kPeakMechanism);
  }));
  b.push_back(recipe("shell_insert", [](uint64_t s) {
    Sound o(0.22f);
    Noise n(s);
    slide(o, 0, 0.06f, 900, 1400, 0.35f, n);
    click(o, 0.06f, 800, 1, 0.02f, n);
    thock(o, 0.06f, 180, 0.6f, 0.025f);
    return normalised(o, kPeakMechanism);
  }));
  b.push_back(recipe("pump", [](uint64_t s) {
    Sound o(0.45f);
    Noise n(s);
    // Two strokes: back until 90 ms, a pause, then forward from 200 to 280 with the band running
    // the other way. Each ends in a click at the moment its slide stops.
    slide(o, 0, 0.09f, 900, 600, 0.5f, n);
    click(o, 0.09f, 1500, 1, 0.02f, n);
    thock(o, 0.09f, 500, 0.4f, 0.02f);
    slide(o, 0.2f, 0.08f, 600, 900, 0.5f, n);
    click(o, 0.28f, 1800, 1, 0.02f, n);
    return normalised(o, kPeakMechanism);
  }));
  b.push_back(recipe("empty_click", [](uint64_t s) {
    Sound o(0.09f);
    Noise n(s);
    click(o, 0, 3600, 1, 0.005f, n);
    // Only 3 ms after the first, so the two merge into one click. Its ring would last to 102 ms,
    // past the end of the 90 ms sound, hence the fade below.
    click(o, 0.003f, 1700, 0.5f, 0.012f, n);
    o.fadeEnds(0, 0.02f);
    return normalised(o, kPeakMechanism);
  }));

  // Melee and grenades.
  b.push_back(recipe("knife_swing", [](uint64_t s) {
    Sound o(0.28f);
    Noise n(s);
    whoosh(o, 0, 0.28f, 500, 2700, 1, n);
    return normalised(o, 0.2f);
  }));
  b.push_back(recipe("knife_hit", [](uint64_t s) {
    Sound o(0.32f);
    Noise n(s);
    Biquad hp = Biquad::highpass(3000);
    for (size_t i = 0; i < Sound::frameOf(0.06f); ++i) o.add(0, i, 0.6f * hp(n.white()) * attackDecay(Sound::timeOf(i), 0.0005f, 0.01f));
    // The next seed gives the blow noise of its own, apart from the slice, and it lands 4 ms
    // later.
    o.mix(fleshHit(s + 1, 70, 1400), 0.004f, 0.8f);
    return normalised(o, kPeakImpact * 0.95f);
  }));
  b.push_back(recipe("kick", [](uint64_t s) {
    Sound o(0.32f);
    Noise n(s);
    whoosh(o, 0, 0.09f, 300, 900, 0.4f, n);
    // The blow lands at 70 ms, while the whoosh still has 20 ms to go; the slap below starts at
    // the same moment.
    thock(o, 0.07f, 45, 1, 0.045f);
    Biquad lp = Biquad::lowpass(500), slap = Biquad::bandpass(1800, 1);
    for (size_t i = 0; i < Sound::frameOf(0.2f); ++i) {
      const float t = Sound::timeOf(i);
      o.add(0, Sound::frameOf(0.07f) + i,
            1.2f * lp(n.white()) * attackDecay(t, 0.001f, 0.03f) + 0.8f * slap(n.white()) * attackDecay(t, 0.0005f, 0.008f));
    }
    o.saturate(1.2f);
    o.fadeEnds(0, 0.05f);
    return normalised(o, kPeakImpact);
  }));
  b.push_back(recipe("grenade_pin", [](uint64_t s) {
    Sound o(0.40f);
    Noise n(s);
    slide(o, 0, 0.045f, 2800, 3800, 0.5f, n);
    ping(o, 0.045f, 5200, 1, 0.05f, n);
    click(o, 0.16f, 2400, 0.8f, 0.02f, n);
    // This ring would run to about 0.66 s, well past the 0.40 s sound, so the fade below hides the
    // cut.
    ping(o, 0.165f, 3100, 0.5f, 0.07f, n);
    o.fadeEnds(0, 0.05f);
    return normalised(o, 0.18f);
  }));
  b.push_back(recipe("grenade_bounce", [](uint64_t s) {
    Sound o(0.30f);
    Noise n(s);
    // Three layers start together: a low body, a harder click and a short ring, to be heard as one
    // hit.
    thock(o, 0, 140, 1, 0.03f);
    click(o, 0, 900, 0.8f, 0.025f, n);
    ping(o, 0, 1700, 0.4f, 0.04f, n);
    o.fadeEnds(0, 0.05f);
    return normalised(o, 0.24f);
  }));
  b.push_back(recipe("explosion", explosion));

  // Interface and rewards.
  b.push_back(recipe("pickup", [](uint64_t) { return notes({784, 1175}, 0.07f, 0.05f, 0.22f, 0.16f); }));
  b.push_back(recipe("ui_click", [](uint64_t s) { return tick(s, 0.05f, 2400, 2400, 0.006f, kPeakInterface); }));
  b.push_back(recipe("ui_back", [](uint64_t s) { return tick(s, 0.07f, 1700, 1100, 0.012f, kPeakInterface * 0.85f); }));
  b.push_back(recipe("ui_buy", [](uint64_t s) {
    Sound o(0.45f);
    Noise n(s);
    ping(o, 0, 1568, 1, 0.14f, n);
    // The second ping enters after 80 ms while the first still rings, so they sound as an
    // interval.
    ping(o, 0.08f, 2093, 0.8f, 0.16f, n);
    o.fadeEnds(0, 0.1f);
    return normalised(o, 0.18f);
  }));
  // The seed goes unused because notes has no noise. The four start 80 ms apart and decay over
  // 250, so they pile up into a chord.
  b.push_back(recipe("level_up", [](uint64_t) { return notes({523, 659, 784, 1047}, 0.08f, 0.25f, 0.7f, 0.2f); }));
  b.push_back(recipe("wave_start", horn));

  // Voices.
  b.push_back(recipe("zombie_groan_1", [](uint64_t s) {
    // Pitch sinks from 88 to 70 Hz while the first formant climbs from 400 to 700, so the mouth
    // seems to open; the second groan goes the other way, from 600 to 350.
    return voice({1.2f, 88, 70, 5.5f, 0.03f, 0.5f, 400, 700, 900, 1150, 2400, 0.12f, 0.25f, 0.4f, kPeakVoice}, s);
  }));
  b.push_back(recipe("zombie_groan_2", [](uint64_t s) {
    return voice({1.5f, 72, 64, 4.0f, 0.04f, 0.7f, 600, 350, 1000, 700, 2300, 0.12f, 0.3f, 0.5f, kPeakVoice}, s);
  }));
  b.push_back(recipe("zombie_groan_3", [](uint64_t s) {
    return voice({0.9f, 105, 80, 7.0f, 0.03f, 0.4f, 500, 650, 1400, 1000, 2500, 0.1f, 0.15f, 0.3f, kPeakVoice}, s);
  }));
  b.push_back(recipe("zombie_hit", [](uint64_t s) {
    // Peak 1 is only a working level for the mix with the blow; the sum is brought down to 0.33
    // afterwards.
    Sound o = voice({0.4f, 140, 90, 6, 0.03f, 0.6f, 700, 500, 1200, 1000, 2500, 0.1f, 0.01f, 0.25f, 1}, s);
    o.mix(fleshHit(s + 1, 55, 900), 0, 0.5f);
    return normalised(o, kPeakVoice * 1.1f);
  }));
  b.push_back(recipe("player_hurt", [](uint64_t s) {
    // Zero wobble leaves just the random drift, and the 8 ms attack makes it a cry rather than a
    // groan.
    return voice({0.35f, 175, 125, 0, 0, 0.15f, 650, 450, 1100, 900, 2600, 0.06f, 0.008f, 0.27f, kPeakVoice}, s);
  }));
  return b;
}

}  // namespace

const std::vector<SoundRecipe>& soundBank() {
  // Built on the first call and kept until the program ends, so references to its entries stay
  // valid. The language makes this first construction happen once even when threads race for it.
  static const std::vector<SoundRecipe> bank = makeBank();
  return bank;
}

}  // namespace eng
