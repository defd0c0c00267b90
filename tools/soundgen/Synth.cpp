/*
 * Sounds are built by summing voices into one float buffer, then shaping the finished mix and
 * writing it as WAV or Ogg Vorbis. Notes and noise run an oscillator or random source through
 * one-pole filters and an envelope, then go through _Add, which handles looping and channel count;
 * drums are recipes of those two. Echo, levelling and fading rework whatever is already in the
 * buffer, so they belong after the mixing. Noise draws from the caller's generator, so the order
 * of calls decides the exact samples.
 */
#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// PolyBLEP smooths the jumps of square and saw waves so they do not alias.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Osc(Wave w, double phase, double dt) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - Blep(phase, dt);
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            v += Blep(phase, dt);
            // The falling edge sits half a cycle on, so the phase is shifted to bring that edge to
            // 0. The 25% pulse falls at 0.25 and therefore shifts by 0.75.
            v -= Blep(std::fmod(phase + 0.5, 1.0), dt);
            return v * 0.7;
        }
        case Wave::Pulse25: {
            double v = phase < 0.25 ? 1.0 : -1.0;
            v += Blep(phase, dt);
            v -= Blep(std::fmod(phase + 0.75, 1.0), dt);
            return v * 0.6;
        }
    }
    return 0.0;
}

// Equal-power panning: the squares of the gains always add up to 2. Centre gives 1 and 1, so an
// unpanned voice keeps its amplitude, and full right gives 0 and about 1.414.
void PanGains(float pan, float& left, float& right) {
    double a = (pan + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(a) * std::numbers::sqrt2);
    right = static_cast<float>(std::sin(a) * std::numbers::sqrt2);
}

}  // namespace

// A xorshift step. Zero would map to itself for ever, which is why the constructor replaces a zero
// seed with 1.
uint32_t Rng::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

// The top 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
float Rng::Uniform() { return (Next() >> 8) / 16777216.0f; }

// Note 69 is 440 Hz and 12 semitones double the frequency, so 81 gives 880 Hz.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// The sample count uses _frames, so _frames must stay declared before _data. Half a second of
// stereo at 22050 Hz makes 11025 frames and 22050 floats.
Buffer::Buffer(int rate, int channels, double seconds, bool loop)
    : _rate(rate),
      _channels(channels),
      _frames(static_cast<size_t>(std::llround(seconds * rate))),
      _loop(loop),
      _data(_frames * channels, 0.0f) {}

// Mixes one frame in. With 100 frames, a loop sends frame 105 to 5 and frame -3 to 97, while a
// one-shot buffer drops both. Mono takes the average of the two sides.
void Buffer::_Add(long long frame, float left, float right) {
    long long n = static_cast<long long>(_frames);
    if (_loop) {
        frame %= n;
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    size_t i = static_cast<size_t>(frame) * _channels;
    if (_channels == 1) {
        _data[i] += (left + right) * 0.5f;
    } else {
        _data[i] += left;
        _data[i + 1] += right;
    }
}

// Renders sample by sample: oscillator, low-pass, envelope, pan. The release is added after the
// length, so a note sounds for length + release seconds.
void Buffer::AddNote(const Note& n) {
    long long first = std::llround(n.start * _rate);
    long long count = std::llround((n.length + n.release) * _rate);
    float gl, gr;
    PanGains(n.pan, gl, gr);
    double phase = 0.0;
    double lp = 0.0;
    // One-pole smoothing factor for the cutoff. With no cutoff it is 1, which makes lp equal the
    // raw oscillator value.
    double lpCoef = n.cutoff > 0 ? 1.0 - std::exp(-kTwoPi * n.cutoff / _rate) : 1.0;
    for (long long k = 0; k < count; ++k) {
        double t = static_cast<double>(k) / _rate;
        double progress = std::min(t / std::max(n.length, 1e-6), 1.0);
        // The slide is geometric, so it moves evenly in pitch: 150 to 42 Hz passes about 79 Hz
        // halfway. Progress stops at 1, which holds the end frequency through the release.
        double freq = n.freqEnd > 0 ? n.freq * std::pow(n.freqEnd / n.freq, progress) : n.freq;
        if (n.vibrato > 0) freq *= std::pow(2.0, n.vibrato * std::sin(kTwoPi * 5.5 * t) / 12.0);
        double dt = freq / _rate;
        double v = Osc(n.wave, phase, dt);
        // Phase is accumulated rather than computed from t, so slides and vibrato bend the pitch
        // without a jump in the wave. Taking off the floor keeps it in the 0..1 range Osc expects.
        phase += dt;
        phase -= std::floor(phase);
        lp += (v - lp) * lpCoef;
        double env = std::min(1.0, t / std::max(n.attack, 1e-4f));
        if (n.decay > 0) env *= std::exp(-n.decay * t);
        // The release multiplies the level reached so far by a line from 1 to 0, while the
        // exponential decay keeps running underneath.
        if (t > n.length) env *= std::max(0.0, 1.0 - (t - n.length) / std::max(n.release, 1e-4f));
        float s = static_cast<float>(lp * env * n.amp);
        _Add(first + k, s * gl, s * gr);
    }
}

// Takes one random value per frame, even for frames _Add drops, so changing the length shifts the
// noise of later calls that share the generator.
void Buffer::AddNoise(double start, double length, float amp, float decay, float bright, float pan,
                      Rng& rng, float attack) {
    long long first = std::llround(start * _rate);
    long long count = std::llround(length * _rate);
    float gl, gr;
    PanGains(pan, gl, gr);
    // A band between two one-pole filters: brighter noise moves both corners up.
    double hiCut = 200.0 + bright * 9000.0, loCut = 40.0 + bright * bright * 3000.0;
    double a = 1.0 - std::exp(-kTwoPi * hiCut / _rate), b = 1.0 - std::exp(-kTwoPi * loCut / _rate);
    double low = 0.0, lower = 0.0;
    for (long long k = 0; k < count; ++k) {
        double t = static_cast<double>(k) / _rate;
        low += (rng.Signed() - low) * a;
        lower += (low - lower) * b;
        // Subtracting the lower filter leaves the band. The gain rises from 1.5 at bright 1 to 3.5
        // at bright 0 to lift the dark settings.
        double band = (low - lower) * (1.5 + (1.0 - bright) * 2.0);
        double env = std::min(1.0, t / attack) * std::exp(-decay * t);
        // The last 10 ms ramp down to avoid a click where the burst is cut.
        double tail = std::min(1.0, (length - t) / 0.01);
        float s = static_cast<float>(band * env * tail * amp);
        _Add(first + k, s * gl, s * gr);
    }
}

// A sine dropping from 150 to 42 Hz makes the body, and a quiet 15 ms triangle sweep on top makes
// the click of the beater.
void Buffer::AddKick(double start, float amp) {
    AddNote({.start = start,
             .length = 0.28,
             .freq = 150,
             .freqEnd = 42,
             .wave = Wave::Sine,
             .amp = amp,
             .attack = 0.001f,
             .release = 0.05f,
             .decay = 9.0f});
    AddNote({.start = start,
             .length = 0.015,
             .freq = 1200,
             .freqEnd = 300,
             .wave = Wave::Triangle,
             .amp = amp * 0.25f,
             .attack = 0.0005f,
             .release = 0.01f,
             .decay = 60.0f});
}

// The short falling tone is the drum's body; the longer, bright noise burst is its rattle.
void Buffer::AddSnare(double start, float amp, Rng& rng) {
    AddNote({.start = start,
             .length = 0.12,
             .freq = 210,
             .freqEnd = 160,
             .wave = Wave::Triangle,
             .amp = amp * 0.5f,
             .attack = 0.001f,
             .release = 0.04f,
             .decay = 20.0f});
    AddNoise(start, 0.22, amp, 16.0f, 0.75f, 0.05f, rng);
}

// Open and closed hats share the brightest noise band and differ in length and decay rate.
void Buffer::AddHat(double start, float amp, bool open, Rng& rng) {
    AddNoise(start, open ? 0.25 : 0.06, amp, open ? 14.0f : 60.0f, 1.0f, 0.25f, rng);
}

// Three 20 ms bursts start 11 ms apart and so overlap, then a longer tail follows at 33 ms.
void Buffer::AddClap(double start, float amp, Rng& rng) {
    for (int i = 0; i < 3; ++i) AddNoise(start + i * 0.011, 0.02, amp * 0.7f, 80.0f, 0.7f, 0, rng);
    AddNoise(start + 0.033, 0.2, amp, 18.0f, 0.7f, 0, rng);
}

void Buffer::AddEcho(double delay, float feedback, float mix) {
    long long d = std::llround(delay * _rate);
    long long n = static_cast<long long>(_frames);
    // Taps read this untouched copy, so echoes written earlier in the pass are not echoed again;
    // the falling gain stands in for the feedback.
    std::vector<float> dry = _data;
    float gain = mix;
    // Stops after eight taps or once a tap is too faint. Mix 0.3 with feedback 0.4 gives 0.3,
    // 0.12, 0.048 and so on, six taps in all.
    for (int tap = 1; tap <= 8 && gain > 0.002f; ++tap, gain *= feedback) {
        for (long long f = 0; f < n; ++f) {
            long long src = f - tap * d;
            if (_loop) {
                src %= n;
                if (src < 0) src += n;
            } else if (src < 0) {
                continue;
            }
            for (int ch = 0; ch < _channels; ++ch) {
                // Taps alternate sides for a wide, soft echo.
                int from = _channels == 2 ? (ch + tap) % 2 : ch;
                _data[f * _channels + ch] += dry[src * _channels + from] * gain;
            }
        }
    }
}

// The gain comes from the RMS over all channels: a target of -20 dB is 0.1, so an RMS of 0.05 is
// doubled. Silence returns early, as it would divide by zero.
void Buffer::Normalise(float rmsDb, float peak) {
    double sum = 0.0;
    for (float s : _data) sum += static_cast<double>(s) * s;
    if (_data.empty() || sum <= 0.0) return;
    double rms = std::sqrt(sum / _data.size());
    float gain = static_cast<float>(std::pow(10.0, rmsDb / 20.0) / rms);
    // A soft knee above `knee` rounds off the few loud transients instead of turning the whole
    // clip down, so every clip reaches the same loudness without clipping.
    const float knee = peak * 0.7f, room = peak - knee;
    for (float& s : _data) {
        float v = s * gain, a = std::fabs(v);
        // The curve leaves the knee at slope 1 and levels off at `peak`. With peak 0.89 the knee
        // is 0.623, and a sample of 1.0 becomes about 0.86.
        if (a > knee) a = knee + room * std::tanh((a - knee) / room);
        s = std::copysign(a, v);
    }
}

// Counts back from the end: the last frame gets gain 0 and the frame n - 1 before it (n - 1) / n.
// A fade longer than the clip covers the whole clip.
void Buffer::FadeOut(double seconds) {
    size_t n = std::min(_frames, static_cast<size_t>(seconds * _rate));
    for (size_t k = 0; k < n; ++k) {
        float g = static_cast<float>(k) / n;
        for (int ch = 0; ch < _channels; ++ch) _data[(_frames - 1 - k) * _channels + ch] *= g;
    }
}

bool Buffer::SaveWav(const std::string& file) const {
    std::vector<int16_t> pcm(_data.size());
    for (size_t i = 0; i < _data.size(); ++i) {
        // Clamping comes first because a sample beyond full scale would not fit in 16 bits.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(_data[i], -1.0f, 1.0f) * 32767.0f));
    }
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    static_assert(std::endian::native == std::endian::little, "WAV fields are little-endian");
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(_channels));
    u32(static_cast<uint32_t>(_rate));
    u32(static_cast<uint32_t>(_rate * _channels * 2));
    u16(static_cast<uint16_t>(_channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    return std::fclose(f) == 0;
}

bool Buffer::SaveOgg(const std::string& file, float quality) const {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    bool ok = vorbis_encode_init_vbr(&info, _channels, _rate, quality) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    // Pageout hands over pages once they are full, while flush also forces out a part-filled one.
    // After a failed write the pages are still drained but no longer written, so encoding runs to
    // its normal end.
    auto writePages = [&](bool flush) {
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) !=
               0) {
            ok = ok && std::fwrite(page.header, 1, page.header_len, f) ==
                           static_cast<size_t>(page.header_len);
            ok = ok &&
                 std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
        }
    };
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream,
                        0x536b6964);  // a fixed serial number: every run writes the same bytes
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        writePages(true);  // the audio starts on a page of its own

        constexpr size_t kChunk = 4096;
        // 10000 frames go in as 4096, 4096, 1808 and then 0. That final empty pass lets the
        // encoder release its remaining blocks before the loop ends.
        for (size_t at = 0;; at += kChunk) {
            const size_t n = at < _frames ? std::min(kChunk, _frames - at) : 0;
            if (n > 0) {
                float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
                for (size_t i = 0; i < n; ++i)
                    for (int c = 0; c < _channels; ++c) in[c][i] = _data[(at + i) * _channels + c];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 frames marks the end
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                    ogg_stream_packetin(&stream, &packet);
                    writePages(false);
                }
            }
            if (n == 0) break;
        }
        writePages(true);
        ogg_stream_clear(&stream);
        // The block was set up on dsp and dsp on info, so they are cleared in reverse order.
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(f) == 0 && ok;
}

}  // namespace soundgen
