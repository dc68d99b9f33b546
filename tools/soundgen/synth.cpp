/*
 * Renders named recipes into mono float samples, both short effects and looping music. Synthesize
 * finds the recipe, seeds a Random with the clip's name and runs it; the recipe mixes voices into
 * a Track, and Finish scales the result and hands the samples over. The name thus decides the
 * variation, and one more random draw in a recipe shifts every draw after it. Many voices carry
 * state, such as filters, running phases or the generator, and rely on Mix calling them once per
 * sample in order of time.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace soundgen {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(kSampleRate);

// ---- building blocks ----

class Random {
 public:
  explicit Random(const std::string& seed) {
    state_ = 1469598103934665603ull;
    // Read as unsigned so that bytes above 127 don't turn negative and flood the upper bits.
    for (unsigned char c : seed) state_ = (state_ ^ c) * 1099511628211ull;
  }
  // A splitmix64 step: the state moves on by a constant and the result is scrambled from it.
  // Unsigned overflow wraps by definition and is part of the method.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uses the top 24 bits, as many as a float holds exactly, so with the default range the result
  // is at least 0 and below 1.
  float Uniform(float low = 0, float high = 1) {
    return low + (high - low) * static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
  }
  float Noise() { return Uniform(-1, 1); }
  // From 0 to count - 1; the count must be above zero.
  int Pick(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

 private:
  std::uint64_t state_;
};

// A mono buffer that sounds are mixed into; a looping buffer wraps what runs past its end.
class Track {
 public:
  Track(float seconds, bool loops)
      : samples_(static_cast<std::size_t>(seconds * kRate)), loops_(loops) {}
  std::size_t Size() const { return samples_.size(); }
  // Past the end, a one-shot track drops the value and a looping one carries it round to the
  // start.
  void Add(std::size_t index, float value) {
    if (index < samples_.size())
      samples_[index] += value;
    else if (loops_ && !samples_.empty())
      samples_[index % samples_.size()] += value;
  }
  // Mixes `voice(t)` for t in [0, seconds) starting at `at` seconds.
  void Mix(float at, float seconds, const std::function<float(float)>& voice) {
    // A start before zero is moved to zero. The voice runs for its full count even where Add drops
    // the samples, so its random draws don't depend on the track's length.
    auto start = static_cast<std::size_t>(std::max(at, 0.0f) * kRate);
    auto count = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < count; ++i) Add(start + i, voice(static_cast<float>(i) / kRate));
  }
  // Callable only on a track being given up, because the samples are moved out of it.
  Sound Finish(float peak) && {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent track is left as it is, which avoids dividing by zero.
    if (loudest > 0)
      for (float& s : samples_) s *= peak / loudest;
    if (!loops_) {  // no click at either end
      // At most 44 samples at each end, fewer when the track is too short for both. The weight
      // starts at 0, so the very first and last samples become zero. A loop must not be faded, or
      // its seam would dip.
      const std::size_t fade = std::min<std::size_t>(samples_.size() / 2, 44);
      for (std::size_t i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fade);
        samples_[i] *= w;
        samples_[samples_.size() - 1 - i] *= w;
      }
    }
    return Sound{std::move(samples_), loops_};
  }

 private:
  std::vector<float> samples_;
  bool loops_;
};

// Phase counts whole cycles, not radians, so a steady tone is simply hz * t.
float Sine(float phase) { return std::sin(2 * kPi * phase); }
// A soft square: odd harmonics only, few enough to stay clean at this sample rate.
float Square(float phase) {
  return Sine(phase) + Sine(3 * phase) / 3 + Sine(5 * phase) / 5 + Sine(7 * phase) / 7;
}
float Saw(float phase) {
  float s = 0;
  for (int k = 1; k <= 6; ++k) s += Sine(k * phase) / static_cast<float>(k);
  return s;
}
float Triangle(float phase) {
  // Keeps the fraction of the cycle. The wave runs from -1 at 0 through 0 at 0.25 to 1 at 0.5, and
  // back again.
  float p = phase - std::floor(phase);
  return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
}
// Rises over `attack` seconds, then decays with time constant `decay`.
float Envelope(float t, float attack, float decay) {
  // Both branches give 1 at t = attack, so there is no jump. With attack 0.01 and decay 0.4, the
  // level at 0.41 seconds is 1/e, about 0.37.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}
// MIDI note numbers: 69 is 440 Hz and 12 more doubles it, so 81 is 880 Hz.
float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12); }

// One-pole low-pass, cutoff in Hz.
class LowPass {
 public:
  // Remembers its last output, so it must be fed in order; the cutoff may change from sample to
  // sample. Subtracting its output from the same input leaves the high part, which the noise
  // voices use.
  float operator()(float in, float cutoff) {
    float a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    state_ += a * (in - state_);
    return state_;
  }

 private:
  float state_ = 0;
};

// Two-pole band-pass (state variable filter).
class BandPass {
 public:
  float operator()(float in, float centre, float q) {
    // Capping the centre at a sixth of the sample rate holds f to 2 sin(30 degrees) = 1, since
    // this kind of filter turns unstable when f grows large.
    float f = 2 * std::sin(kPi * std::min(centre, kRate / 6) / kRate);
    low_ += f * band_;
    float high = in - low_ - band_ / q;
    band_ += f * high;
    return band_;
  }

 private:
  float low_ = 0, band_ = 0;
};

// A short bright tone with a decaying tail.
void Bell(Track& track, float at, float hz, float length, float level) {
  // The overtone at 2.76 times the pitch is no whole multiple, which gives the metallic strike,
  // and it fades within a fraction of a second. With a decay of a quarter of the length, about 2
  // percent is left when the bell is cut off.
  track.Mix(at, length, [=](float t) {
    float env = Envelope(t, 0.003f, length / 4);
    return level * env * (Sine(hz * t) + 0.35f * Sine(2.76f * hz * t) * std::exp(-t * 20));
  });
}

// ---- effects ----

Sound Click(Random& r) {
  Track track(0.08f, false);
  float hz = r.Uniform(900, 1700);
  // The bend in the phase makes the pitch hz * (1 - 4t), which falls to 0.68 of its start by 0.08
  // seconds. Noise is added only for the first 3 milliseconds.
  track.Mix(0, 0.08f, [&](float t) {
    return Envelope(t, 0.001f, 0.012f) * Sine(hz * t * (1 - t * 2)) +
           (t < 0.003f ? 0.4f * r.Noise() : 0.0f);
  });
  return std::move(track).Finish(0.6f);
}

Sound Whoosh(Random& r) {
  const float length = r.Uniform(0.45f, 0.6f);
  Track track(length, false);
  BandPass filter;
  float top = r.Uniform(1800, 2800);
  track.Mix(0, length, [&](float t) {
    float x = t / length;
    // The filter sweeps from 300 Hz up to 300 + top half-way and back, while the level follows the
    // same arch and is zero at both ends.
    float centre = 300 + top * std::sin(kPi * x);
    float shape = std::pow(std::sin(kPi * x), 2.0f);
    return shape * filter(r.Noise(), centre, 1.5f);
  });
  return std::move(track).Finish(0.7f);
}

Sound Coin(Random& r) {
  Track track(0.4f, false);
  float base = 82 + static_cast<float>(r.Pick(3));  // around B5
  // The second note is 5 semitones higher and starts before the first has died away; 0.07 + 0.33
  // seconds exactly fills the track.
  for (auto [at, note] : {std::pair{0.0f, base}, std::pair{0.07f, base + 5}}) {
    float hz = NoteHz(note);
    track.Mix(at, 0.33f, [=](float t) { return Envelope(t, 0.002f, 0.08f) * Square(hz * t); });
  }
  return std::move(track).Finish(0.55f);
}

void Ticks(Track& track, Random& r, int count, float spacing, float fromHz, float toHz) {
  for (int i = 0; i < count; ++i) {
    // Divides by count - 1 so that the last tick lands on toHz; the count must be at least 2. With
    // 11 ticks from 700 to 1500 Hz, each is 80 Hz above the one before.
    float hz = fromHz + (toHz - fromHz) * static_cast<float>(i) / static_cast<float>(count - 1);
    float level = 0.6f + 0.1f * r.Noise();
    track.Mix(static_cast<float>(i) * spacing, 0.05f,
              [=](float t) { return level * Envelope(t, 0.001f, 0.01f) * Square(hz * t); });
  }
}

Sound Counter(Random& r) {
  Track track(0.65f, false);
  Ticks(track, r, 11, 0.05f, 700, 1500);
  return std::move(track).Finish(0.6f);
}

Sound Reward(Random& r) {
  Track track(1.4f, false);
  Ticks(track, r, 10, 0.05f, 700, 1400);
  // A major chord struck at once, just after the ticks, which end at 0.5 seconds.
  for (float note : {84.0f, 88.0f, 91.0f, 96.0f}) Bell(track, 0.55f, NoteHz(note), 0.8f, 0.45f);
  for (int i = 0; i < 8; ++i)
    Bell(track, 0.6f + r.Uniform(0, 0.5f), r.Uniform(3000, 5000), 0.12f, 0.12f);
  return std::move(track).Finish(0.7f);
}

Sound Purchase(Random& r) {
  Track track(0.75f, false);
  float root = 72 + static_cast<float>(r.Pick(5));
  int i = 0;
  // A major chord played upwards; the last bell starts at 0.24 and ends at 0.64 seconds, inside
  // the track.
  for (float step : {0.0f, 4.0f, 7.0f, 12.0f})
    Bell(track, 0.08f * static_cast<float>(i++), NoteHz(root + step), 0.4f, 0.6f);
  return std::move(track).Finish(0.7f);
}

Sound Error(Random& r) {
  Track track(0.5f, false);
  float hz = r.Uniform(180, 260);
  for (int i = 0; i < 2; ++i) {
    float f = hz * (i == 0 ? 1.0f : 0.8f);
    track.Mix(0.2f * static_cast<float>(i), 0.18f, [=](float t) {
      // Holds the level, then drops in a straight line to zero over the last 0.03 seconds, so that
      // the buzz doesn't end in a click.
      return (t < 0.15f ? 1.0f : (0.18f - t) / 0.03f) * Square(f * t) * 0.7f;
    });
  }
  return std::move(track).Finish(0.6f);
}

// Beeps for exactly five seconds, quicker and higher in the last one and a half.
Sound Warning(Random&) {
  Track track(5.0f, false);
  // Seven beeps from 0 to 3.0 seconds, then six from 3.5 to 4.75. The last one ends at 4.89,
  // before the track does. No random draw is made, so the clip is the same for every name.
  for (float at = 0; at < 4.9f;) {
    bool hurry = at >= 3.5f;
    float hz = hurry ? 1175 : 880;
    track.Mix(at, 0.14f, [=](float t) {
      return (t < 0.12f ? 1.0f : (0.14f - t) / 0.02f) * (Sine(hz * t) + 0.2f * Sine(2 * hz * t));
    });
    at += hurry ? 0.25f : 0.5f;
  }
  return std::move(track).Finish(0.55f);
}

Sound Transition(Random& r) {
  const float length = 1.1f;
  Track track(length, false);
  LowPass air;
  float phase = 0;
  track.Mix(0, length, [&](float t) {
    float x = t / length;
    // The pitch climbs from 200 to 1200 Hz. It is summed up sample by sample because multiplying a
    // changing pitch by t would give the wrong frequency.
    phase += (200 * std::pow(6.0f, x)) / kRate;
    float shape = std::sin(kPi * x);
    return shape * (0.6f * Sine(phase) + 0.25f * Sine(phase * 1.5f) +
                    0.3f * (r.Noise() - air(r.Noise(), 3000)));
  });
  return std::move(track).Finish(0.65f);
}

Sound Powerup(Random& r) {
  const float length = 0.7f;
  Track track(length, false);
  float phase = 0;
  float from = r.Uniform(280, 340);
  track.Mix(0, length, [&](float t) {
    float x = t / length;
    // Rises to three times the starting pitch, with a 3 percent vibrato 12 times a second.
    float hz = from * (1 + 2 * x) * (1 + 0.03f * Sine(12 * t));
    phase += hz / kRate;
    // Moves on 24 times a second and cycles the second voice through 1, 1.5 and 2 times the phase.
    float step = std::floor(t * 24);
    float arp = Sine(phase * (1 + std::fmod(step, 3.0f) * 0.5f));
    return Envelope(t, 0.01f, 0.4f) * (0.6f * Square(phase) * 0.5f + 0.4f * arp);
  });
  return std::move(track).Finish(0.65f);
}

Sound Splat(Random& r) {
  const float length = 0.4f;
  Track track(length, false);
  LowPass body;
  float thump = r.Uniform(130, 200), cutoff = r.Uniform(900, 1800);
  float phase = 0;
  track.Mix(0, length, [&](float t) {
    // The thump's pitch and the noise's cutoff both sink as the sound goes on, which makes it land
    // heavily.
    phase += thump * std::exp(-t * 6) / kRate;
    float squish = body(r.Noise(), cutoff * std::exp(-t * 5)) * 2.5f;
    return Envelope(t, 0.002f, 0.08f) * (squish + 0.8f * Sine(phase));
  });
  return std::move(track).Finish(0.75f);
}

// Noise loops are rendered a little long and the overhang is cross-faded into the start.
Sound SeamlessNoiseLoop(float seconds, const std::function<float(float)>& voice, float peak) {
  const float overhang = 0.25f;
  Track raw(seconds + overhang, false);
  raw.Mix(0, seconds + overhang, voice);
  // The fade that Finish puts on both ends does no harm: those samples get almost no weight in the
  // cross-fade below.
  Sound rendered = std::move(raw).Finish(1.0f);
  const auto n = static_cast<std::size_t>(seconds * kRate);
  // Taken from the real sizes, not from the overhang in seconds, so rounding can't push n + i past
  // the end.
  const auto f = rendered.samples.size() - n;
  Track loop(seconds, true);
  for (std::size_t i = 0; i < n; ++i) {
    float s = rendered.samples[i];
    if (i < f) {
      // At i = 0 only sample n counts, the natural successor of the loop's last sample n - 1, so
      // the seam is smooth. By i = f the loop is back on its own samples.
      float w = static_cast<float>(i) / static_cast<float>(f);
      s = s * w + rendered.samples[n + i] * (1 - w);
    }
    loop.Add(i, s);
  }
  return std::move(loop).Finish(peak);
}

Sound Fire(Random& r) {
  LowPass roar, crackleTone;
  float crackle = 0;
  return SeamlessNoiseLoop(
      3.0f,
      [&](float) {
        // A chance of 30 in kRate per sample means about 30 crackles a second on average.
        if (r.Uniform() < 30.0f / kRate) crackle = r.Uniform(0.4f, 1.0f);
        // Multiplied in at every sample, this halves a crackle in about 86 samples.
        crackle *= 0.992f;
        float pop = crackle * (r.Noise() - crackleTone(r.Noise(), 1500));
        return 0.6f * roar(r.Noise(), 350) * 4 + 0.5f * pop;
      },
      0.6f);
}

Sound Ice(Random& r) {
  const float length = r.Uniform(0.5f, 0.8f);
  Track track(length, false);
  track.Mix(0, 0.02f, [&](float t) { return (1 - t / 0.02f) * r.Noise(); });
  for (int i = 0; i < 6; ++i) {
    float at = r.Uniform(0, length * 0.4f);
    // Each bell is as long as what remains of the track, so later ones are shorter and all end
    // together.
    Bell(track, at, r.Uniform(1800, 5200), length - at, 0.35f);
  }
  return std::move(track).Finish(0.6f);
}

Sound IceCrack(Random& r) {
  Track track(0.35f, false);
  LowPass dull;
  for (int i = 0; i < 5; ++i) {
    float at = r.Uniform(0, 0.2f);
    float level = r.Uniform(0.4f, 1.0f);
    track.Mix(at, 0.03f, [&](float t) {
      // Drawn once and used twice: the low-pass must see the same value it is subtracted from.
      float n = r.Noise();
      return level * Envelope(t, 0.0005f, 0.006f) * (n - dull(n, 2000));
    });
  }
  Bell(track, 0, r.Uniform(2500, 4000), 0.3f, 0.2f);
  return std::move(track).Finish(0.7f);
}

Sound Stone(Random& r) {
  const float length = 0.9f;
  Track track(length, false);
  LowPass rumble;
  track.Mix(0, length,
            [&](float t) { return Envelope(t, 0.01f, 0.25f) * rumble(r.Noise(), 220) * 3; });
  for (int i = 0; i < 4; ++i) {
    float at = r.Uniform(0, 0.5f), hz = r.Uniform(70, 130);
    // A fresh filter for each hit. Capturing it by reference is fine because Mix is done before it
    // goes out of scope.
    LowPass grit;
    track.Mix(at, 0.25f, [&, hz](float t) {
      return Envelope(t, 0.002f, 0.06f) * (Sine(hz * t) + grit(r.Noise(), 900));
    });
  }
  return std::move(track).Finish(0.75f);
}

// A wailing siren whose pitch cycle and tone both close exactly at the loop's end.
Sound Siren(Random&) {
  // The loop holds two pitch cycles, and 850 * 2.4 = 2040 whole waves, so phase and pitch are both
  // back at their start. The pitch swings between 500 and 1200 Hz.
  const float length = 2.4f, cycle = 1.2f, centre = 850, swing = 350;
  Track track(length, true);
  track.Mix(0, length, [=](float t) {
    // Phase of centre + swing * sin(2 pi t / cycle), integrated.
    float phase = centre * t + swing * cycle / (2 * kPi) * (1 - std::cos(2 * kPi * t / cycle));
    return Sine(phase) + 0.3f * Sine(3 * phase) + 0.12f * Sine(5 * phase);
  });
  return std::move(track).Finish(0.6f);
}

// ---- music ----

struct Style {
  float bpm;
  std::array<int, 4> chords;  // roots in semitones above the key, one per bar (repeated)
  bool minor;
  bool drums;
  // Steps up the arrangement: above 0.3 the bass doubles, a kick falls on every beat and the snare
  // joins; above 0.5 the lead turns square; above 0.7 extra hats come in.
  float drive;  // 0 calm .. 1 hard
};

void Kick(Track& t, float at, float level) {
  float phase = 0;
  // The phase is copied into the voice, hence `mutable`. The pitch drops from 160 towards 50 Hz,
  // which gives the thud.
  t.Mix(at, 0.3f, [=](float x) mutable {
    phase += (50 + 110 * std::exp(-x * 30)) / kRate;
    return level * std::exp(-x * 12) * Sine(phase);
  });
}

void Snare(Track& t, Random& r, float at, float level) {
  LowPass body;
  t.Mix(at, 0.2f, [&, level](float x) {
    float n = r.Noise();
    return level * std::exp(-x * 22) * (0.7f * (n - body(n, 1200)) + 0.3f * Sine(190 * x));
  });
}

void Hat(Track& t, Random& r, float at, float level) {
  LowPass body;
  t.Mix(at, 0.05f, [&, level](float x) {
    float n = r.Noise();
    return level * std::exp(-x * 90) * (n - body(n, 6000));
  });
}

Sound Music(const Style& style, Random& r) {
  // At 140 beats a minute a beat lasts 0.43 seconds and a bar 1.71, so the eight bars make a loop
  // of about 13.7 seconds.
  const float beat = 60 / style.bpm, bar = 4 * beat;
  const int bars = 8;
  Track track(bars * bar, true);
  // MIDI notes 54 to 60, chosen by the clip's name like everything random here.
  const float key = 57 + static_cast<float>(r.Pick(7)) - 3;  // around A3
  const std::array<int, 7> scale = style.minor ? std::array<int, 7>{0, 2, 3, 5, 7, 8, 10}
                                               : std::array<int, 7>{0, 2, 4, 5, 7, 9, 11};
  // A melody of eighth notes on the chord tones and the pentatonic between them, repeated with a
  // variation in the second half.
  std::array<int, 16> motif{};
  // Two in ten steps are rests, marked -1; the others are any of the seven degrees of the scale.
  for (int& step : motif) step = r.Pick(10) < 2 ? -1 : r.Pick(7);

  for (int b = 0; b < bars; ++b) {
    const float start = static_cast<float>(b) * bar;
    const float root = key + static_cast<float>(style.chords[static_cast<std::size_t>(b % 4)]);
    // Decides which roots take a minor third so that the chords suit the key: 0 and 5 in minor, 9
    // and 2 in major. Root 57 with a minor third gives 57, 60, 64.
    const bool minorChord = style.minor ? (style.chords[static_cast<std::size_t>(b % 4)] == 0 ||
                                           style.chords[static_cast<std::size_t>(b % 4)] == 5)
                                        : (style.chords[static_cast<std::size_t>(b % 4)] == 9 ||
                                           style.chords[static_cast<std::size_t>(b % 4)] == 2);
    const std::array<float, 3> chord = {root, root + (minorChord ? 3.0f : 4.0f), root + 7};

    // Pad: the whole bar, soft attack.
    for (float note : chord) {
      float hz = NoteHz(note + 12);
      track.Mix(start, bar, [=](float t) {
        // Fades in over 0.25 and out over 0.2 seconds, so chords change in silence, also across
        // the loop's seam.
        float env = std::min(t / 0.25f, 1.0f) * std::min((bar - t) / 0.2f, 1.0f);
        return 0.10f * env * Triangle(hz * t);
      });
    }
    // Bass: quarter notes (calm) or eighths with octave jumps.
    const int bassNotes = style.drive > 0.3f ? 8 : 4;
    for (int i = 0; i < bassNotes; ++i) {
      // In the harder styles every second note jumps an octave up.
      float hz = NoteHz(root - 12 + ((i % 2 && style.drive > 0.3f) ? 12.0f : 0.0f));
      float len = bar / static_cast<float>(bassNotes) * 0.9f;
      LowPass tone;
      track.Mix(start + static_cast<float>(i) * bar / static_cast<float>(bassNotes), len,
                [=](float t) mutable {
                  // A harder style opens the filter: 500 Hz at drive 0 and 1130 Hz at 0.9.
                  return 0.22f * Envelope(t, 0.005f, len) *
                         tone(Saw(hz * t), 500 + 700 * style.drive);
                });
    }
    // Lead.
    for (int i = 0; i < 8; ++i) {
      // Even bars play the first eight steps of the motif, odd bars the last eight.
      int step = motif[static_cast<std::size_t>((b % 2) * 8 + i)];
      if (step < 0) continue;
      // From the fifth bar on, the bar's last note moves two degrees up. The remainder keeps the
      // index within the scale, so 6 becomes 1.
      if (b >= 4 && i == 7) step = (step + 2) % 7;
      // Counted from the key and not from the chord's root, so the melody stays put while the
      // chords move under it.
      float note = key + 12 + static_cast<float>(scale[static_cast<std::size_t>(step)]);
      float hz = NoteHz(note);
      float len = beat / 2 * 0.95f;
      track.Mix(start + static_cast<float>(i) * beat / 2, len, [=](float t) {
        float env = Envelope(t, 0.01f, len / 2);
        return 0.16f * env *
               (style.drive > 0.5f ? 0.6f * Square(hz * t)
                                   : Sine(hz * t) + 0.3f * Sine(2 * hz * t));
      });
    }
    // Drums.
    if (style.drums) {
      for (int q = 0; q < 4; ++q) {
        float at = start + static_cast<float>(q) * beat;
        // Calm styles get a kick on the first and third beat only.
        if (style.drive > 0.3f || q % 2 == 0) Kick(track, at, 0.5f + 0.2f * style.drive);
        if (q % 2 == 1 && style.drive > 0.3f) Snare(track, r, at, 0.25f + 0.1f * style.drive);
        Hat(track, r, at + beat / 2, 0.08f + 0.06f * style.drive);
        if (style.drive > 0.7f) Hat(track, r, at + beat / 4 * 3, 0.06f);
      }
    } else {
      for (int q = 0; q < 4; ++q)
        Hat(track, r, start + static_cast<float>(q) * beat + beat / 2, 0.04f);
    }
  }
  return std::move(track).Finish(0.6f);
}

const std::map<std::string, std::function<Sound(Random&)>>& Recipes() {
  // Built on the first call and kept for all later ones.
  static const std::map<std::string, std::function<Sound(Random&)>> recipes = {
      {"click", Click},
      {"whoosh", Whoosh},
      {"coin", Coin},
      {"counter", Counter},
      {"reward", Reward},
      {"purchase", Purchase},
      {"error", Error},
      {"warning", Warning},
      {"transition", Transition},
      {"powerup", Powerup},
      {"splat", Splat},
      {"fire", Fire},
      {"ice", Ice},
      {"icecrack", IceCrack},
      {"stone", Stone},
      {"siren", Siren},
      {"music:calm",
       [](Random& r) {
         // In the order of Style's fields: tempo, chords, minor, drums, drive.
         return Music({92, {0, 9, 5, 7}, false, true, 0.0f}, r);
       }},
      {"music:drive",
       [](Random& r) {
         return Music({124, {0, 8, 3, 10}, true, true, 0.6f}, r);
       }},
      {"music:battle",
       [](Random& r) {
         return Music({140, {0, 10, 8, 7}, true, true, 0.9f}, r);
       }},
  };
  return recipes;
}

}  // namespace

bool IsKnownRecipe(const std::string& recipe) { return Recipes().contains(recipe); }

std::optional<Sound> Synthesize(const std::string& recipe, const std::string& name) {
  auto it = Recipes().find(recipe);
  if (it == Recipes().end()) return std::nullopt;
  // A new generator for each clip, so its sound doesn't depend on which clips were made before it.
  Random random(name);
  return it->second(random);
}

}  // namespace soundgen
