/*
 * Composes each music piece, renders it offline to interleaved stereo floats, and checks the score
 * and the sound by their properties, not against stored recordings. Each render goes through a
 * helper that makes a new renderer, so no playing position or effect tail passes from one check to
 * the next. The limiter is tested apart from the music: one instance gets a quiet tone, then
 * bursts, then broken samples, so the later steps start from the state the earlier ones left.
 */
#include "frontend/desktop/MusicScore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "frontend/desktop/Limiter.h"
#include "frontend/desktop/MusicRenderer.h"

namespace frontend {
namespace {

constexpr int kRate = 44100;

// Gives seconds * kRate frames, two floats each. The last block is cut to what remains: 20 s is
// 882,000 frames, so with blocks of 512 the last render call gets 336. The renderer gets the score
// by address, so the score must outlive the call.
std::vector<float> renderPiece(const Score& score, double seconds, int block = 512) {
    auto renderer = std::make_unique<MusicRenderer>();
    renderer->prepare(kRate);
    renderer->start(&score);
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2, 0.0f);
    const int frames = static_cast<int>(out.size() / 2);
    for (int at = 0; at < frames; at += block) renderer->render(out.data() + 2 * at, std::min(block, frames - at));
    return out;
}

// What one bar holds: its notes, by place in the bar, pitch and voice.
using BarContent = std::multiset<std::tuple<int, int, int>>;
// Every note must start at or after beat 0 and before score.beats, because its bar number indexes
// the result unchecked.
std::vector<BarContent> bars(const Score& score) {
    std::vector<BarContent> out(static_cast<std::size_t>(std::lround(score.beats / kBeatsPerBar)));
    for (const Note& note : score.notes) {
        const auto bar = static_cast<std::size_t>(note.beat / kBeatsPerBar);
        // Places are counted in 48ths of a beat, so rounding absorbs float error. With four beats
        // to a bar, beat 9.5 falls in bar 2, 1.5 beats in, and gives 72.
        out[bar].insert({static_cast<int>(std::lround((note.beat - static_cast<float>(bar * kBeatsPerBar)) * 48.0f)),
                         static_cast<int>(note.midi), static_cast<int>(note.part)});
    }
    return out;
}

TEST(MusicScore, EveryPieceRunsAMinuteBeforeItRepeatsAndUsesTheWholeBand) {
    for (MusicPiece piece : kAllPieces) {
        const Score score = compose(styleOf(piece));
        SCOPED_TRACE(std::string(score.style->name));
        EXPECT_GE(score.seconds(), 60.0f);
        EXPECT_TRUE(std::is_sorted(score.notes.begin(), score.notes.end(),
                                   [](const Note& a, const Note& b) { return a.beat < b.beat; }));
        std::set<Part> parts;
        for (const Note& note : score.notes) {
            parts.insert(note.part);
            EXPECT_GE(note.beat, 0.0f);
            EXPECT_LT(note.beat, score.beats);
        }
        EXPECT_EQ(parts.size(), static_cast<std::size_t>(kPartCount));
        // No shorter stretch of whole bars repeats through the piece: it is not a loop of a few bars.
        const std::vector<BarContent> content = bars(score);
        // The full length is left out as a period, since every piece matches itself there.
        for (std::size_t period = 1; period < content.size(); ++period) {
            bool same = true;
            // The comparison wraps round the end as the loop does: of 32 bars with period 8, bar
            // 30 is compared with bar 6.
            for (std::size_t bar = 0; bar < content.size() && same; ++bar) {
                same = content[bar] == content[(bar + period) % content.size()];
            }
            EXPECT_FALSE(same) << "repeats every " << period << " bars";
        }
    }
}

TEST(MusicScore, PiecesDifferInTempoKeyInstrumentsAndSound) {
    std::set<float> tempos;
    std::set<std::pair<int, std::array<int, 7>>> keys;
    std::set<Wave> leads;
    float longestEcho = 0.0f;
    MusicPiece echoing = MusicPiece::None;
    std::map<MusicPiece, double> crossings;
    for (MusicPiece piece : kAllPieces) {
        const PieceStyle& style = styleOf(piece);
        EXPECT_EQ(style.piece, piece);
        tempos.insert(style.bpm);
        // Modulo 12 drops the octave, so roots 50 and 62 on the same scale count as one key.
        keys.insert({style.root % 12, style.scale});
        leads.insert(style.instruments[static_cast<std::size_t>(Part::Lead)].wave);
        const float echo = style.echo.feedback * style.echo.wet;
        if (echo > longestEcho) std::tie(longestEcho, echoing) = std::tie(echo, piece);
        // How the sound differs: zero crossings a second, a rough measure of brightness.
        const std::vector<float> pcm = renderPiece(compose(style), 20.0);
        int count = 0;
        // Looks at the left channel only. A plain 440 Hz sine would give about 880 crossings a
        // second; silence gives none.
        for (std::size_t i = 2; i < pcm.size(); i += 2) count += (pcm[i - 2] < 0.0f) != (pcm[i] < 0.0f);
        crossings[piece] = count / 20.0;
    }
    EXPECT_EQ(tempos.size(), kAllPieces.size());
    EXPECT_EQ(keys.size(), kAllPieces.size());
    EXPECT_EQ(leads.size(), kAllPieces.size());
    EXPECT_EQ(echoing, MusicPiece::Cave) << "the cave rings longest";
    for (auto a = crossings.begin(); a != crossings.end(); ++a) {
        for (auto b = std::next(a); b != crossings.end(); ++b) {
            // The gap must exceed 5% of the larger rate: 2000 and 1920 differ by 80, less than
            // 100, and would fail.
            EXPECT_GT(std::abs(a->second - b->second), 0.05 * std::max(a->second, b->second))
                << styleOf(a->first).name << " and " << styleOf(b->first).name << " sound alike";
        }
    }
}

TEST(MusicRenderer, LoopsWithoutASeamAndBlocksMakeNoDifference) {
    for (MusicPiece piece : kAllPieces) {
        const Score score = compose(styleOf(piece));
        SCOPED_TRACE(std::string(score.style->name));
        const double seconds = score.seconds();
        const std::vector<float> pcm = renderPiece(score, seconds + 2.0);
        // Index of the first sample of the second round. Frames are rounded before doubling, so it
        // lands on a left sample: 128 beats at 120 bpm last 64 s, which gives frame 2,822,400 and
        // index 5,644,800.
        const auto seam = static_cast<std::size_t>(std::llround(score.beats * 60.0 / score.style->bpm * kRate)) * 2;
        float peak = 0.0f;
        float largestStep = 0.0f;
        float seamStep = 0.0f;
        for (std::size_t i = 2; i < pcm.size(); ++i) {
            peak = std::max(peak, std::abs(pcm[i]));
            // Two samples back is the same channel one frame earlier.
            const float step = std::abs(pcm[i] - pcm[i - 2]);
            // kRate / 10 samples are 2205 frames, so the seam's window reaches 50 ms to either
            // side. The piece's own largest step is the measure, so a sharp attack elsewhere is no
            // fault.
            if (i < seam - kRate / 10 || i > seam + kRate / 10)
                largestStep = std::max(largestStep, step);
            else
                seamStep = std::max(seamStep, step);
        }
        EXPECT_LE(seamStep, largestStep) << "a click at the loop's seam";
        EXPECT_LT(peak, 0.7f) << "headroom for the effects";
        // The sound goes on over the seam: the last second and the first of the next round are heard.
        double before = 0.0, after = 0.0;
        for (std::size_t i = seam - 2 * kRate; i < seam; ++i) before += pcm[i] * pcm[i];
        for (std::size_t i = seam; i < seam + 2 * kRate; ++i) after += pcm[i] * pcm[i];
        EXPECT_GT(std::sqrt(before / (2 * kRate)), 0.01);
        EXPECT_GT(std::sqrt(after / (2 * kRate)), 0.01);

        // 37 does not divide the length, so the last call gets 25 frames, while the other render
        // is a single call. The exact comparison fails if any sample depends on where a block
        // starts.
        const std::vector<float> oddBlocks = renderPiece(score, 3.0, 37);
        const std::vector<float> oneBlock = renderPiece(score, 3.0, 3 * kRate);
        EXPECT_EQ(oddBlocks, oneBlock);
    }
}

TEST(Limiter, NothingPassesTheCeilingAndQuietSoundPassesUntouched) {
    Limiter limiter;
    limiter.setRate(kRate);
    const auto delay = static_cast<std::size_t>(limiter.lookaheadFrames());
    EXPECT_GT(delay, 1u);
    std::vector<float> quiet(2 * kRate);
    for (std::size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.8f * std::sin(static_cast<float>(i) * 0.01f);
    std::vector<float> out = quiet;
    limiter.process(out.data(), kRate);
    // The output is the input moved back by the lookahead, so that many frames of silence come
    // first.
    for (std::size_t i = 0; i < 2 * delay; ++i) ASSERT_EQ(out[i], 0.0f);
    for (std::size_t i = 2 * delay; i < out.size(); ++i) ASSERT_EQ(out[i], quiet[i - 2 * delay]) << i;

    // Bursts far over the ceiling on a loud tone: held under it, and turned down ahead of a
    // burst rather than at it, so the tone before a burst is already quieter.
    std::vector<float> loud(2 * kRate);
    for (std::size_t i = 0; i < loud.size(); ++i) {
        // i / 2 is the frame, so both channels carry the same value. Bursts of 50 frames start at
        // frames 0, 5000, 10000 and so on.
        loud[i] = ((i / 2) % 5000 < 50 ? 40.0f : 1.5f) * std::sin(static_cast<float>(i / 2) * 0.3f);
    }
    const std::vector<float> in = loud;
    limiter.process(loud.data(), kRate);
    for (float s : loud) ASSERT_LE(std::abs(s), Limiter::kCeiling * 1.0001f);
    EXPECT_LT(limiter.gain(), 1.0f);
    const std::size_t burst = 2 * 10000;  // the third burst's first frame
    float before = 0.0f;
    // Output still lags by the lookahead. With a delay of 200, this reads output frames 10150 to
    // 10199, which are input frames 9950 to 9999, the tone just ahead of the burst. Holding 40
    // down to 1 takes a gain of 0.025, which would leave the 1.5 tone at 0.0375.
    for (std::size_t i = burst + 2 * (delay * 3 / 4); i < burst + 2 * delay; ++i)
        before = std::max(before, std::abs(loud[i]));
    EXPECT_LT(before, 0.2f) << "the frames leaving just before the burst are turned down for it";
    float blast[2] = {std::nanf(""), 1e30f};
    // One call more than the lookahead, so the first broken frame has come out by the end. process
    // writes its output over the input, hence the refill each time.
    for (int i = 0; i <= limiter.lookaheadFrames(); ++i) {
        blast[0] = std::nanf("");
        blast[1] = 1e30f;
        limiter.process(blast, 1);
    }
    EXPECT_EQ(blast[0], 0.0f);
    EXPECT_LE(std::abs(blast[1]), Limiter::kCeiling * 1.0001f);
}

}  // namespace
}  // namespace frontend
