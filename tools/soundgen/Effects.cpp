/*
 * Builds each effect by layering notes, noise and drum hits into a buffer whose length is fixed at
 * the start. Bell, Brass and Vowel add a composite tone to a buffer they are given; the other
 * builders create one, fill it and return it. Normalise comes last in each builder, after all
 * layers are in, so the amplitudes before it chiefly set the balance between layers. Random draws
 * come from an Rng local to each builder with a fixed seed, so builders share no state and can run
 * in any order. EffectClips only pairs paths with functions; sound is rendered when a caller
 * invokes make.
 */
#include <cmath>

#include "ClipSet.h"

// Short effect sounds, named after the menu's sources and the race's clips. All are mono
// 44.1 kHz and normalised to the same loudness.
namespace soundgen {

namespace {

constexpr int kRate = 44100;
// The target level passed to Normalise; ButtonClick asks for 2 less.
constexpr float kEffectRms = -16.0f;

// The length cannot grow later, so each builder chooses one that holds its last note and its tail.
// The final false is where the looping music passes true.
Buffer Make(double seconds) { return Buffer(kRate, 1, seconds, false); }

// A bright struck tone: a fundamental and an inharmonic partial, decaying.
void Bell(Buffer& b, double t, double freq, float amp, float decay = 7.0f, double length = 0.5) {
    // The partials at 2.76 and 5.4 times the pitch are not whole multiples, which gives the
    // metallic ring. Each higher one is quieter, shorter and faster to decay, so the tone starts
    // bright and mellows.
    b.AddNote({.start = t,
               .length = length,
               .freq = freq,
               .wave = Wave::Sine,
               .amp = amp,
               .attack = 0.002f,
               .release = 0.05f,
               .decay = decay});
    b.AddNote({.start = t,
               .length = length * 0.6,
               .freq = freq * 2.76,
               .wave = Wave::Sine,
               .amp = amp * 0.35f,
               .attack = 0.001f,
               .release = 0.04f,
               .decay = decay * 2});
    // This partial must stay below half of kRate, 22050 Hz, or it would alias. The highest bell in
    // use, MIDI 107 in Shimmer, puts it near 21336 Hz, so there is little room to go higher.
    b.AddNote({.start = t,
               .length = length * 0.3,
               .freq = freq * 5.4,
               .wave = Wave::Sine,
               .amp = amp * 0.12f,
               .attack = 0.001f,
               .release = 0.02f,
               .decay = decay * 3});
}

void Brass(Buffer& b, double t, double len, double midi, float amp) {
    b.AddNote({.start = t,
               .length = len,
               .freq = MidiToHz(midi),
               .wave = Wave::Saw,
               .amp = amp,
               .attack = 0.03f,
               .release = 0.12f,
               .cutoff = 2400,
               .vibrato = 0.08f});
    // The slight detuning makes the two waves drift in and out of phase, which thickens the sound:
    // at 440 Hz they lie 1.32 Hz apart.
    b.AddNote({.start = t,
               .length = len,
               .freq = MidiToHz(midi) * 1.003,
               .wave = Wave::Square,
               .amp = amp * 0.5f,
               .attack = 0.03f,
               .release = 0.12f,
               .cutoff = 1800});
}

// Voice-like "woo": a buzzy tone through a low-pass that opens and closes like a mouth.
void Vowel(Buffer& b, double t, double len, double f0, double f1, float amp) {
    b.AddNote({.start = t,
               .length = len,
               .freq = f0,
               .freqEnd = f1,
               .wave = Wave::Saw,
               .amp = amp,
               .attack = 0.04f,
               .release = 0.12f,
               .cutoff = 900,
               .vibrato = 0.3f});
    // Doubling both ends of the glide keeps this layer an octave above the first; in Wo, 340 to
    // 470 Hz is paired with 680 to 940 Hz.
    b.AddNote({.start = t,
               .length = len,
               .freq = f0 * 2,
               .freqEnd = f1 * 2,
               .wave = Wave::Sine,
               .amp = amp * 0.6f,
               .attack = 0.05f,
               .release = 0.1f});
}

// The pitch drops an octave within 40 ms, and a 12 ms noise burst sharpens the start.
Buffer ButtonClick() {
    Buffer b = Make(0.12);
    b.AddNote({.start = 0,
               .length = 0.04,
               .freq = 1400,
               .freqEnd = 700,
               .wave = Wave::Sine,
               .amp = 0.8f,
               .attack = 0.001f,
               .release = 0.04f,
               .decay = 30});
    Rng rng(11);
    b.AddNoise(0, 0.012, 0.4f, 200, 0.9f, 0, rng);
    b.Normalise(kEffectRms - 2);
    return b;
}

Buffer Buy() {
    Buffer b = Make(0.7);
    // Both noise layers draw from this one generator, so changing the first also changes the
    // random values the second receives.
    Rng rng(12);
    b.AddNoise(0, 0.08, 0.5f, 40, 0.6f, 0, rng);
    Bell(b, 0.02, MidiToHz(83), 0.5f, 8);
    // Five semitones above the first bell, the same rising pair that Gold plays faster and
    // shorter.
    Bell(b, 0.11, MidiToHz(88), 0.6f, 6);
    b.AddNoise(0.1, 0.5, 0.12f, 8, 1.0f, 0, rng);
    b.Normalise(kEffectRms);
    return b;
}

Buffer Merge() {
    Buffer b = Make(1.2);
    // The sweep lasts until 0.35 s and the first bell enters at 0.33 s, so the rise runs into the
    // chord without a gap.
    b.AddNote({.start = 0,
               .length = 0.35,
               .freq = 180,
               .freqEnd = 900,
               .wave = Wave::Saw,
               .amp = 0.3f,
               .attack = 0.02f,
               .release = 0.05f,
               .cutoff = 2200});
    Rng rng(13);
    b.AddNoise(0, 0.38, 0.3f, 2, 0.8f, 0, rng, 0.3f);
    const int chord[] = {72, 76, 79, 84, 88};
    // The chord is rolled, one bell every 60 ms. The last starts at 0.57 s and lasts 0.5 s, which
    // fits the 1.2 s buffer.
    for (int i = 0; i < 5; ++i) Bell(b, 0.33 + i * 0.06, MidiToHz(chord[i]), 0.35f, 5, 0.5);
    b.Normalise(kEffectRms);
    return b;
}

Buffer DeleteCar() {
    Buffer b = Make(0.6);
    // A falling sweep, the reverse of the rising one in Merge.
    b.AddNote({.start = 0,
               .length = 0.4,
               .freq = 700,
               .freqEnd = 110,
               .wave = Wave::Square,
               .amp = 0.35f,
               .attack = 0.005f,
               .release = 0.1f,
               .cutoff = 1500});
    Rng rng(14);
    b.AddNoise(0, 0.45, 0.5f, 6, 0.35f, 0, rng, 0.02f);
    b.Normalise(kEffectRms);
    return b;
}

// Plays run as single notes of unit seconds each, then chord together for hold seconds. The extra
// 0.4 s leaves room for the release and the noise tail.
Buffer Fanfare(double unit, const std::vector<int>& run, const std::vector<int>& chord, double hold,
               uint32_t seed) {
    Buffer b = Make(unit * run.size() + hold + 0.4);
    for (size_t i = 0; i < run.size(); ++i) {
        // Sounding for only 0.8 of each step separates the notes, so a repeated pitch would still
        // be heard as two.
        b.AddNote({.start = i * unit,
                   .length = unit * 0.8,
                   .freq = MidiToHz(run[i]),
                   .wave = Wave::Pulse25,
                   .amp = 0.3f,
                   .attack = 0.004f,
                   .release = 0.05f,
                   .cutoff = 3500});
        Bell(b, i * unit, MidiToHz(run[i] + 12), 0.12f, 9, 0.2);
    }
    // The chord enters exactly when the last step of the run ends, at 0.54 s for six steps of 0.09
    // s.
    double t = unit * run.size();
    // The chord's notes add up in the buffer, hence the low amplitude for each.
    for (int m : chord) Brass(b, t, hold, m, 0.16f);
    Rng rng(seed);
    b.AddNoise(t, hold + 0.3, 0.1f, 3, 1.0f, 0, rng, 0.05f);
    b.Normalise(kEffectRms);
    return b;
}

Buffer Celebrate() {
    Buffer b = Make(2.2);
    // Pops and claps draw from this generator in turn, so adding a pop alters all the claps after
    // it.
    Rng rng(15);
    // Party poppers, then a crowd-like swell of claps and a rising whistle.
    for (double t : {0.0, 0.12, 0.5}) {
        b.AddNoise(t, 0.1, 0.9f, 35, 0.55f, 0, rng);
        b.AddKick(t, 0.3f);
    }
    for (int i = 0; i < 40; ++i)
        b.AddClap(0.3 + rng.Uniform() * 1.5, 0.15f + rng.Uniform() * 0.1f, rng);
    b.AddNote({.start = 0.2,
               .length = 0.6,
               .freq = 900,
               .freqEnd = 2400,
               .wave = Wave::Sine,
               .amp = 0.25f,
               .attack = 0.05f,
               .release = 0.2f,
               .vibrato = 0.5f});
    // Steps of seven semitones folded into one octave give the offsets 0, 7, 2, 9, 4, 11, 6, 1: a
    // lively jumble in which no pitch repeats.
    for (int i = 0; i < 8; ++i) Bell(b, 0.6 + i * 0.15, MidiToHz(84 + (i * 7) % 12), 0.18f, 6, 0.3);
    b.Normalise(kEffectRms);
    return b;
}

// seconds must exceed 0.35, the part kept free at the end for the last coin to ring out.
Buffer CoinShower(double seconds, int coins, uint32_t seed) {
    Buffer b = Make(seconds);
    Rng rng(seed);
    for (int i = 0; i < coins; ++i) {
        // Coins are spread evenly, then nudged at random so they do not tick like a clock. For 12
        // coins in 1.1 s the spacing is 0.0625 s. The product is a double before the division, so
        // no fraction is lost.
        double t = (seconds - 0.35) * i / coins + rng.Uniform() * 0.03;
        double f = MidiToHz(86 + rng.Below(6));
        Bell(b, t, f, 0.3f + rng.Uniform() * 0.15f, 10, 0.25);
    }
    b.Normalise(kEffectRms);
    return b;
}

Buffer Shimmer(double seconds, int steps, uint32_t seed) {
    Buffer b = Make(seconds);
    Rng rng(seed);
    // Semitones above MIDI 84, climbing through stacked chord tones over nearly two octaves. The
    // index wraps after eight steps; a three-step call uses only 0, 4 and 7.
    const int scale[] = {0, 4, 7, 11, 14, 16, 19, 23};
    for (int i = 0; i < steps; ++i) {
        // The reserved 0.45 s covers the last bell's 0.4 s and its release, so seconds must be
        // larger than that.
        double t = (seconds - 0.45) * i / steps;
        Bell(b, t, MidiToHz(84 + scale[i % 8]), 0.3f, 5, 0.4);
    }
    b.AddNoise(0, seconds - 0.1, 0.06f, 2.5f, 1.0f, 0, rng, 0.05f);
    b.Normalise(kEffectRms);
    return b;
}

Buffer Gold() {
    Buffer b = Make(0.3);
    Bell(b, 0, MidiToHz(83), 0.5f, 14, 0.12);
    // Starts while the first bell is still sounding and ends at 0.26 s, inside the 0.3 s buffer.
    Bell(b, 0.06, MidiToHz(88), 0.6f, 10, 0.2);
    b.Normalise(kEffectRms);
    return b;
}

Buffer Crash() {
    Buffer b = Make(0.6);
    // The drop from 110 to 38 Hz gives the impact its weight; the two noise layers add the debris,
    // the second entering 20 ms late.
    b.AddNote({.start = 0,
               .length = 0.3,
               .freq = 110,
               .freqEnd = 38,
               .wave = Wave::Sine,
               .amp = 0.9f,
               .attack = 0.001f,
               .release = 0.1f,
               .decay = 6});
    Rng rng(16);
    b.AddNoise(0, 0.4, 0.8f, 9, 0.4f, 0, rng);
    b.AddNoise(0.02, 0.2, 0.3f, 20, 0.9f, 0, rng);
    b.Normalise(kEffectRms);
    return b;
}

Buffer Applause() {
    Buffer b = Make(2.2);
    Rng rng(17);
    for (int i = 0; i < 120; ++i) {
        // The time is drawn first because the level depends on it.
        double t = rng.Uniform() * 1.9;
        // The crowd swells in and fades out.
        float level = static_cast<float>(std::sin(3.14159 * t / 1.9)) * 0.35f + 0.05f;
        // The level rises from 0.05 at the edges to 0.4 at 0.95 s. The random factor then varies
        // claps that fall close together, so they do not sound like copies.
        b.AddClap(t, level * (0.6f + rng.Uniform() * 0.4f), rng);
    }
    b.Normalise(kEffectRms);
    return b;
}

// The beeps fall at 0, 1 and 2 s and the final one at 3 s, so a countdown shown with this clip has
// to step once a second.
Buffer Count() {
    Buffer b = Make(3.5);
    for (int i = 0; i < 3; ++i) {
        // Multiplying by 1.0 makes the value a double; a bare int variable would be a narrowing
        // conversion, which braces reject.
        b.AddNote({.start = i * 1.0,
                   .length = 0.18,
                   .freq = MidiToHz(76),
                   .wave = Wave::Square,
                   .amp = 0.35f,
                   .attack = 0.003f,
                   .release = 0.05f,
                   .cutoff = 3000});
    }
    // An octave above the other beeps and about twice as long, which marks it as the start signal.
    b.AddNote({.start = 3.0,
               .length = 0.35,
               .freq = MidiToHz(88),
               .wave = Wave::Square,
               .amp = 0.4f,
               .attack = 0.003f,
               .release = 0.12f,
               .cutoff = 3500});
    b.Normalise(kEffectRms);
    return b;
}

Buffer Drift() {
    Buffer b = Make(0.8);
    Rng rng(18);
    b.AddNoise(0, 0.75, 0.5f, 1.5f, 0.8f, 0, rng, 0.05f);
    // A quiet, wavering tone under the noise suggests squealing tyres; its slight fall in pitch
    // suggests slowing down.
    b.AddNote({.start = 0,
               .length = 0.6,
               .freq = 1700,
               .freqEnd = 1350,
               .wave = Wave::Triangle,
               .amp = 0.15f,
               .attack = 0.04f,
               .release = 0.15f,
               .vibrato = 0.6f});
    b.Normalise(kEffectRms);
    return b;
}

Buffer Woho() {
    Buffer b = Make(0.9);
    Vowel(b, 0, 0.25, 300, 380, 0.4f);
    // Picks up at 380 Hz, where the first syllable ended, and climbs further. The 0.08 s between
    // them keeps the two syllables apart.
    Vowel(b, 0.33, 0.35, 380, 520, 0.45f);
    b.Normalise(kEffectRms);
    return b;
}

Buffer Wo() {
    Buffer b = Make(0.5);
    Vowel(b, 0, 0.3, 340, 470, 0.45f);
    b.Normalise(kEffectRms);
    return b;
}

// A car landing hard beside the road: a low body blow with a little grit.
Buffer Thud() {
    Buffer b = Make(0.5);
    // Starts lower than Crash, and its noise is over in 0.18 s instead of 0.4 s, so it sounds
    // duller and shorter.
    b.AddNote({.start = 0,
               .length = 0.25,
               .freq = 75,
               .freqEnd = 42,
               .wave = Wave::Sine,
               .amp = 1.0f,
               .attack = 0.002f,
               .release = 0.12f,
               .decay = 9});
    Rng rng(24);
    b.AddNoise(0, 0.18, 0.35f, 14, 0.3f, 0, rng);
    b.Normalise(kEffectRms);
    return b;
}

// A drift thrown in the best moment: two quick rising bells.
Buffer Perfect() {
    Buffer b = Make(0.5);
    Bell(b, 0, MidiToHz(84), 0.45f, 12, 0.15);
    // Seven semitones up, a wider leap than the five in Gold, which helps to tell the two apart.
    Bell(b, 0.07, MidiToHz(91), 0.55f, 9, 0.3);
    b.Normalise(kEffectRms);
    return b;
}

}  // namespace

// Lambdas are used where a builder needs arguments, since make takes none. The seeds they pass, 19
// to 23, differ from those inside the builders, so no two clips start from the same random
// sequence.
std::vector<ClipDef> EffectClips() {
    return {
        // The menu's sources.
        {"Sound/buttonClick", false, ButtonClick},
        {"Sound/buy", false, Buy},
        {"Sound/syntheticVehicle", false, Merge},
        {"Sound/deleteCar", false, DeleteCar},
        {"Sound/turntable", false,
         [] {
             // Six steps of 0.09 s, 0.5 s of chord and the 0.4 s tail make 1.44 s.
             return Fanfare(0.09, {72, 76, 79, 84, 79, 84}, {72, 76, 79, 84}, 0.5, 19);
         }},
        {"Sound/unlockCar", false,
         [] {
             // Slower and longer than the turntable's: seven steps of 0.14 s and a full second of
             // chord make 2.38 s.
             return Fanfare(0.14, {67, 72, 76, 79, 77, 81, 84}, {72, 76, 79, 84, 88}, 1.0, 20);
         }},
        {"Sound/celebrate", false, Celebrate},
        {"Sound/gainGold", false, [] { return CoinShower(1.1, 12, 21); }},
        {"Sound/gainDiamond", false, [] { return Shimmer(1.1, 8, 22); }},
        // The race's clips (gainGold and gainDiamond are shared with the menu).
        {"Sound/gold", false, Gold},
        {"Sound/diamond", false, [] { return Shimmer(0.6, 3, 23); }},
        {"Sound/clap", false, Applause},
        {"Sound/bo", false, Crash},
        {"Sound/woho", false, Woho},
        {"Sound/wo", false, Wo},
        {"Sound/count", false, Count},
        {"Sound/drift", false, Drift},
        // The race's feedback: a fall off the road, a perfectly timed throw.
        {"Sound/thud", false, Thud},
        {"Sound/perfect", false, Perfect},
    };
}

}  // namespace soundgen
