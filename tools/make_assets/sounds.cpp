// The three WAVE sounds: 16-bit mono PCM at 22050 Hz. Each ends with 200 ms of silence, because a
// sound server's null sink drops the last ~120 ms of a sound.
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "assets.h"

namespace {

// Times in seconds become sample indices through Rate, and the header in WriteWave records the
// same rate.
constexpr int Rate = 22050;
// At 22050 Hz the 200 ms tail is 22050 * 200 / 1000 = 4410 zero samples.
constexpr int TailMs = 200;

using Samples = std::vector<double>;

// Mixes `value` into the sample at floor(seconds * Rate) and grows the buffer with silence as
// needed, so overlapping notes add up.
void Add(Samples& s, double seconds, double value) {
    const std::size_t i = static_cast<std::size_t>(seconds * Rate);
    if (i >= s.size()) s.resize(i + 1, 0.0);
    s[i] += value;
}

// A note with a quick attack and an exponential decay, a few soft overtones.
void Note(Samples& s, double start, double length, double frequency, double volume) {
    for (double t = 0; t < length; t += 1.0 / Rate) {
        // The level rises linearly over the first 8 ms, then decays to e^-3.2, about 4%, at the
        // end of `length`, whatever the length.
        const double envelope = std::min(1.0, t / 0.008) * std::exp(-t * 3.2 / length);
        const double w = 2 * M_PI * frequency * t;
        Add(s, start + t,
            volume * envelope * (std::sin(w) + 0.3 * std::sin(2 * w) + 0.12 * std::sin(3 * w)));
    }
}

Samples Move() {
    // A stone set on wood: a short knock of damped low tones and a little noise.
    Samples s;
    // A fixed seed makes the linear congruential noise the same on every run.
    unsigned seed = 12345;
    for (double t = 0; t < 0.09; t += 1.0 / Rate) {
        seed = seed * 1103515245u + 12345u;
        // Fifteen bits of the state, scaled to about -1..1.
        const double noise = ((seed >> 16) & 0x7fff) / 16384.0 - 1.0;
        const double knock =
            std::sin(2 * M_PI * 520 * t) * 0.6 + std::sin(2 * M_PI * 1310 * t) * 0.3;
        // The tones decay as e^-60t and the noise faster as e^-140t, so by 90 ms the tones are
        // under 0.5% of their start.
        Add(s, t, (knock * std::exp(-t * 60) + noise * 0.35 * std::exp(-t * 140)) * 0.8);
    }
    return s;
}

Samples Button() {
    Samples s;
    Note(s, 0, 0.07, 1568, 0.35);
    Note(s, 0.025, 0.06, 2093, 0.25);
    return s;
}

Samples Jingle() {
    Samples s;
    const double notes[][3] = {{0.00, 523.25, 0.18}, {0.14, 659.25, 0.18}, {0.28, 783.99, 0.18},
                               {0.42, 1046.5, 0.22}, {0.62, 783.99, 0.16}, {0.76, 1046.5, 0.5}};
    // Each row holds a start, a frequency and a length, and every note gets 0.25 s more so that it
    // rings into the next one. The two calls after the loop add a softer chord under the final
    // note.
    for (const auto& n : notes) Note(s, n[0], n[2] + 0.25, n[1], 0.22);
    Note(s, 0.76, 0.8, 523.25, 0.12);
    Note(s, 0.76, 0.8, 659.25, 0.10);
    return s;
}

// Little-endian, as RIFF files require.
void Put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void Put32(QByteArray& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

bool WriteWave(const QString& path, Samples s) {
    // The silent tail is appended before the peak is measured, so it never affects the scale.
    s.resize(s.size() + Rate * TailMs / 1000, 0.0);
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // Only sounds that peak above 0.9 are scaled down to a peak of 0.9; quieter ones are never
    // boosted.
    const double scale = peak > 0.9 ? 0.9 / peak : 1.0;
    QByteArray data;
    // The cast wraps negative samples to their two's-complement 16-bit pattern, which is how
    // signed PCM samples are stored.
    for (double v : s) Put16(data, static_cast<std::uint16_t>(std::lround(v * scale * 32767)));
    QByteArray out("RIFF");
    // The RIFF size counts everything after its own field, 36 header bytes plus the data, so the
    // file is 44 + data bytes long.
    Put32(out, 36 + data.size());
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, Rate);
    // Bytes per second, then bytes per sample frame, for 16-bit mono.
    Put32(out, Rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, data.size());
    out += data;
    QFile file(path);
    // An open error and a short write both count as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

// Stops at the first sound that cannot be written.
bool WriteSounds(const QString& root) {
    const QString dir = root + "/assets/sounds/";
    return WriteWave(dir + "move.wav", Move()) && WriteWave(dir + "button.wav", Button()) &&
           WriteWave(dir + "jingle.wav", Jingle());
}
