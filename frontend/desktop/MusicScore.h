#pragma once
// The game's music as notes: the four pieces (main menu and showroom, forest, cave, sea), each a
// style that the composer turns into a score. Pure logic, no SDL. Change a piece here: its
// tempo, key, instruments, echo and form (see docs/frontend-desktop.md, "Music").
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace frontend {

enum class MusicPiece : std::uint8_t { None, Menu, Forest, Cave, Sea };
inline constexpr std::array kAllPieces{MusicPiece::Menu, MusicPiece::Forest, MusicPiece::Cave, MusicPiece::Sea};

// The voices of a band; every piece has one instrument for each.
enum class Part : std::uint8_t { Lead, Pad, Bass, Arp, Kick, Snare, Hat, Count };
inline constexpr int kPartCount = static_cast<int>(Part::Count);

enum class Wave : std::uint8_t {
    Sine,
    Triangle,
    Hollow,  // odd harmonics: a clarinet-like square
    Bright,  // every harmonic: a soft saw
    Bell,    // inharmonic partials: marimba, glass
    Kick,    // a sine falling in pitch
    Snare,   // noise and a tone
    Hat,     // high-passed noise
};

struct Instrument {
    Wave wave = Wave::Sine;
    float attack = 0.005f;  // seconds
    float decay = 0.3f;     // seconds for the level to fall most of the way to `sustain`
    float sustain = 0.6f;   // 0..1 while the note is held
    float release = 0.2f;   // seconds after the note ends
    float level = 0.5f;
    float pan = 0.0f;         // -1 left .. 1 right
    float brightness = 0.5f;  // 0..1: a low-pass filter's opening
    float vibrato = 0.0f;     // semitones of a 5 Hz wobble
    float echoSend = 0.3f;    // how much goes into the piece's echo
    int octave = 0;           // added to the note, in octaves
};

struct Echo {
    float beats = 0.5f;  // delay time
    float feedback = 0.3f;
    float wet = 0.2f;
    float damping = 0.4f;  // 0..1: how much each repeat loses of its highs
};

// One stretch of the form: its chords (scale degrees, one a bar, repeated) and how busy it is.
struct Section {
    char theme = 'A';  // sections of one theme share a melody, varied on each return
    int bars = 8;
    std::array<int, 4> chords{0, 3, 4, 0};
    int energy = 1;  // 0 sparse (no drums), 1 groove, 2 full (arpeggio, busier drums)
};

// 16 steps a bar: 'x' strike, 'o' soft strike, '.' rest.
struct DrumPattern {
    std::string_view kick;
    std::string_view snare;
    std::string_view hat;
};

struct PieceStyle {
    MusicPiece piece = MusicPiece::None;
    std::string_view name;
    float bpm = 100.0f;
    int root = 57;                     // MIDI note of the key's tonic
    std::array<int, 7> scale{};        // semitones above the tonic
    std::string_view bassRhythm;       // 8 eighths a bar: 'r' root, 'f' fifth, 'o' octave, '.' rest
    std::array<DrumPattern, 3> drums;  // by section energy
    float swing = 0.0f;                // 0..0.5 of an eighth: the off-beats come late
    float melodyDensity = 0.6f;        // 0..1: share of the eighth-note slots that start a note
    std::array<Instrument, kPartCount> instruments;
    Echo echo;
    float level = 1.0f;  // the piece's loudness beside the others
    std::uint32_t seed = 1;
    std::vector<Section> form;
};

struct Note {
    float beat = 0.0f;    // from the start of the piece
    float length = 1.0f;  // beats held
    float midi = 60.0f;
    float velocity = 1.0f;
    Part part = Part::Lead;
};

struct Score {
    const PieceStyle* style = nullptr;
    float beats = 0.0f;       // length of the piece; it loops after that
    std::vector<Note> notes;  // sorted by beat
    float seconds() const { return beats * 60.0f / style->bpm; }
};

inline constexpr int kBeatsPerBar = 4;

const PieceStyle& styleOf(MusicPiece piece);  // Menu, Forest, Cave or Sea
Score compose(const PieceStyle& style);

}  // namespace frontend
