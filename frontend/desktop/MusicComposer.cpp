// Turns a piece's style into its score: chords from the form, then bass, pad, arpeggio, drums
// and a melody over them. The melody of a theme is made once and varied each time the theme
// comes back, so a piece does not repeat itself before its end.
#include <algorithm>
#include <cmath>
#include <random>

#include "frontend/desktop/MusicScore.h"

namespace frontend {
namespace {

constexpr int kSlotsPerBar = 8;  // the melody and the bass move on eighths
constexpr int kMotifSlots = 2 * kSlotsPerBar;
constexpr int kStepsPerBar = 16;    // drums on sixteenths
constexpr int kHighestDegree = 13;  // the melody's top: two octaves less a step above the tonic

// A melody note of a motif: its slot and its scale degree, counted from the tonic.
struct MotifNote {
    int slot = 0;
    int degree = 0;
    int slots = 1;
};

class Composer {
public:
    explicit Composer(const PieceStyle& style) : style_(style) {}

    Score run() {
        Score score;
        score.style = &style_;
        float bar = 0.0f;
        for (std::size_t i = 0; i < style_.form.size(); ++i) {
            const Section& section = style_.form[i];
            const int occurrence = occurrences_[static_cast<unsigned char>(section.theme)]++;
            const bool lastOfPiece = i + 1 == style_.form.size();
            writeSection(section, occurrence, bar, lastOfPiece, score.notes);
            bar += static_cast<float>(section.bars);
        }
        score.beats = bar * kBeatsPerBar;
        std::stable_sort(score.notes.begin(), score.notes.end(),
                         [](const Note& a, const Note& b) { return a.beat < b.beat; });
        return score;
    }

private:
    float midiOf(int degree) const {
        const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        const int step = degree - octave * 7;
        return static_cast<float>(style_.root + 12 * octave + style_.scale[static_cast<std::size_t>(step)]);
    }

    float swung(float beat) const {
        const float fraction = beat - std::floor(beat);
        return std::abs(fraction - 0.5f) < 1e-3f ? beat + style_.swing * 0.5f : beat;
    }

    void add(std::vector<Note>& notes, float beat, float length, float midi, float velocity, Part part) {
        std::uniform_real_distribution<float> human(-0.08f, 0.08f);
        notes.push_back({swung(beat), length, midi, std::clamp(velocity + human(random_), 0.1f, 1.0f), part});
    }

    static bool chordTone(int degree, int chord) {
        const int step = ((degree - chord) % 7 + 7) % 7;
        return step == 0 || step == 2 || step == 4;
    }

    static int nearestChordTone(int degree, int chord) {
        for (int distance = 0; distance < 4; ++distance) {
            if (chordTone(degree - distance, chord)) return degree - distance;
            if (chordTone(degree + distance, chord)) return degree + distance;
        }
        return degree;
    }

    // Two bars of melody for a theme: a random walk over the scale, denser on the beats.
    std::vector<MotifNote> motif(char theme) {
        std::mt19937 random(style_.seed * 7919u + static_cast<unsigned char>(theme));
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        constexpr int kSteps[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
        std::uniform_int_distribution<int> step(0, static_cast<int>(std::size(kSteps)) - 1);
        std::vector<MotifNote> notes;
        int degree = 4 + static_cast<int>(random() % 3u);
        for (int slot = 0; slot < kMotifSlots; ++slot) {
            const bool strong = slot % 4 == 0;
            const float density = strong ? std::min(1.0f, style_.melodyDensity + 0.3f) : style_.melodyDensity * 0.8f;
            if (slot != 0 && chance(random) > density) continue;
            degree = std::clamp(degree + kSteps[step(random)], 0, 11);
            notes.push_back({slot, degree, 1});
        }
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const int next = i + 1 < notes.size() ? notes[i + 1].slot : kMotifSlots;
            notes[i].slots = std::min(next - notes[i].slot, 4);
        }
        return notes;
    }

    // A theme coming back: some notes move, a few drop out, more with every return.
    std::vector<MotifNote> varied(std::vector<MotifNote> notes, char theme, int occurrence, int phrase) {
        if (occurrence == 0 && phrase == 0) return notes;
        std::mt19937 random(style_.seed * 104729u + static_cast<unsigned>(theme) * 31u +
                            static_cast<unsigned>(occurrence) * 7u + static_cast<unsigned>(phrase));
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        const float change = std::min(0.6f, 0.15f * static_cast<float>(occurrence + phrase));
        std::vector<MotifNote> out;
        for (MotifNote note : notes) {
            if (chance(random) < change) note.degree += chance(random) < 0.5f ? -1 : (chance(random) < 0.5f ? 1 : 2);
            if (note.slot != 0 && chance(random) < change * 0.3f) continue;
            out.push_back(note);
        }
        return out;
    }

    void writeMelody(const Section& section, int occurrence, float startBar, bool lastOfPiece,
                     std::vector<Note>& notes) {
        if (motifs_[static_cast<unsigned char>(section.theme)].empty()) {
            motifs_[static_cast<unsigned char>(section.theme)] = motif(section.theme);
        }
        const std::vector<MotifNote>& base = motifs_[static_cast<unsigned char>(section.theme)];
        const int phrases = section.bars / 2;
        // A sparse section plays the melody an octave down and only every other phrase.
        const int lift = section.energy == 2 && occurrence > 0 ? 7 : 0;
        for (int phrase = 0; phrase < phrases; ++phrase) {
            if (section.energy == 0 && phrase % 2 == 1) continue;
            // Phrases climb a step, then come back: a question and its answer.
            const int sequence = (phrase == 1 || phrase == 2) ? (phrase == 1 ? 2 : -1) : 0;
            const std::vector<MotifNote> line = varied(base, section.theme, occurrence, phrase);
            const bool cadence = phrase == phrases - 1;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const MotifNote& note = line[i];
                const float beat =
                    (startBar + static_cast<float>(phrase * 2)) * kBeatsPerBar + static_cast<float>(note.slot) * 0.5f;
                const int bar = phrase * 2 + note.slot / kSlotsPerBar;
                const int chord = section.chords[static_cast<std::size_t>(bar % 4)];
                int degree = note.degree + sequence + lift;
                if (degree > kHighestDegree) degree -= 7;  // a lifted line stays singable
                if (note.slot % 4 == 0) degree = nearestChordTone(degree, chord);
                float length = static_cast<float>(note.slots) * 0.5f * 0.9f;
                if (cadence && i + 1 == line.size()) {
                    // The phrase comes home to the tonic (or, at the piece's end, leads back in).
                    degree = nearestChordTone(degree, lastOfPiece ? 4 : 0);
                    length = std::max(length, 1.5f);
                }
                add(notes, beat, length, midiOf(degree), note.slot % 4 == 0 ? 0.85f : 0.7f, Part::Lead);
            }
        }
    }

    void writeBar(const Section& section, int barInSection, float bar, bool fill, std::vector<Note>& notes) {
        const int chord = section.chords[static_cast<std::size_t>(barInSection % 4)];
        const float start = bar * kBeatsPerBar;
        // Pad: the chord held through the bar, with its seventh when the band plays full.
        const float padVelocity = section.energy == 0 ? 0.9f : 0.7f;
        for (int tone : {0, 2, 4}) add(notes, start, 4.0f, midiOf(chord + tone), padVelocity, Part::Pad);
        if (section.energy == 2) add(notes, start, 4.0f, midiOf(chord + 6), padVelocity * 0.6f, Part::Pad);
        // Bass.
        if (section.energy == 0) {
            add(notes, start, 3.8f, midiOf(chord), 0.8f, Part::Bass);
        } else {
            for (int slot = 0; slot < kSlotsPerBar && slot < static_cast<int>(style_.bassRhythm.size()); ++slot) {
                const char c = style_.bassRhythm[static_cast<std::size_t>(slot)];
                if (c == '.') continue;
                int length = 1;
                while (slot + length < kSlotsPerBar && slot + length < static_cast<int>(style_.bassRhythm.size()) &&
                       style_.bassRhythm[static_cast<std::size_t>(slot + length)] == '.') {
                    ++length;
                }
                const int degree = c == 'f' ? chord + 4 : (c == 'o' ? chord + 7 : chord);
                add(notes, start + static_cast<float>(slot) * 0.5f, static_cast<float>(length) * 0.5f * 0.85f,
                    midiOf(degree), slot == 0 ? 0.95f : 0.75f, Part::Bass);
            }
        }
        // Arpeggio, only when the band plays full: up the chord and back.
        if (section.energy == 2) {
            const float step = style_.bpm < 110.0f ? 0.5f : 0.25f;
            constexpr int kShape[] = {0, 2, 4, 7, 9, 7, 4, 2};
            int n = 0;
            for (float beat = 0.0f; beat < 4.0f - 1e-3f; beat += step, ++n) {
                add(notes, start + beat, step * 0.8f, midiOf(chord + kShape[n % 8]), n % 4 == 0 ? 0.8f : 0.55f,
                    Part::Arp);
            }
        }
        // Drums, with a roll into the next section on its last bar.
        const DrumPattern& drums = style_.drums[static_cast<std::size_t>(std::clamp(section.energy, 0, 2))];
        auto strike = [&](std::string_view pattern, Part part) {
            for (int s = 0; s < kStepsPerBar && s < static_cast<int>(pattern.size()); ++s) {
                const char c = pattern[static_cast<std::size_t>(s)];
                if (c == '.') continue;
                if (fill && part == Part::Snare && s >= 12) continue;  // the roll takes over
                add(notes, start + static_cast<float>(s) * 0.25f, 0.2f, 0.0f, c == 'x' ? 0.9f : 0.55f, part);
            }
        };
        strike(drums.kick, Part::Kick);
        strike(drums.snare, Part::Snare);
        strike(drums.hat, Part::Hat);
        if (fill && section.energy > 0) {
            for (int s = 12; s < kStepsPerBar; ++s) {
                add(notes, start + static_cast<float>(s) * 0.25f, 0.2f, 0.0f, 0.5f + 0.12f * static_cast<float>(s - 12),
                    Part::Snare);
            }
        }
    }

    void writeSection(const Section& section, int occurrence, float startBar, bool lastOfPiece,
                      std::vector<Note>& notes) {
        for (int b = 0; b < section.bars; ++b) {
            writeBar(section, b, startBar + static_cast<float>(b), b == section.bars - 1, notes);
        }
        writeMelody(section, occurrence, startBar, lastOfPiece, notes);
    }

    const PieceStyle& style_;
    std::mt19937 random_{style_.seed};
    std::array<int, 256> occurrences_{};
    std::array<std::vector<MotifNote>, 256> motifs_{};
};

}  // namespace

Score compose(const PieceStyle& style) { return Composer(style).run(); }

}  // namespace frontend
