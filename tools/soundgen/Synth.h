#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A tiny additive synthesiser: notes, drums and noise mixed into a buffer. A looping buffer wraps
// everything that sounds past its end back to the start, so music loops have no seam.
namespace soundgen {

// Deterministic noise and choices: every run writes the same bytes.
class Rng {
public:
    explicit Rng(uint32_t seed) : _state(seed ? seed : 1u) {}
    uint32_t Next();
    float Uniform();  // 0..1
    float Signed() { return Uniform() * 2.0f - 1.0f; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t _state;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

struct Note {
    double start = 0;     // seconds
    double length = 0.2;  // seconds, before the release
    double freq = 440;    // Hz at the start
    double freqEnd = 0;   // Hz at the end of the note (0 = no slide)
    Wave wave = Wave::Sine;
    float amp = 0.3f;
    float attack = 0.005f;
    float release = 0.08f;
    float decay = 0.0f;    // exponential decay rate per second during the note (0 = sustain)
    float pan = 0.0f;      // -1 left .. 1 right
    float cutoff = 0.0f;   // one-pole low-pass in Hz (0 = open)
    float vibrato = 0.0f;  // depth in semitones at 5.5 Hz
};

class Buffer {
public:
    Buffer(int rate, int channels, double seconds, bool loop);

    int Rate() const { return _rate; }
    int Channels() const { return _channels; }
    size_t Frames() const { return _frames; }
    double Seconds() const { return static_cast<double>(_frames) / _rate; }

    void AddNote(const Note& n);
    // Filtered noise: `bright` 0..1 sets a one-pole band (dark rumble .. hiss).
    void AddNoise(double start, double length, float amp, float decay, float bright, float pan,
                  Rng& rng, float attack = 0.001f);
    void AddKick(double start, float amp);
    void AddSnare(double start, float amp, Rng& rng);
    void AddHat(double start, float amp, bool open, Rng& rng);
    void AddClap(double start, float amp, Rng& rng);
    // A feedback echo (wrapped on a loop), e.g. a dotted-eighth delay.
    void AddEcho(double delay, float feedback, float mix);
    // Scale to an RMS level in dBFS without letting the peak pass `peak`.
    void Normalise(float rmsDb, float peak = 0.89f);
    // Ramp the last `seconds` to silence so a clip cut short never ends in a click.
    void FadeOut(double seconds);

    bool SaveWav(const std::string& file) const;
    // Ogg Vorbis at a quality of 0..1: what the game streams its music from. The stream's last
    // granule position holds the exact length, so a decoder ends on the last frame and a loop
    // restarts without a gap.
    bool SaveOgg(const std::string& file, float quality) const;

private:
    void _Add(long long frame, float left, float right);

    int _rate;
    int _channels;
    size_t _frames;
    bool _loop;
    std::vector<float> _data;  // interleaved
};

double MidiToHz(double midi);

}  // namespace soundgen
