/*
 * Builds each sound effect from arithmetic alone: pitched tones and filtered noise are added into
 * a float buffer, which is then scaled to 16 bit samples. synthesizeClip picks a recipe by its id;
 * the recipe makes a Track of fixed length, layers its voices at their start times and hands back
 * the result of toPcm. A voice adds to what is already there, so voices may overlap freely.
 * Nothing is kept between calls, and the noise starts from a fixed seed, so a clip comes out the
 * same each time.
 */
#include "frontend/desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace frontend {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A float buffer we layer voices into, then scale to 16 bit.
class Track {
public:
    // The length is cut to whole samples: 0.05 s gives 2205. Voices do not lengthen the buffer.
    explicit Track(float seconds) : samples_(static_cast<std::size_t>(seconds * kSynthRate), 0.0f) {}

    // A tone with a few harmonics, an attack and an exponential decay.
    void tone(float start, float length, float hz, float level, float decay, std::initializer_list<float> harmonics,
              float glide = 0.0f) {
        // The phase is summed sample by sample because the pitch may glide. Putting the changing
        // frequency straight into sin(2 pi f t) would bend the pitch twice as fast as `glide`
        // says, in Hz per second.
        float phase = 0.0f;
        forEach(start, length, [&](float t, float& out) {
            phase += kTwoPi * (hz + glide * t) / kSynthRate;
            float wave = 0.0f;
            float n = 1.0f;
            // Entry k of the list is the strength of k times the base pitch, counted from 1. {1,
            // 0, 0.25} is the base plus its third harmonic at a quarter; a 0 keeps the place of a
            // harmonic left out.
            for (float h : harmonics) {
                wave += h * std::sin(phase * n);
                n += 1.0f;
            }
            out += level * envelope(t, length, decay) * wave;
        });
    }

    // Noise through a one-pole low-pass filter; `brightness` 0..1 sets the cut-off.
    void noise(float start, float length, float level, float decay, float brightness, float swell = 0.0f) {
        // Each call restarts the same random sequence, so two noise layers in one clip differ by
        // their filter, start and envelope, not by their source.
        std::minstd_rand random(1234u);
        std::uniform_real_distribution<float> white(-1.0f, 1.0f);
        float low = 0.0f;
        forEach(start, length, [&](float t, float& out) {
            // At brightness 1 the noise passes unfiltered; smaller values follow it more slowly,
            // which makes it duller and also quieter.
            low += brightness * (white(random) - low);
            // The swell is a linear fade-in in seconds on top of the envelope; 0 skips it and so
            // avoids a division by zero.
            const float rise = swell > 0.0f ? std::min(1.0f, t / swell) : 1.0f;
            out += level * rise * envelope(t, length, decay) * low;
        });
    }

    std::vector<std::int16_t> toPcm() const {
        float peak = 0.0f;
        for (float s : samples_) peak = std::max(peak, std::abs(s));
        // Levels given to the voices therefore count only relative to each other within a clip.
        // The loudest sample lands at 0.8 * 32767, about 26214, which leaves headroom; an
        // all-silent track gets scale 0 instead of a division by zero.
        const float scale = peak > 0.0f ? 0.8f / peak : 0.0f;  // every clip at the same loudness
        std::vector<std::int16_t> pcm(samples_.size());
        std::transform(samples_.begin(), samples_.end(), pcm.begin(),
                       [&](float s) { return static_cast<std::int16_t>(std::lround(s * scale * 32767.0f)); });
        return pcm;
    }

private:
    // Ramps up over 4 ms and down to 0 over the last 10 ms, so a voice neither starts nor ends
    // with a jump that would be heard as a tick. In a voice shorter than 14 ms the ramps overlap:
    // at 4 ms into the click's 12 ms noise the release is already at 0.8.
    static float envelope(float t, float length, float decay) {
        constexpr float kAttack = 0.004f;
        constexpr float kRelease = 0.01f;
        const float attack = std::min(1.0f, t / kAttack);
        const float release = std::clamp((length - t) / kRelease, 0.0f, 1.0f);
        return attack * release * std::exp(-decay * t);
    }

    template <class F>
    void forEach(float start, float length, F&& voice) {
        // `start` and `length` must not be negative, since they are converted to unsigned counts.
        const auto first = static_cast<std::size_t>(start * kSynthRate);
        const auto count = static_cast<std::size_t>(length * kSynthRate);
        // A voice reaching past the end of the track is cut there, without its release ramp, so
        // recipes keep start + length within the track.
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            // The voice gets the time since its own start, not since the start of the track.
            voice(static_cast<float>(i) / kSynthRate, samples_[first + i]);
        }
    }

    // The running sum of the voices; it may go beyond 1 until toPcm scales it.
    std::vector<float> samples_;
};

std::vector<std::int16_t> click() {
    Track track(0.05f);
    track.tone(0.0f, 0.05f, 1800.0f, 0.6f, 90.0f, {1.0f, 0.3f});
    track.noise(0.0f, 0.012f, 0.4f, 200.0f, 0.9f);
    return track.toPcm();
}

std::vector<std::int16_t> checkpoint() {  // a bright two-note bell
    Track track(0.75f);
    track.tone(0.0f, 0.4f, 1318.5f, 0.5f, 7.0f, {1.0f, 0.0f, 0.25f, 0.0f, 0.1f});
    // Starts while the first note still rings, and 0.12 + 0.63 ends exactly with the track.
    track.tone(0.12f, 0.63f, 1760.0f, 0.6f, 5.0f, {1.0f, 0.0f, 0.25f, 0.0f, 0.1f});
    return track.toPcm();
}

std::vector<std::int16_t> coin() {
    Track track(0.3f);
    track.tone(0.0f, 0.07f, 987.8f, 0.5f, 4.0f, {1.0f, 0.0f, 0.33f, 0.0f, 0.2f});
    track.tone(0.07f, 0.23f, 1318.5f, 0.5f, 9.0f, {1.0f, 0.0f, 0.33f, 0.0f, 0.2f});
    return track.toPcm();
}

std::vector<std::int16_t> hit() {  // a dull knock that drops in pitch
    Track track(0.4f);
    // The glide takes the pitch from 110 Hz to 110 - 120 * 0.4 = 62 Hz.
    track.tone(0.0f, 0.4f, 110.0f, 0.9f, 11.0f, {1.0f, 0.5f, 0.2f}, -120.0f);
    track.noise(0.0f, 0.15f, 0.6f, 30.0f, 0.35f);
    return track.toPcm();
}

std::vector<std::int16_t> splash() {  // water thrown up and falling back
    Track track(0.8f);
    track.noise(0.0f, 0.8f, 0.8f, 5.0f, 0.25f, 0.05f);
    track.noise(0.05f, 0.6f, 0.3f, 8.0f, 0.7f, 0.02f);
    return track.toPcm();
}

std::vector<std::int16_t> complete() {  // rising arpeggio, the last note held
    Track track(1.7f);
    constexpr std::array kNotes{523.3f, 659.3f, 784.0f, 1046.5f};
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const bool last = i + 1 == kNotes.size();
        // The notes start at 0, 0.14, 0.28 and 0.42 s, each before the previous one has ended.
        track.tone(0.14f * static_cast<float>(i), last ? 1.2f : 0.3f, kNotes[i], 0.5f, last ? 2.0f : 6.0f,
                   {1.0f, 0.5f, 0.3f, 0.15f});
    }
    track.tone(0.42f, 1.2f, 784.0f, 0.25f, 2.0f, {1.0f, 0.4f});  // the chord under the last note
    return track.toPcm();
}

std::vector<std::int16_t> fail() {  // three falling notes, the last one sagging
    Track track(1.3f);
    track.tone(0.0f, 0.28f, 392.0f, 0.5f, 3.0f, {1.0f, 0.6f, 0.4f, 0.2f});
    track.tone(0.28f, 0.28f, 329.6f, 0.5f, 3.0f, {1.0f, 0.6f, 0.4f, 0.2f});
    // Sags from 261.6 Hz to about 232 Hz over its 0.74 s.
    track.tone(0.56f, 0.74f, 261.6f, 0.5f, 2.5f, {1.0f, 0.6f, 0.4f, 0.2f}, -40.0f);
    return track.toPcm();
}

std::vector<std::int16_t> purchase() {  // coins poured out, then a bright chime
    Track track(1.0f);
    for (int i = 0; i < 5; ++i) {
        // Five tones from 1975.5 down to 1495.5 Hz, each overlapping the next by half its length.
        track.tone(0.06f * static_cast<float>(i), 0.12f, 1975.5f - 120.0f * static_cast<float>(i), 0.3f, 14.0f,
                   {1.0f, 0.0f, 0.3f});
    }
    track.tone(0.32f, 0.68f, 1568.0f, 0.45f, 4.0f, {1.0f, 0.0f, 0.4f, 0.0f, 0.15f});
    track.tone(0.32f, 0.68f, 2093.0f, 0.25f, 4.0f, {1.0f, 0.0f, 0.3f});
    return track.toPcm();
}

std::vector<std::int16_t> warning() {  // two quick high beeps: the lane's edge is close
    Track track(0.36f);
    track.tone(0.0f, 0.14f, 1480.0f, 0.45f, 3.0f, {1.0f, 0.0f, 0.3f, 0.0f, 0.15f});
    track.tone(0.2f, 0.14f, 1480.0f, 0.45f, 3.0f, {1.0f, 0.0f, 0.3f, 0.0f, 0.15f});
    return track.toPcm();
}

}  // namespace

// Ids are compared by their text and must match exactly. An id added to clips::kAll needs a branch
// here too, or its clip comes out empty.
std::vector<std::int16_t> synthesizeClip(std::string_view clip) {
    if (clip == clips::kClick) return click();
    if (clip == clips::kCheckpoint) return checkpoint();
    if (clip == clips::kCoin) return coin();
    if (clip == clips::kHit) return hit();
    if (clip == clips::kSplash) return splash();
    if (clip == clips::kComplete) return complete();
    if (clip == clips::kFail) return fail();
    if (clip == clips::kPurchase) return purchase();
    if (clip == clips::kWarning) return warning();
    return {};
}

}  // namespace frontend
