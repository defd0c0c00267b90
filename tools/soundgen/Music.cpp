#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ClipSet.h"

// Four race loops, each a small arrangement (drums, bass, pads, arpeggio, lead) rendered into a
// wrapping buffer so the loop point is seamless. Stereo 22.05 kHz in Ogg Vorbis keeps each file
// small.
namespace soundgen {

namespace {

constexpr int kRate = 22050;

struct Chord {
    int root;     // semitones above the key
    int third;    // 3 minor, 4 major
    int seventh;  // 0 none, 10 minor seventh, 11 major seventh
};

struct Song {
    double bpm;
    int bars;
    int key;  // MIDI note of the key's root in the lead's octave
    std::vector<int> scale;
    std::vector<Chord> chords;  // one per bar, repeating
    // Sixteen steps per bar: 'x' hit, 'o' open hat, '.' rest.
    std::string kick, snare, hat;
    // Sixteen steps per bar: '0' root, '1' third, '2' fifth, '3' seventh, 'o' octave, '.' rest.
    std::string bass, arp;
    Wave bassWave, padWave, arpWave, leadWave;
    float bassCutoff;
    double swing;     // share of a step by which off-beat sixteenths are late
    int leadDensity;  // per cent chance of a note on each eighth
    bool leadSixteenths;
    double echo;  // echo time in beats
    uint32_t seed;
};

int ChordTone(const Chord& c, char code) {
    switch (code) {
        case '0':
            return c.root;
        case '1':
            return c.root + c.third;
        case '2':
            return c.root + 7;
        case '3':
            return c.root + (c.seventh ? c.seventh : 12);
        case 'o':
            return c.root + 12;
        default:
            return c.root;
    }
}

bool InChord(const Chord& c, int pitchClass) {
    int rel = ((pitchClass - c.root) % 12 + 12) % 12;
    return rel == 0 || rel == c.third || rel == 7 || (c.seventh && rel == c.seventh);
}

// The lead: two-bar phrases in the pattern A B A' C, chord tones on the beats and steps between.
void Lead(Buffer& b, const Song& s, double barLen, double step) {
    std::vector<int> notes;  // the key's scale over two octaves, relative to the key
    for (int oct = -1; oct <= 1; ++oct) {
        for (int d : s.scale) notes.push_back(d + 12 * oct);
    }
    int per = s.leadSixteenths ? 16 : 8;
    const int phraseSeed[] = {1, 2, 1, 3};
    for (int bar0 = 0; bar0 < s.bars; bar0 += 2) {
        int phrase = (bar0 / 2) % 4;
        Rng rng(s.seed * 31 + phraseSeed[phrase]);
        bool second = bar0 >= s.bars / 2;
        int index = static_cast<int>(notes.size()) / 2;
        struct Hit {
            int slot;
            int pitch;
        };
        std::vector<Hit> hits;
        for (int slot = 0; slot < per * 2; ++slot) {
            const Chord& chord = s.chords[(bar0 + slot / per) % s.chords.size()];
            bool strong = slot % (per / 2) == 0;
            // A' varies the end of A; the last phrase of each half rests at its close.
            if (phrase == 2 && slot >= per) rng = Rng(s.seed * 57 + slot);
            bool play = strong || rng.Below(100) < s.leadDensity;
            if (phrase == 3 && slot >= per * 2 - per / 2) play = false;
            if (!play) continue;
            int move = rng.Below(5) - 2;
            index = std::clamp(index + move, 2, static_cast<int>(notes.size()) - 3);
            if (strong) {
                // Snap to the nearest chord tone on the strong beats.
                for (int d = 0; d < 4; ++d) {
                    if (InChord(chord, notes[index + d] % 12 + 12)) {
                        index += d;
                        break;
                    }
                    if (InChord(chord, notes[index - d] % 12 + 12)) {
                        index -= d;
                        break;
                    }
                }
            }
            hits.push_back({slot, notes[index]});
        }
        for (size_t i = 0; i < hits.size(); ++i) {
            int next = i + 1 < hits.size() ? hits[i + 1].slot : per * 2;
            double stepLen = barLen / per;
            double t = bar0 * barLen + hits[i].slot * stepLen;
            if (hits[i].slot % 2 == 1 && !s.leadSixteenths) t += s.swing * step;
            double len = std::min(next - hits[i].slot, 4) * stepLen * 0.85;
            b.AddNote({.start = t,
                       .length = len,
                       .freq = MidiToHz(s.key + hits[i].pitch + (second ? 12 : 0)),
                       .wave = s.leadWave,
                       .amp = second ? 0.17f : 0.14f,
                       .attack = 0.01f,
                       .release = 0.08f,
                       .decay = 1.5f,
                       .pan = 0.1f,
                       .cutoff = 3800,
                       .vibrato = len > 0.3 ? 0.12f : 0.0f});
        }
    }
}

Buffer Render(const Song& s) {
    double beat = 60.0 / s.bpm, step = beat / 4, barLen = beat * 4;
    Buffer b(kRate, 2, s.bars * barLen, true);
    Rng rng(s.seed);
    for (int bar = 0; bar < s.bars; ++bar) {
        const Chord& chord = s.chords[bar % s.chords.size()];
        bool second = bar >= s.bars / 2;
        bool fill = bar % 4 == 3;
        double t0 = bar * barLen;
        for (int i = 0; i < 16; ++i) {
            double t = t0 + i * step + (i % 2 ? s.swing * step : 0.0);
            if (s.kick[i] == 'x') b.AddKick(t, 0.85f);
            if (s.snare[i] == 'x') b.AddSnare(t, 0.45f, rng);
            if (fill && second && i >= 12 && i % 2 == 0 && s.snare[i] != 'x')
                b.AddSnare(t, 0.25f, rng);
            if (s.hat[i] == 'x') b.AddHat(t, i % 4 == 0 ? 0.12f : 0.08f, false, rng);
            if (s.hat[i] == 'o' || (second && i % 4 == 2 && s.hat[i] == '.'))
                b.AddHat(t, 0.07f, true, rng);
            if (s.bass[i] != '.') {
                int len = 1;
                while (i + len < 16 && s.bass[i + len] == '.' && len < 4) ++len;
                b.AddNote({.start = t,
                           .length = len * step * 0.8,
                           .freq = MidiToHz(s.key - 24 + ChordTone(chord, s.bass[i])),
                           .wave = s.bassWave,
                           .amp = 0.32f,
                           .attack = 0.005f,
                           .release = 0.04f,
                           .decay = 3.0f,
                           .cutoff = s.bassCutoff});
            }
            if (s.arp[i] != '.') {
                b.AddNote({.start = t,
                           .length = step * 0.6,
                           .freq = MidiToHz(s.key + 12 + ChordTone(chord, s.arp[i])),
                           .wave = s.arpWave,
                           .amp = second ? 0.075f : 0.06f,
                           .attack = 0.003f,
                           .release = 0.05f,
                           .decay = 6.0f,
                           .pan = i % 2 ? 0.45f : -0.45f,
                           .cutoff = 3000});
            }
        }
        // Pads hold the chord for the bar, spread across the stereo field.
        const char tones[] = {'0', '1', '2', '3'};
        for (int k = 0; k < (chord.seventh ? 4 : 3); ++k) {
            b.AddNote({.start = t0,
                       .length = barLen - 0.05,
                       .freq = MidiToHz(s.key + ChordTone(chord, tones[k])),
                       .wave = s.padWave,
                       .amp = 0.05f,
                       .attack = 0.25f,
                       .release = 0.3f,
                       .pan = (k - 1.5f) * 0.4f,
                       .cutoff = 1400,
                       .vibrato = 0.05f});
        }
    }
    Lead(b, s, barLen, step);
    b.AddEcho(beat * s.echo, 0.35f, 0.22f);
    b.Normalise(-17.0f);
    return b;
}

const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};

// Sunny and bouncy: C major pop, four on the floor.
const Song kSunny{128,
                  24,
                  72,
                  kMajor,
                  {{0, 4, 0}, {7, 4, 0}, {9, 3, 0}, {5, 4, 0}},
                  "x...x...x...x...",
                  "....x.......x...",
                  "..x...x...x...x.",
                  "0.o.0.o.0.o.0.o.",
                  "0120o2100120o210",
                  Wave::Saw,
                  Wave::Triangle,
                  Wave::Pulse25,
                  Wave::Square,
                  900,
                  0.0,
                  45,
                  false,
                  0.75,
                  101};
// Night drive: A minor synthwave, half-time beat, wide echoes.
const Song kNeon{108,
                 16,
                 69,
                 kMinor,
                 {{0, 3, 0}, {8, 4, 0}, {3, 4, 0}, {10, 4, 0}},
                 "x.......x.......",
                 "....x.......x...",
                 "xxxxxxxxxxxxxxxx",
                 "0.0.0.0.0.0.0.0.",
                 "0.1.2.o.2.1.0.1.",
                 Wave::Saw,
                 Wave::Saw,
                 Wave::Square,
                 Wave::Saw,
                 700,
                 0.0,
                 25,
                 false,
                 0.75,
                 202};
// Turbo: E minor at full tilt, galloping bass and sixteenth-note lead.
const Song kTurbo{150,
                  24,
                  64,
                  kMinor,
                  {{0, 3, 0}, {8, 4, 0}, {10, 4, 0}, {7, 4, 0}},
                  "x...x...x.x.x...",
                  "....x.......x..x",
                  "x.x.x.x.x.x.x.x.",
                  "0.00.00.0.00.00.",
                  "0o2o1o2o0o2o1o2o",
                  Wave::Square,
                  Wave::Saw,
                  Wave::Pulse25,
                  Wave::Square,
                  1200,
                  0.0,
                  40,
                  true,
                  0.5,
                  303};
// Funky cruise: D dorian shuffle with seventh chords.
const Song kFunk{96,
                 16,
                 62,
                 kDorian,
                 {{0, 3, 10},
                  {5, 4, 10},
                  {0, 3, 10},
                  {5, 4, 10},
                  {2, 3, 10},
                  {7, 4, 10},
                  {0, 3, 10},
                  {5, 4, 10}},
                 "x.....x...x.....",
                 "....x.......x...",
                 "x.xxx.xxx.xxx.xo",
                 "0..0.o..0.0.o.2.",
                 "..3..1..3..2..1.",
                 Wave::Saw,
                 Wave::Triangle,
                 Wave::Pulse25,
                 Wave::Triangle,
                 650,
                 0.22,
                 50,
                 false,
                 0.5,
                 404};

}  // namespace

std::vector<ClipDef> MusicClips() {
    return {
        {"Music/music1", true, [] { return Render(kSunny); }},
        {"Music/music2", true, [] { return Render(kNeon); }},
        {"Music/music3", true, [] { return Render(kTurbo); }},
        {"Music/music4", true, [] { return Render(kFunk); }},
    };
}

}  // namespace soundgen
