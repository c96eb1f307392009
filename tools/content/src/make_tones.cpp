// Synthesises the tonal sounds as 44.1 kHz stereo WAV files: the turn chime,
// the win and lose jingles and the background music, which is rendered on a
// circular buffer so that its end flows into its start without a click.
//   make-tones OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Stereo mix that the voices add into, so overlapping notes sum. Samples may exceed 1 here,
// because writeWav scales the finished mix.
struct Buffer {
    std::vector<float> left, right;
    bool circular = false;

    explicit Buffer(double seconds, bool loop = false)
        : left(size_t(seconds * kRate)), right(size_t(seconds * kRate)), circular(loop) {}

    void add(size_t i, float l, float r) {
        // Past the end, a one-shot sound drops the sample, while a loop wraps it: in a 60 s loop
        // of 2646000 frames, index 2646010 lands on frame 10.
        if (i >= left.size()) {
            if (!circular) {
                return;
            }
            i %= left.size();
        }
        left[i] += l;
        right[i] += r;
    }
};

double noteHz(int midi) {
    // Equal temperament around note 69 at 440 Hz: 12 steps up double the frequency, so note 81
    // gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A soft bell: a few inharmonic partials with exponential decay.
void bell(Buffer& b, double start, int midi, double length, double gain, double pan = 0) {
    const double f = noteHz(midi);
    // Each row holds a frequency ratio, a level and a decay rate.
    const double partials[4][3] = {
        {1, 1, 1.0}, {2.0, 0.35, 1.6}, {3.01, 0.12, 2.4}, {4.2, 0.06, 3.5}};
    size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // Ramps up over the first 4 ms, about 176 samples, to soften the onset.
        double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const auto& p : partials) {
            // Dividing by the length fits the decay to the note: the fundamental ends at exp(-3),
            // about 0.05 of its level, whatever the length. Higher partials have larger rates and
            // die sooner, so the tone gets purer as it rings.
            v += p[1] * std::exp(-t * p[2] * 3.0 / length) * std::sin(2 * M_PI * f * p[0] * t);
        }
        v *= attack * gain;
        // The two side gains add up to 1: pan 0.3 gives 0.35 on the left and 0.65 on the right.
        b.add(s0 + i, float(v * (1 - pan) * 0.5), float(v * (1 + pan) * 0.5));
    }
}

// A warm pad voice: detuned sines with a slow swell and release.
void pad(Buffer& b, double start, int midi, double length, double gain, double pan) {
    const double f = noteHz(midi);
    // The extra 1.5 s holds the release, so a pad sounds longer than its length says.
    size_t s0 = size_t(start * kRate), n = size_t((length + 1.5) * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // With the music's length of 3.45 s, the level rises for 0.8 s, holds until 3.45 s, then
        // decays to about 0.01 by 4.95 s.
        double env = t < 0.8 ? t / 0.8 : t < length ? 1.0 : std::exp(-(t - length) * 3.0);
        // The second sine is 0.3 percent sharp and beats slowly against the first: at 220 Hz it
        // runs at 220.66 Hz, about two beats in three seconds.
        double v = std::sin(2 * M_PI * f * t) + 0.5 * std::sin(2 * M_PI * f * 1.003 * t + 1.0) +
                   0.25 * std::sin(2 * M_PI * f * 2.0 * t) * (0.6 + 0.4 * std::sin(t * 1.3));
        // 1.75 is the sum of the sines' peak levels, 1 + 0.5 + 0.25, and keeps the voice within
        // its gain.
        v *= env * gain / 1.75;
        b.add(s0 + i, float(v * (1 - pan) * 0.5), float(v * (1 + pan) * 0.5));
    }
}

// A plucked string (Karplus-Strong with a fixed seed for the excitation).
void pluck(Buffer& b, double start, int midi, double length, double gain, double pan,
           uint32_t seed) {
    const double f = noteHz(midi);
    // The ring holds one period in whole samples: 440 Hz gives 100.
    size_t period = size_t(kRate / f);
    std::vector<double> ring(period);
    for (double& x : ring) {
        seed = seed * 1664525u + 1013904223u;
        // Maps the upper 24 bits to the range from -1 up to but not including 1. The low bits of
        // such a generator repeat in short cycles, so they are dropped.
        x = ((seed >> 8) / double(1 << 24)) * 2 - 1;
    }
    // A softened excitation gives a mellow, nylon-like tone.
    for (int pass = 0; pass < 3; ++pass) {
        // Each result needs the unsmoothed neighbours, hence a second vector. The indices wrap, so
        // the ring has no seam where its end meets its start.
        std::vector<double> smooth(period);
        for (size_t k = 0; k < period; ++k) {
            smooth[k] =
                (ring[(k + period - 1) % period] + 2 * ring[k] + ring[(k + 1) % period]) / 4;
        }
        ring.swap(smooth);
    }
    size_t s0 = size_t(start * kRate), n = size_t(length * kRate);
    double previous = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t k = i % period;
        double x = ring[k];
        // Averaging with the preceding sample damps high frequencies more than low ones, so the
        // string darkens as it rings. The factor 0.996 makes even the lowest parts fade, to about
        // 0.67 after 100 rounds.
        ring[k] = 0.996 * 0.5 * (x + previous);
        previous = x;
        // Fades the last 2000 samples, about 45 ms, so a string that still rings does not stop
        // with a click. Adding to i rather than subtracting from n avoids unsigned wrap-around for
        // short notes.
        double fade = i + 2000 > n ? double(n - i) / 2000 : 1.0;
        double v = x * gain * fade;
        b.add(s0 + i, float(v * (1 - pan) * 0.5), float(v * (1 + pan) * 0.5));
    }
}

bool writeWav(const Buffer& b, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    // The tiny starting value keeps the division below defined for a silent buffer.
    float peak = 1e-6f;
    for (size_t i = 0; i < b.left.size(); ++i) {
        peak = std::max({peak, std::fabs(b.left[i]), std::fabs(b.right[i])});
    }
    // Each file is scaled by its own peak, so gains in the recipes set the balance within a sound,
    // not between files. The loudest sample becomes about 29163, which fits 16 bits.
    const float scale = 0.89f / peak;  // -1 dBFS; the mixing script sets final levels
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // A frame is two 16-bit samples, 4 bytes; the 60 s music takes 10584000 bytes.
    uint32_t frames = uint32_t(b.left.size()), bytes = frames * 4;
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes, then the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    // Format 1 is uncompressed PCM; the fields after it are channels, frame rate, bytes per
    // second, bytes per frame and bits per sample.
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        u16(uint16_t(int16_t(std::lround(b.left[i] * scale * 32767))));
        u16(uint16_t(int16_t(std::lround(b.right[i] * scale * 32767))));
    }
    return std::fclose(f) == 0;
}

Buffer turnChime() {
    Buffer b(0.9);
    bell(b, 0.0, 88, 0.7, 0.7, -0.1);   // E6
    bell(b, 0.11, 93, 0.75, 0.8, 0.1);  // A6
    return b;
}

Buffer winJingle() {
    Buffer b(1.8);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // The rising notes move from left to right, with pans -0.3, -0.1, 0.1 and 0.3.
        bell(b, i * 0.11, notes[i], 1.2, 0.6, -0.3 + 0.2 * i);
    }
    for (int n : {72, 76, 79, 84}) {
        pluck(b, 0.46, n, 1.3, 0.35, 0, 11 + n);
    }
    bell(b, 0.46, 91, 1.3, 0.4, 0);
    return b;
}

Buffer loseJingle() {
    Buffer b(1.9);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        pad(b, i * 0.28, notes[i], 0.2, 0.5, 0);
    }
    pad(b, 0.84, 64, 0.6, 0.55, 0);
    for (int i = 0; i < 3; ++i) {
        // Each string doubles its pad an octave lower; the closing 52 under 64 does the same.
        pluck(b, i * 0.28, notes[i] - 12, 0.5, 0.4, 0, 7 + i);
    }
    pluck(b, 0.84, 52, 1.0, 0.45, 0, 21);
    return b;
}

// About a minute of calm music: four bars of I - vi - IV - V in C, four times,
// a pad under a slow plucked arpeggio, rendered on a circular buffer.
Buffer backgroundMusic() {
    const double bar = 3.75;  // 64 bpm, 4 beats
    const int chords[4][4] = {
        {48, 55, 64, 71}, {45, 52, 60, 67}, {41, 48, 57, 64}, {43, 50, 59, 65}};
    const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    // 16 bars of 3.75 s make exactly 60 s. The last chord starts at 56.25 s and its pads run to
    // 61.2 s, so their final 1.2 s wrap onto the opening.
    Buffer b(bar * 16, true);
    uint32_t seed = 5;
    for (int cycle = 0; cycle < 4; ++cycle) {
        for (int c = 0; c < 4; ++c) {
            double t = (cycle * 4 + c) * bar;
            for (int v = 0; v < 4; ++v) {
                pad(b, t, chords[c][v], bar - 0.3, 0.16, -0.4 + v * 0.27);
            }
            pad(b, t, chords[c][0] - 12, bar - 0.3, 0.22, 0);
            for (int k = 0; k < 8; ++k) {
                int note = chords[c][arpeggio[k]] + 12;
                double pan = (k % 2) ? 0.3 : -0.3;
                // Notes start every 0.47 s but last 1.6 s, so they overlap. The growing seed gives
                // each pluck its own excitation, yet the same one on each run.
                pluck(b, t + k * bar / 8, note, 1.6, cycle == 0 && c == 0 ? 0.2 : 0.24, pan,
                      seed++);
            }
            // The bell melody joins in the second and fourth cycles, entering halfway through each
            // bar.
            if (cycle % 2 == 1) {
                const int melody[4] = {76, 72, 69, 71};
                bell(b, t + bar * 0.5, melody[c] + 12, 2.2, 0.12, 0.2);
            }
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-tones OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string out = argv[1];
    // Stops at the first file that fails and leaves those already written. The folder must exist,
    // since fopen does not create one.
    bool ok = writeWav(turnChime(), out + "/toi_luot.wav") &&
              writeWav(winJingle(), out + "/win.wav") &&
              writeWav(loseJingle(), out + "/thua.wav") &&
              writeWav(backgroundMusic(), out + "/background.wav");
    if (!ok) {
        std::cerr << "make-tones: cannot write into " << out << "\n";
    }
    return ok ? 0 : 1;
}
