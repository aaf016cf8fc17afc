/*
 * Synthesises a score frame by frame: render starts the notes that are due, sums what voiceSample
 * gives for each active voice, and feeds an echo whose output joins the mix. prepare has to come
 * before render, which adds nothing while the echo buffers are empty. position_ and nextNote_
 * advance through the beat-sorted notes and return to zero together at the loop's end. Nothing
 * here locks, so prepare and start must not overlap render.
 */
#include "frontend/desktop/MusicRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kTableSize = 2048;

// One cycle of a sine, read with linear interpolation: the voices need many per sample.
struct SineTable {
    // The extra last entry closes the cycle, so interpolating from index 2047 can read 2048.
    std::array<float, kTableSize + 1> values{};
    SineTable() {
        for (int i = 0; i <= kTableSize; ++i) {
            values[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kTableSize);
        }
    }
};

float sine(float cycles) {
    static const SineTable table;
    const float at = (cycles - std::floor(cycles)) * kTableSize;
    const auto i = static_cast<std::size_t>(at);
    const float t = at - static_cast<float>(i);
    return table.values[i] + (table.values[i + 1] - table.values[i]) * t;
}

// MIDI note 69 is 440 Hz and 12 semitones double it: 81 gives 880, 57 gives 220.
float hzOf(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// The level falls by about 95% over `seconds`.
float fallCoefficient(float seconds, int rate) {
    // After seconds * rate multiplications the level is exp(-3), about 0.05. The lower bound of
    // one frame avoids dividing by zero when `seconds` is 0.
    return std::exp(-3.0f / std::max(1.0f, seconds * static_cast<float>(rate)));
}

}  // namespace

void MusicRenderer::prepare(int rate) {
    rate_ = std::max(rate, 8000);
    const auto frames = static_cast<std::size_t>(kLongestEchoSeconds * static_cast<float>(rate_)) + 1;
    echoLeft_.assign(frames, 0.0f);
    echoRight_.assign(frames, 0.0f);
    sine(0.0f);  // the table is built here rather than on the audio thread
    // Beat, loop and echo lengths in frames all depend on rate_, so the current score restarts
    // from its top.
    start(score_);
}

void MusicRenderer::start(const Score* score) {
    score_ = score;
    position_ = 0;
    nextNote_ = 0;
    for (Voice& voice : voices_) voice.active = false;
    std::fill(echoLeft_.begin(), echoLeft_.end(), 0.0f);
    std::fill(echoRight_.begin(), echoRight_.end(), 0.0f);
    echoLowLeft_ = echoLowRight_ = 0.0f;
    echoAt_ = 0;
    if (score_ == nullptr) return;
    framesPerBeat_ = static_cast<float>(rate_) * 60.0f / score_->style->bpm;
    // At 44100 Hz and 100 bpm a beat is 26460 frames. At least one frame keeps the loop length
    // positive for an empty score.
    loopFrames_ = std::max<std::int64_t>(1, frameOf(score_->beats));
    const float echoSeconds = score_->style->echo.beats * 60.0f / score_->style->bpm;
    // Half a beat at 100 bpm is 0.3 s, about 13230 frames; a delay longer than the buffer is cut
    // to the buffer's size.
    echoFrames_ = std::clamp<std::size_t>(static_cast<std::size_t>(echoSeconds * static_cast<float>(rate_)), 1,
                                          std::max<std::size_t>(echoLeft_.size(), 1));
}

std::int64_t MusicRenderer::frameOf(float beat) const {
    // Counted from the top of the piece rather than from the previous note, so rounding errors do
    // not add up.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(beat) * static_cast<double>(framesPerBeat_)));
}

int MusicRenderer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

float MusicRenderer::noise() {
    // A xorshift step: a state of zero would stay zero, so the seed must be nonzero. The result is
    // scaled to -1..1.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void MusicRenderer::trigger(const Note& note) {
    const Instrument& instrument = score_->style->instruments[static_cast<std::size_t>(note.part)];
    // A free voice, else the quietest: a voice already fading out is the least missed.
    Voice* voice = &voices_.front();
    for (Voice& candidate : voices_) {
        if (!candidate.active) {
            voice = &candidate;
            break;
        }
        if (candidate.env < voice->env) voice = &candidate;
    }
    const auto rate = static_cast<float>(rate_);
    Voice v;
    v.active = true;
    v.instrument = &instrument;
    v.wave = instrument.wave;
    v.step = hzOf(note.midi + 12.0f * static_cast<float>(instrument.octave)) / rate;
    v.attackStep = 1.0f / std::max(1.0f, instrument.attack * rate);
    v.decayCoef = fallCoefficient(instrument.decay, rate_);
    v.releaseCoef = fallCoefficient(instrument.release, rate_);
    v.sustain = instrument.sustain;
    const float level = instrument.level * note.velocity;
    // Equal-power panning: the squares of both gains add up to level squared. Centre gives each
    // side about 0.707 of the level, pan -1 puts it all on the left.
    v.gainLeft = level * std::sqrt(0.5f * (1.0f - instrument.pan));
    v.gainRight = level * std::sqrt(0.5f * (1.0f + instrument.pan));
    v.send = level * instrument.echoSend;
    // Brightness 0 opens the filter to 250 Hz, 0.5 to about 2380 Hz; the cutoff is capped at 0.45
    // of the rate, below half the sample rate.
    const float cutoff = 250.0f * std::exp2(instrument.brightness * 6.5f);
    v.filterCoef = 1.0f - std::exp(-kTwoPi * std::min(cutoff, rate * 0.45f) / rate);
    v.heldFrames = static_cast<std::int64_t>(note.length * framesPerBeat_);
    *voice = v;
}

float MusicRenderer::voiceSample(Voice& v) {
    const float dt = 1.0f / static_cast<float>(rate_);
    // Envelope: attack, decay toward the sustain while held, then the release.
    if (v.attacking) {
        // The attack is tested first, so a note released early still climbs to 1 before it fades.
        v.env += v.attackStep;
        if (v.env >= 1.0f) {
            v.env = 1.0f;
            v.attacking = false;
        }
    } else if (!v.released) {
        // With sustain 0.6 the level goes from 1 to about 0.62 in the decay time.
        v.env = v.sustain + (v.env - v.sustain) * v.decayCoef;
    } else {
        v.env *= v.releaseCoef;
    }
    if (!v.released && --v.heldFrames <= 0) v.released = true;
    // A slow attack may begin below the threshold, so a voice still attacking is not ended here.
    if (v.released && !v.attacking && v.env < 1e-4f) {
        v.active = false;
        return 0.0f;
    }
    float step = v.step;
    if (v.instrument->vibrato > 0.0f) {
        v.vibratoPhase += 5.0f * dt;
        // 0.0578 is about one semitone as a frequency ratio; the wobble fades in over the first
        // third of a second.
        step *= 1.0f + 0.0578f * v.instrument->vibrato * sine(v.vibratoPhase) * std::min(1.0f, v.age * 3.0f);
    }
    float wave = 0.0f;
    switch (v.wave) {
        case Wave::Sine:
            wave = sine(v.phase);
            break;
        case Wave::Triangle:
            wave = 1.0f - 4.0f * std::abs(v.phase - 0.5f);
            break;
        case Wave::Hollow:
            wave = 0.8f * (sine(v.phase) + sine(3.0f * v.phase) / 3.0f + sine(5.0f * v.phase) / 5.0f);
            break;
        case Wave::Bright:
            wave = 0.6f * (sine(v.phase) + sine(2.0f * v.phase) / 2.0f + sine(3.0f * v.phase) / 3.0f +
                           sine(4.0f * v.phase) / 4.0f + sine(5.0f * v.phase) / 5.0f);
            break;
        case Wave::Bell:
            // 2.76 is no whole multiple of the pitch, so this partial keeps its own phase; taken
            // from v.phase it would jump at every wrap.
            v.partial += step * 2.76f;
            v.partial -= std::floor(v.partial);
            wave = sine(v.phase) + 0.45f * std::exp(-8.0f * v.age) * sine(v.partial);
            break;
        case Wave::Kick:
            // Falls from 155 Hz toward 45 Hz whatever the note's pitch, replacing the step set in
            // trigger.
            step = (45.0f + 110.0f * std::exp(-35.0f * v.age)) * dt;
            wave = sine(v.phase);
            break;
        case Wave::Snare: {
            const float n = noise();
            v.noiseLow += 0.35f * (n - v.noiseLow);
            wave = 0.75f * v.noiseLow + 0.5f * std::exp(-30.0f * v.age) * sine(v.phase);
            step = 190.0f * dt;
            break;
        }
        case Wave::Hat: {
            const float n = noise();
            v.noiseLow += 0.3f * (n - v.noiseLow);
            // Noise minus its low-passed self leaves the highs.
            wave = n - v.noiseLow;
            break;
        }
    }
    v.phase += step;
    v.phase -= std::floor(v.phase);
    v.age += dt;
    // A one-pole low-pass; the envelope is applied after it, so fading does not disturb the
    // filter's state.
    v.low += v.filterCoef * (wave - v.low);
    return v.low * v.env;
}

void MusicRenderer::render(float* out, int frames) {
    if (score_ == nullptr || echoLeft_.empty()) return;
    const Echo& echo = score_->style->echo;
    const std::vector<Note>& notes = score_->notes;
    const float level = kOutputLevel * score_->style->level;
    // Notes that share a beat all start on the same frame, before the voices are mixed, so each
    // sounds from its own frame.
    for (int f = 0; f < frames; ++f) {
        while (nextNote_ < notes.size() && frameOf(notes[nextNote_].beat) <= position_) trigger(notes[nextNote_++]);
        float left = 0.0f;
        float right = 0.0f;
        float send = 0.0f;
        for (Voice& voice : voices_) {
            if (!voice.active) continue;
            const float s = voiceSample(voice);
            left += s * voice.gainLeft;
            right += s * voice.gainRight;
            send += s * voice.send;
        }
        // Ping-pong echo: each repeat crosses to the other side and loses some of its highs.
        const float heardLeft = echoLeft_[echoAt_];
        const float heardRight = echoRight_[echoAt_];
        echoLowLeft_ += (1.0f - echo.damping) * (heardLeft - echoLowLeft_);
        echoLowRight_ += (1.0f - echo.damping) * (heardRight - echoLowRight_);
        // The slot just read is overwritten, to be heard again echoFrames_ later. Only the left
        // side takes the send, so repeats go left, right, left; with feedback 0.3 they start from
        // 1, 0.3 and 0.09 before damping.
        echoLeft_[echoAt_] = send + echoLowRight_ * echo.feedback;
        echoRight_[echoAt_] = echoLowLeft_ * echo.feedback;
        if (++echoAt_ >= echoFrames_) echoAt_ = 0;
        out[2 * f] += level * (left + echo.wet * heardLeft);
        out[2 * f + 1] += level * (right + echo.wet * heardRight);
        // Voices and echo are left alone here, which lets their tails ring into the next pass.
        if (++position_ >= loopFrames_) {
            position_ = 0;
            nextNote_ = 0;
        }
    }
}

}  // namespace frontend
