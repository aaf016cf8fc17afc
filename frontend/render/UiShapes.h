#pragma once
// The user interface's shapes, drawn as distance fields by the UI shader; sprite names of
// the scene's Image components map onto them. Pure CPU.
#include <string_view>

namespace frontend {

enum class UiShape : int {
    Glyph = 0,
    Flat,
    Panel,
    Button,
    Circle,
    FocusRing,
    Shadow,
    Lock,
    Hand,
    Coin,
    Health,
    Warning,
    Star,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Pause,
    Play,
    Home,
    Restart,
    SoundOn,
    SoundOff,
    Check,
    Close,
    Share,
    Bar,
    Pad,
    Swatch,
    ForestCard,
    CaveCard,
    SeaCard,
    Confetti,
};

// The shader variant a shape is drawn with (UI_FAMILY in the UI shader, same numbers): each
// pays only for the code of its own shapes, so shapes with costly code of their own get one.
// Surfaces and their shadows share one family: they alternate on every screen, and each draw
// call costs the driver an allocation. The steering pads have their own: a race HUD's largest
// shapes, they need not pay for the chips', circles' and focus ring's code; so do the coin and
// the heart, the only icons of a race HUD, which need not pay for the other icons.
enum class UiFamily : int {
    Text = 0,  // glyphs: the atlas sample alone
    Surface,   // panels, buttons, bars, flat areas, soft shadows: one box distance
    Rim,       // colour chips, circles, the focus ring
    Icon,      // all but the coin and the heart
    Picture,   // the environments' cards, confetti
    Fill,      // one colour given at the corners, premultiplied: plain rectangles, surfaces' insides
    Pad,       // steering pads
    Counter,   // the coin and the heart, the race HUD's icons
};
inline constexpr int kUiFamilies = 8;

struct SpriteName {
    std::string_view name;
    UiShape shape;
};

// Every sprite name we draw, aliases included.
const SpriteName* spriteNames(int* count);
// The shape for a sprite name; unknown names are drawn as a panel and reported through `known`.
UiShape shapeForSprite(std::string_view sprite, bool* known = nullptr);
// Icons keep their own colours (multiplied by the image colour); panels take the image colour.
bool isIcon(UiShape shape);
// Pictures of the three environments, for the mode buttons; lightly tinted by the image colour.
bool isCard(UiShape shape);
UiFamily familyOf(UiShape shape);

// Where a surface's distance field paints one plain colour, in pixels in from the edges of its
// quad: inside its rim, its rounded ends, the top's highlight and a button's lip. There the
// colour is the shape's colour times a shade that runs straight from `topShade` at the quad's
// top edge to `bottomShade` at its bottom edge (the surfaces' light from above), at full cover.
struct PlainInside {
    float side = 0.0f;  // left and right
    float top = 0.0f;
    float bottom = 0.0f;
    float topShade = 1.0f;
    float bottomShade = 1.0f;
};
// False for shapes whose insides are not plain (icons, pictures, rings, shadows, glyphs).
// `radius` as given to the shader with the quad.
bool plainInside(UiShape shape, float halfWidth, float halfHeight, float radius, PlainInside* inside);
// Surfaces (panels, buttons, bars, cards) stop a click; icons and confetti let it through, so a
// pointing hand or a celebration over a button never swallows its press.
bool stopsPointer(UiShape shape);

}  // namespace frontend
