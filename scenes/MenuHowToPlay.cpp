// The main menu's HOW TO PLAY button and its page.
#include <string>

#include "game/menu/HowToPlay.h"
#include "platform/engine/AudioSource.h"
#include "scenes/MenuScene.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using platform::SceneObject;

// What a new player needs before the first race, one line each.
constexpr struct {
    const char* caption;
    // Has one line of 1320 at size 34 in landscape and a box of 1240 on a tall window; a longer
    // rule has to fit both.
    const char* text;
} kRules[] = {
    {"GOAL", "Pass every gate, then reach the finish before the clock runs out."},
    {"GATES", "Only the next gate stands on the water: pass it for the next one."},
    {"COINS", "30 a coin, 200 a finished level: spend them on jet skis."},
    {"HAZARDS", "Rocks, logs, buoys and barrels hurt: the fourth hit wrecks you."},
    {"OPEN WATER", "Leave the lane and the run ends: a warning sounds first."},
};

}  // namespace

// Needs panels.canvas and panels.mainPanel, so it runs after buildMainPanel. The page hangs on the
// canvas, the button that opens it on the main panel, and both reach the same HowToPlay component.
void buildHowToPlay(platform::Scene& scene, MenuPanels& panels) {
    SceneObject& page = ui::panel(scene, *panels.canvas, "HowToPlay_Panel", ui::kFullScreen, ui::colors::kScreen);
    // An object of its own, outside the page, so hiding the page does not switch off the component
    // that has to open it again.
    SceneObject& guideObject = scene.create("HowToPlayMenu");
    guideObject.addComponent<platform::AudioSource>().clip = "click";
    auto& guide = guideObject.addComponent<game::HowToPlay>();
    guide.page = &page;
    guide.Main_Penal = panels.mainPanel;
    ui::portrait(ui::label(scene, page, "HowToPlayTitle", {{0, -95}, {1000, 110}, ui::kTop}, "HOW TO PLAY", 80.0f,
                           ui::colors::kGold)
                     .sceneObject(),
                 ui::kPortraitTitle, ui::kPortraitScale, ui::kTop);

    // A row per rule across a landscape window; on a tall one each caption stands over its
    // line, both drawn larger.
    constexpr float kRuleTop = 320.0f;
    // Five rules run from 320 down to -48; with boxes 70 high the last ends at -83, above the
    // controls panel, whose top is at -155.
    constexpr float kRuleStep = 92.0f;
    constexpr float kPortraitRuleTop = 760.0f;
    constexpr float kPortraitRuleStep = 190.0f;
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        const float y = kRuleTop - kRuleStep * static_cast<float>(i);
        const float portraitY = kPortraitRuleTop - kPortraitRuleStep * static_cast<float>(i);
        const std::string name = "HowToPlayRule" + std::to_string(i);
        // Positions are centres: the caption box spans -815 to -485, and the text box, 1320 wide
        // around 175, starts at that same -485.
        platform::Text& caption = ui::label(scene, page, name + "Caption", {{-650, y}, {330, 70}}, kRules[i].caption,
                                            40.0f, ui::colors::kGold);
        caption.align = platform::Text::Align::Left;
        ui::portrait(caption.sceneObject(), {{-247, portraitY + 45}, {900, 70}}, ui::kPortraitScale);
        platform::Text& text = ui::label(scene, page, name, {{175, y}, {1320, 70}}, kRules[i].text, 34.0f);
        text.align = platform::Text::Align::Left;
        ui::portrait(text.sceneObject(), {{0, portraitY - 25}, {1240, 70}}, ui::kPortraitScale);
    }

    // The controls as bound now. Landscape: a column per action, its keys and pad button under
    // it; tall: a row per action, under the headings KEYS and PAD.
    SceneObject& keys = ui::panel(scene, page, "HowToPlayKeys", {{0, -250}, {1640, 190}});
    // The panel takes kPortraitScale as a whole, which is why the labels inside it are given a
    // scale of 1.
    ui::portrait(keys, {{0, -540}, {1200, 430}}, ui::kPortraitScale);
    constexpr float kCaptionWidth = 150.0f;
    const float columnWidths[game::kDriveHintColumns] = {300.0f, 520.0f, 300.0f, 250.0f};
    const char* captions[] = {"KEYS", "PAD"};
    const float rows[] = {55.0f, 0.0f, -55.0f};
    constexpr float kPortraitHeadingY = 165.0f;
    constexpr float kPortraitColumnX[3] = {-420.0f, 0.0f, 400.0f};  // action, keys, pad
    constexpr float kPortraitColumnWidth[3] = {300.0f, 520.0f, 340.0f};
    // Running left edge of the next column, starting 35 inside the panel: -820 + 35 = -785.
    float left = -1640.0f * 0.5f + 35.0f;
    for (std::size_t row = 0; row < 2; ++row) {
        // row + 1 skips the action row or column, which has no heading of its own.
        platform::Text& caption = ui::label(scene, keys, std::string("HowToPlay") + captions[row],
                                            {{left + kCaptionWidth * 0.5f, rows[row + 1]}, {kCaptionWidth, 50}},
                                            captions[row], 30.0f, ui::colors::kGold);
        caption.align = platform::Text::Align::Left;
        ui::portrait(caption.sceneObject(),
                     {{kPortraitColumnX[row + 1], kPortraitHeadingY}, {kPortraitColumnWidth[row + 1], 50}}, 1.0f);
    }
    // The control columns start after the captions, at -635, and their widths add up to 1370, so
    // they end at 735, within the panel's 820.
    left += kCaptionWidth;
    for (std::size_t column = 0; column < game::kDriveHintColumns; ++column) {
        const float x = left + columnWidths[column] * 0.5f;
        const glm::vec2 size{columnWidths[column], 50.0f};
        // Each action moves one row of 80 down, from 85; the headings at 165 are one step above
        // the first.
        const float portraitY = 85.0f - 80.0f * static_cast<float>(column);
        const std::string name = "HowToPlayControl" + std::to_string(column);
        platform::Text* cells[3] = {
            &ui::label(scene, keys, name + "Action", {{x, rows[0]}, size}, "", 30.0f, ui::colors::kGold),
            &ui::label(scene, keys, name + "Keys", {{x, rows[1]}, size}, "", 36.0f),
            &ui::label(scene, keys, name + "Pad", {{x, rows[2]}, size}, "", 30.0f)};
        for (int cell = 0; cell < 3; ++cell) {
            ui::portrait(cells[cell]->sceneObject(),
                         {{kPortraitColumnX[cell], portraitY}, {kPortraitColumnWidth[cell], 50}}, 1.0f);
        }
        // The cells are made empty; the guide gets them under the column number, so its three
        // arrays describe the same action at the same index.
        guide.actionTexts[column] = cells[0];
        guide.keyTexts[column] = cells[1];
        guide.padTexts[column] = cells[2];
        left += columnWidths[column];
    }
    ui::portrait(ui::label(scene, page, "HowToPlayPads", {{0, -385}, {1640, 56}},
                           "ON SCREEN: < > STEER, GO AND BRAKE; THE STEER BUTTON SWITCHES TO TILT", 30.0f)
                     .sceneObject(),
                 {{0, -940}, {1300, 56}}, ui::kPortraitScale);

    // Centred at 160 and 260 wide, it starts 30 from the left edge, like the menu's BACK buttons
    // at 140 with a width of 220.
    platform::Button& done =
        ui::button(scene, page, "HowToPlayBack", {{160, -90}, {260, 100}, {0, 1}}, "GOT IT", ui::colors::kGo);
    // guide refers to the component in the scene, not to a local object, so it still holds when
    // the press comes.
    ui::mainAction(done).onClick.push_back([&guide] { guide.Close(); });
    ui::portrait(done.sceneObject(), ui::kPortraitTopLeft + glm::vec2(20.0f, 0.0f), ui::kPortraitScale, {0, 1});
    page.setActive(false);

    // On the main panel, under PLAY.
    platform::Button& open =
        ui::button(scene, *panels.mainPanel, "HowToPlayButton", {{0, -248}, {360, 80}}, "HOW TO PLAY");
    open.onClick.push_back([&guide] { guide.Open(); });
    ui::portrait(open.sceneObject(), {0, 380}, ui::kPortraitScale);
}

}  // namespace scenes
