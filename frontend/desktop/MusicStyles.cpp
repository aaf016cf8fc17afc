// The four pieces of the soundtrack. Each differs from the others in tempo, key, scale,
// instruments, groove and echo, so that a player hears where they are with eyes closed.
#include "frontend/desktop/MusicScore.h"

namespace frontend {
namespace {

// Semitones above the root, seven notes to the octave. With root 62 this table gives 62, 64, 66,
// 67, 69, 71 and 73: D, E, F sharp, G, A, B and C sharp.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
// The third, sixth and seventh notes lie a semitone below major: 3, 8 and 10 instead of 4, 9 and
// 11.
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
// Major with its last note a semitone lower, 10 instead of 11, so over G it has F where major has
// F sharp.
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};

// Takes seven arguments of one type and fixes their places in the array by position. Swapping two
// of them still compiles, and a part would then get another part's instrument, so the pieces below
// all keep this order.
std::array<Instrument, kPartCount> band(Instrument lead, Instrument pad, Instrument bass, Instrument arp,
                                        Instrument kick, Instrument snare, Instrument hat) {
    return {lead, pad, bass, arp, kick, snare, hat};
}

// The menu and the showroom: unhurried, warm marimba over soft strings, in D major.
PieceStyle menuStyle() {
    PieceStyle s;
    s.piece = MusicPiece::Menu;
    s.name = "menu";
    // A beat lasts 60 / 96 = 0.625 seconds.
    s.bpm = 96.0f;
    // Roots are MIDI note numbers: 62 modulo 12 is 2, which is D.
    s.root = 62;
    s.scale = kMajor;
    s.bassRhythm = "r..r.f..";
    // Three patterns of three lanes, a written lane being sixteen characters. In the second
    // pattern the x marks stand at steps 0 and 8 and the next lane's o marks at 4 and 12, so the
    // two alternate every four steps.
    s.drums = {DrumPattern{"", "", ""}, DrumPattern{"x.......x.......", "....o.......o...", "..o...o...o...o."},
               DrumPattern{"x.......x..x....", "....x.......x...", "o.o.o.o.o.o.o.o."}};
    s.swing = 0.08f;
    s.melodyDensity = 0.45f;
    // Each row opens with its wave and goes on by position, so a number left out or inserted
    // shifts the later ones into the wrong fields.
    s.instruments = band({Wave::Bell, 0.003f, 0.5f, 0.0f, 0.4f, 0.55f, 0.15f, 0.55f, 0.0f, 0.35f, 0},
                         {Wave::Bright, 0.4f, 1.5f, 0.6f, 1.0f, 0.16f, -0.3f, 0.18f, 0.1f, 0.4f, -1},
                         {Wave::Triangle, 0.01f, 0.6f, 0.5f, 0.15f, 0.55f, 0.0f, 0.5f, 0.0f, 0.0f, -2},
                         {Wave::Triangle, 0.004f, 0.25f, 0.0f, 0.2f, 0.18f, 0.45f, 0.5f, 0.0f, 0.5f, 0},
                         {Wave::Kick, 0.001f, 0.25f, 0.0f, 0.05f, 0.6f, 0.0f, 0.5f, 0.0f, 0.0f, 0},
                         {Wave::Snare, 0.001f, 0.12f, 0.0f, 0.05f, 0.25f, 0.1f, 0.5f, 0.0f, 0.2f, 0},
                         {Wave::Hat, 0.001f, 0.04f, 0.0f, 0.03f, 0.12f, -0.2f, 0.8f, 0.0f, 0.1f, 0});
    s.echo = {0.5f, 0.3f, 0.22f, 0.5f};
    s.level = 1.3f;
    s.seed = 11;
    // Both A rows hold the same values, so a change to one must be repeated in the other to keep
    // them alike. The numbers in the inner braces stay within 0 to 6, the index range of a
    // seven-note scale, and the last number within 0 to 2, that of the three drum patterns.
    s.form = {{'I', 4, {0, 3, 0, 4}, 0},
              {'A', 8, {0, 4, 5, 3}, 1},
              {'B', 8, {3, 4, 2, 5}, 2},
              {'A', 8, {0, 4, 5, 3}, 1},
              {'C', 4, {5, 3, 1, 4}, 0}};
    return s;
}

// The forest: a bouncy folk tune, clarinet over plucked bass, swung, in G mixolydian.
PieceStyle forestStyle() {
    PieceStyle s;
    s.piece = MusicPiece::Forest;
    s.name = "forest";
    s.bpm = 124.0f;
    // 55 modulo 12 is 7, which is G, seven semitones below the menu's root.
    s.root = 55;
    s.scale = kMixolydian;
    s.bassRhythm = "r.f.r.fo";
    s.drums = {DrumPattern{"", "", "o...o...o...o..."},
               DrumPattern{"x...x...x...x...", "....x.......x...", "..x...x...x...x."},
               DrumPattern{"x...x...x...x.x.", "....x.......x..o", "xoxoxoxoxoxoxoxo"}};
    // The strongest swing of the four pieces: the menu has 0.08, the cave and the sea none.
    s.swing = 0.22f;
    s.melodyDensity = 0.65f;
    s.instruments = band({Wave::Hollow, 0.02f, 0.3f, 0.7f, 0.08f, 0.42f, -0.1f, 0.45f, 0.15f, 0.2f, 0},
                         {Wave::Triangle, 0.15f, 1.0f, 0.5f, 0.4f, 0.15f, 0.35f, 0.4f, 0.0f, 0.2f, 0},
                         {Wave::Bright, 0.003f, 0.18f, 0.2f, 0.06f, 0.5f, 0.0f, 0.35f, 0.0f, 0.0f, -1},
                         {Wave::Bell, 0.002f, 0.2f, 0.0f, 0.1f, 0.2f, -0.5f, 0.7f, 0.0f, 0.3f, 1},
                         {Wave::Kick, 0.001f, 0.2f, 0.0f, 0.05f, 0.65f, 0.0f, 0.5f, 0.0f, 0.0f, 0},
                         {Wave::Snare, 0.001f, 0.14f, 0.0f, 0.05f, 0.35f, 0.05f, 0.6f, 0.0f, 0.1f, 0},
                         {Wave::Hat, 0.001f, 0.03f, 0.0f, 0.02f, 0.13f, 0.3f, 0.9f, 0.0f, 0.0f, 0});
    s.echo = {0.25f, 0.2f, 0.12f, 0.6f};
    s.level = 1.2f;
    s.seed = 23;
    // The two A rows differ only in their last number, 1 and then 2; the two B rows are identical.
    s.form = {{'A', 8, {0, 4, 3, 4}, 1},
              {'A', 8, {0, 4, 3, 4}, 2},
              {'B', 8, {5, 3, 0, 4}, 2},
              {'C', 8, {3, 0, 3, 6}, 0},
              {'B', 8, {5, 3, 0, 4}, 2}};
    return s;
}

// The cave: slow and dark, a glassy sine lead and dripping bells that ring on in a long echo,
// in E minor.
PieceStyle caveStyle() {
    PieceStyle s;
    s.piece = MusicPiece::Cave;
    s.name = "cave";
    s.bpm = 84.0f;
    // 52 modulo 12 is 4, which is E; with the minor table the notes are E, F sharp, G, A, B, C and
    // D.
    s.root = 52;
    s.scale = kMinor;
    s.bassRhythm = "r.....r.";
    s.drums = {DrumPattern{"", "", ""}, DrumPattern{"x.........x.....", "........o.......", "....o.......o..."},
               DrumPattern{"x.....x...x.....", "........x.......", "..o...o...o...oo"}};
    s.swing = 0.0f;
    s.melodyDensity = 0.35f;
    s.instruments = band({Wave::Sine, 0.03f, 0.8f, 0.5f, 0.5f, 0.5f, 0.2f, 0.4f, 0.25f, 0.8f, 1},
                         {Wave::Hollow, 0.8f, 2.0f, 0.7f, 1.5f, 0.16f, -0.2f, 0.12f, 0.0f, 0.5f, -1},
                         {Wave::Sine, 0.02f, 1.2f, 0.6f, 0.4f, 0.7f, 0.0f, 0.3f, 0.0f, 0.1f, -1},
                         {Wave::Bell, 0.002f, 0.6f, 0.0f, 0.3f, 0.22f, -0.6f, 0.6f, 0.0f, 0.9f, 2},
                         {Wave::Kick, 0.001f, 0.35f, 0.0f, 0.1f, 0.6f, 0.0f, 0.4f, 0.0f, 0.3f, 0},
                         {Wave::Snare, 0.001f, 0.2f, 0.0f, 0.1f, 0.25f, -0.1f, 0.35f, 0.0f, 0.6f, 0},
                         {Wave::Hat, 0.001f, 0.05f, 0.0f, 0.03f, 0.08f, 0.4f, 0.7f, 0.0f, 0.5f, 0});
    // The second and third numbers are the highest of the four pieces, 0.55 and 0.5 against at
    // most 0.3 and 0.22 elsewhere.
    s.echo = {0.75f, 0.55f, 0.5f, 0.45f};
    // Half the 1.2 of the forest and the sea, and less than half the menu's 1.3.
    s.level = 0.6f;
    s.seed = 37;
    s.form = {{'A', 4, {0, 5, 2, 6}, 0},
              {'A', 8, {0, 5, 2, 6}, 1},
              {'B', 8, {0, 3, 5, 4}, 1},
              {'A', 8, {0, 5, 2, 6}, 2},
              {'B', 4, {0, 3, 5, 4}, 0}};
    return s;
}

// The sea: fast and bright, a saw lead over a driving octave bass and sixteenth arpeggios, in
// A major.
PieceStyle seaStyle() {
    PieceStyle s;
    s.piece = MusicPiece::Sea;
    s.name = "sea";
    // The fastest piece: a beat lasts 60 / 140, about 0.43 seconds, against about 0.71 in the
    // cave.
    s.bpm = 140.0f;
    s.root = 57;
    s.scale = kMajor;
    s.bassRhythm = "rorororf";
    // The third lane marks steps 2, 6, 10 and 14 in the first two patterns, with o and then with
    // x, and all sixteen steps in the third.
    s.drums = {DrumPattern{"x.......x.......", "", "..o...o...o...o."},
               DrumPattern{"x...x...x...x...", "....x.......x...", "..x...x...x...x."},
               DrumPattern{"x...x...x...x...", "....x.......x.xo", "oxoxoxoxoxoxoxox"}};
    s.swing = 0.0f;
    s.melodyDensity = 0.7f;
    s.instruments = band({Wave::Bright, 0.01f, 0.25f, 0.6f, 0.1f, 0.3f, 0.1f, 0.5f, 0.08f, 0.3f, 1},
                         {Wave::Bright, 0.05f, 0.6f, 0.5f, 0.3f, 0.12f, -0.4f, 0.3f, 0.0f, 0.3f, 0},
                         {Wave::Hollow, 0.003f, 0.15f, 0.4f, 0.05f, 0.45f, 0.0f, 0.35f, 0.0f, 0.0f, -1},
                         {Wave::Triangle, 0.002f, 0.12f, 0.0f, 0.06f, 0.17f, 0.5f, 0.6f, 0.0f, 0.4f, 1},
                         {Wave::Kick, 0.001f, 0.18f, 0.0f, 0.05f, 0.7f, 0.0f, 0.5f, 0.0f, 0.0f, 0},
                         {Wave::Snare, 0.001f, 0.13f, 0.0f, 0.05f, 0.35f, 0.0f, 0.7f, 0.0f, 0.15f, 0},
                         {Wave::Hat, 0.001f, 0.03f, 0.0f, 0.02f, 0.12f, -0.3f, 0.95f, 0.0f, 0.0f, 0});
    s.echo = {0.75f, 0.3f, 0.2f, 0.3f};
    s.level = 1.2f;
    s.seed = 53;
    s.form = {{'A', 8, {0, 5, 3, 4}, 1},
              {'B', 8, {3, 4, 0, 5}, 2},
              {'A', 8, {0, 5, 3, 4}, 2},
              {'C', 8, {1, 4, 0, 0}, 1},
              {'B', 8, {3, 4, 0, 5}, 2}};
    return s;
}

}  // namespace

// The first call builds all four styles, whichever piece is asked for, and the language makes that
// one-time setup thread-safe. The styles then live until the program ends, which matters because a
// Score points to its style and SoundMixer reads the piece through that pointer.
const PieceStyle& styleOf(MusicPiece piece) {
    static const PieceStyle menu = menuStyle();
    static const PieceStyle forest = forestStyle();
    static const PieceStyle cave = caveStyle();
    static const PieceStyle sea = seaStyle();
    switch (piece) {
        case MusicPiece::Forest:
            return forest;
        case MusicPiece::Cave:
            return cave;
        case MusicPiece::Sea:
            return sea;
        // MusicPiece::None lands here as well as the menu, so a caller gets a valid reference for
        // any value.
        default:
            return menu;
    }
}

}  // namespace frontend
