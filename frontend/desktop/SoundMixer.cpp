/*
 * Mixes effects, music and engine hum into 16-bit output, block by block. The game thread hands
 * over plays through a ring queue and music targets through atomics; render takes them up at the
 * start of a block and moves its gains towards them in small steps, which avoids clicks. Music
 * alternates between two slots, one fading in while the other fades out, and an effect occupies a
 * voice until its clip ends. The clips and scores must be prepared before rendering, and open,
 * which resets state belonging to both threads, must not overlap with render.
 */
#include "frontend/desktop/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

// A piece missing from the list falls back to index 0; mixMusic sorts out None before calling
// this.
std::size_t pieceIndex(MusicPiece piece) {
    const auto* at = std::find(kAllPieces.begin(), kAllPieces.end(), piece);
    return static_cast<std::size_t>(at == kAllPieces.end() ? 0 : at - kAllPieces.begin());
}

}  // namespace

void SoundMixer::prepare() {
    for (std::size_t i = 0; i < clips::kAll.size(); ++i) {
        const std::vector<std::int16_t> pcm = synthesizeClip(clips::kAll[i]);
        clips_[i].resize(pcm.size());
        // Dividing by 32768 maps the lowest sample to exactly -1 and the highest to just under 1.
        std::transform(pcm.begin(), pcm.end(), clips_[i].begin(), [](std::int16_t s) { return s / 32768.0f; });
    }
    for (std::size_t i = 0; i < kAllPieces.size(); ++i) scores_[i] = compose(styleOf(kAllPieces[i]));
    prepared_ = true;
}

void SoundMixer::open(int rate) {
    if (!prepared_) prepare();
    // The floor keeps the rate positive for the divisions by it here and in the fades.
    rate_ = std::max(rate, 8000);
    // A device running at twice the synth rate gives 0.5, so each clip sample spans two output
    // frames and the pitch stays the same.
    clipStep_ = static_cast<double>(kSynthRate) / rate_;
    for (MusicRenderer& slot : slots_) slot.prepare(rate_);
    limiter_.setRate(rate_);
    for (Voice& voice : voices_) voice.clip = -1;
    slotGain_ = {};
    musicGain_ = 0.0f;
    duck_ = 1.0f;
    duckFrames_ = 0;
    outGain_ = audible_.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
    // Moving the tail up to the head drops plays queued before the device opened, so they do not
    // all sound at once.
    queueTail_.store(queueHead_.load(std::memory_order_acquire), std::memory_order_release);
}

const Score& SoundMixer::score(MusicPiece piece) const { return scores_[pieceIndex(piece)]; }

bool SoundMixer::play(std::string_view clip, float gain) {
    const auto* at = std::find(clips::kAll.begin(), clips::kAll.end(), clip);
    if (at == clips::kAll.end()) return false;
    const std::uint32_t head = queueHead_.load(std::memory_order_relaxed);
    // Both counters run on without being reset, and their unsigned difference stays right when
    // they wrap. With head 70 and tail 6 the difference is 64 and the queue is full; with tail 7
    // the request goes into slot 70 % 64 = 6.
    if (head - queueTail_.load(std::memory_order_acquire) >= kQueueSize) return false;
    queue_[head % kQueueSize] = {static_cast<std::uint8_t>(at - clips::kAll.begin()), std::clamp(gain, 0.0f, 1.0f)};
    // Published after the slot is filled: the release pairs with the acquire in takeRequests, so
    // the audio thread sees a complete request.
    queueHead_.store(head + 1, std::memory_order_release);
    return true;
}

void SoundMixer::setMusic(MusicPiece piece, float gain, std::uint32_t take) {
    piece_.store(piece, std::memory_order_relaxed);
    musicTarget_.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
    musicTake_.store(take, std::memory_order_release);  // a new take is never seen with the piece before it
}

MusicPiece SoundMixer::playingPiece() const {
    const Score* score = slots_[static_cast<std::size_t>(current_)].score();
    return score == nullptr ? MusicPiece::None : score->style->piece;
}

std::int64_t SoundMixer::musicPosition(MusicPiece piece) const {
    for (const int s : {current_, 1 - current_}) {
        const MusicRenderer& slot = slots_[static_cast<std::size_t>(s)];
        if (slot.score() != nullptr && slot.score()->style->piece == piece) return slot.position();
    }
    return -1;
}

int SoundMixer::effectsPlaying() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip >= 0; }));
}

// Moves by at most one step and lands exactly on the target, which is why mixMusic can compare
// gains with 0 directly.
float SoundMixer::ramp(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

void SoundMixer::takeRequests() {
    const std::uint32_t head = queueHead_.load(std::memory_order_acquire);
    std::uint32_t tail = queueTail_.load(std::memory_order_relaxed);
    for (; tail != head; ++tail) start(queue_[tail % kQueueSize]);
    queueTail_.store(tail, std::memory_order_release);
}

void SoundMixer::start(const Request& request) {
    const std::vector<float>& clip = clips_[request.clip];
    // mixEffects interpolates between two neighbouring samples, so a shorter clip cannot be
    // played.
    if (clip.size() < 2 || request.gain <= 0.0f) return;
    // A free voice, else the oldest sound makes way for the new one.
    Voice* voice = &voices_.front();
    for (Voice& candidate : voices_) {
        if (candidate.clip < 0) {
            voice = &candidate;
            break;
        }
        // Age is judged by how far a voice has read into its clip.
        if (candidate.position > voice->position) voice = &candidate;
    }
    *voice = {request.clip, 0.0, request.gain};
    if (ducksMusic(clips::kAll[request.clip])) {
        // Converts the clip's length to device frames: 1000 samples at a step of 0.5 last 2000
        // frames. The maximum keeps a short sound from cutting a longer duck.
        duckFrames_ = std::max(duckFrames_, static_cast<std::int64_t>(static_cast<double>(clip.size()) / clipStep_));
    }
}

void SoundMixer::mixMusic(float* mix, int frames) {
    // The take is read before the piece, the reverse of the order in setMusic; swapping these
    // reads could pair a new take with the old piece.
    const std::uint32_t take = musicTake_.load(std::memory_order_acquire);
    const MusicPiece piece = piece_.load(std::memory_order_relaxed);
    const Score* wanted = piece == MusicPiece::None ? nullptr : &scores_[pieceIndex(piece)];
    const bool anew = take != takePlaying_ && wanted != nullptr;
    // Noted even when no piece is wanted, so a take that changes during silence does not count as
    // new later.
    takePlaying_ = take;
    if (slots_[static_cast<std::size_t>(current_)].score() != wanted || anew) {
        // The new piece, or the new take of the same one, starts from its top in the other slot
        // and the two crossfade; going back to the piece still fading out, in the same take,
        // picks it up where it is.
        const int other = 1 - current_;
        if (anew || slots_[static_cast<std::size_t>(other)].score() != wanted || wanted == nullptr) {
            slots_[static_cast<std::size_t>(other)].start(wanted);
            slotGain_[static_cast<std::size_t>(other)] = 0.0f;
        }
        current_ = other;
    }
    const float target = musicTarget_.load(std::memory_order_relaxed);
    if (musicGain_ == 0.0f && target == 0.0f) return;  // paused: every piece holds where it is
    const auto rate = static_cast<float>(rate_);
    const float fadeStep = 1.0f / (kFadeSeconds * rate);
    // The times are for a full swing from 0 to 1. Ducking covers only 1 to 0.3, so it takes about
    // 0.056 seconds down and 0.56 back up.
    const float duckDown = 1.0f / (0.08f * rate);
    const float duckUp = 1.0f / (0.8f * rate);
    // Counts on a copy, because mixBlock takes the block off duckFrames_ itself, even when the
    // paused return above skips this loop.
    std::int64_t ducking = duckFrames_;
    for (int f = 0; f < frames; ++f, --ducking) {
        musicGain_ = ramp(musicGain_, target, fadeStep);
        duck_ = ramp(duck_, ducking > 0 ? kDuckedMusic : 1.0f, ducking > 0 ? duckDown : duckUp);
        busGain_[static_cast<std::size_t>(f)] = musicGain_ * duck_;
    }
    const float crossStep = 1.0f / (kCrossfadeSeconds * rate);
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        MusicRenderer& slot = slots_[s];
        const float slotTarget = static_cast<int>(s) == current_ ? 1.0f : 0.0f;
        // A slot that has faded out is not rendered, so its position stands still until it is
        // wanted again.
        if (slot.score() == nullptr || (slotGain_[s] == 0.0f && slotTarget == 0.0f)) continue;
        std::fill_n(scratch_.begin(), 2 * frames, 0.0f);
        slot.render(scratch_.data(), frames);
        float slotGain = slotGain_[s];
        for (int f = 0; f < frames; ++f) {
            slotGain = ramp(slotGain, slotTarget, crossStep);
            const float gain = slotGain * busGain_[static_cast<std::size_t>(f)];
            mix[2 * f] += gain * scratch_[static_cast<std::size_t>(2 * f)];
            mix[2 * f + 1] += gain * scratch_[static_cast<std::size_t>(2 * f + 1)];
        }
        slotGain_[s] = slotGain;
    }
}

void SoundMixer::mixEffects(float* mix, int frames) {
    for (Voice& voice : voices_) {
        if (voice.clip < 0) continue;
        const std::vector<float>& clip = clips_[static_cast<std::size_t>(voice.clip)];
        // Stopping at the last sample keeps clip[i + 1] inside the clip. At position 10.25 the
        // result is three quarters of sample 10 and one quarter of sample 11.
        const double last = static_cast<double>(clip.size() - 1);
        const float gain = voice.gain * kEffectsLevel;
        for (int f = 0; f < frames; ++f) {
            if (voice.position >= last) {
                voice.clip = -1;
                break;
            }
            const auto i = static_cast<std::size_t>(voice.position);
            const auto t = static_cast<float>(voice.position - static_cast<double>(i));
            const float sample = gain * (clip[i] + (clip[i + 1] - clip[i]) * t);
            mix[2 * f] += sample;
            mix[2 * f + 1] += sample;
            voice.position += clipStep_;
        }
    }
}

void SoundMixer::mixBlock(float* mix, int frames) {
    // Requests come first so that a finish or fail sound starts ducking the music in the same
    // block.
    takeRequests();
    std::fill_n(mix, 2 * frames, 0.0f);
    mixMusic(mix, frames);
    duckFrames_ = std::max<std::int64_t>(0, duckFrames_ - frames);
    hum_.render(humBuffer_.data(), frames, rate_);
    for (int f = 0; f < frames; ++f) {
        const float hum = kHumLevel * humBuffer_[static_cast<std::size_t>(f)];
        mix[2 * f] += hum;
        mix[2 * f + 1] += hum;
    }
    mixEffects(mix, frames);
    // This fade acts on the whole sum, and before the limiter, so the limiter works on the level
    // that is really sent out.
    const float outTarget = audible_.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
    const float outStep = 1.0f / (kFadeSeconds * static_cast<float>(rate_));
    for (int f = 0; f < frames; ++f) {
        outGain_ = ramp(outGain_, outTarget, outStep);
        mix[2 * f] *= outGain_;
        mix[2 * f + 1] *= outGain_;
    }
    limiter_.process(mix, frames);
}

void SoundMixer::render(std::int16_t* out, int frames, int channels) {
    channels = std::max(channels, 1);
    while (frames > 0) {
        // The work buffers hold kBlock frames, so a request for 600 is mixed as 256, 256 and 88.
        const int n = std::min(frames, kBlock);
        mixBlock(mix_.data(), n);
        for (int f = 0; f < n; ++f) {
            const float left = mix_[static_cast<std::size_t>(2 * f)];
            const float right = mix_[static_cast<std::size_t>(2 * f + 1)];
            auto pcm = [](float s) {
                // Clamping comes before the conversion, as a value beyond full scale would not fit
                // in 16 bits.
                return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            };
            std::int16_t* frame = out + static_cast<std::ptrdiff_t>(f) * channels;
            if (channels == 1) {
                // Averaging rather than adding keeps two full-scale channels within range.
                frame[0] = pcm(0.5f * (left + right));
                continue;
            }
            frame[0] = pcm(left);
            frame[1] = pcm(right);
            for (int c = 2; c < channels; ++c) frame[c] = 0;  // centre, rear and bass stay quiet
        }
        out += static_cast<std::ptrdiff_t>(n) * channels;
        frames -= n;
    }
}

}  // namespace frontend
