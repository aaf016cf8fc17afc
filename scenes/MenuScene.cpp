/*
 * Builds the main menu as panels under one canvas: the opening page with its offers shop, the
 * choice of waters, and the loading and exit overlays, with further pages added by other builders.
 * The builders pass a MenuPanels along, which holds the canvas, the menu component and the parent
 * panels they share, so their order matters. Pages are wired by storing their objects in game
 * components and by pushing click handlers that call those components. The pages built here start
 * inactive, apart from the opening one. Parts get a second placement for tall windows through
 * ui::portrait.
 */
#include "scenes/MenuScene.h"

#include <glm/gtc/quaternion.hpp>

#include "game/menu/BUY_Vehicals.h"
#include "game/menu/Main_Menu.h"
#include "game/menu/SocialMedia_Sharing.h"
#include "game/menu/UI_SlideIn.h"
#include "game/menu/WatersProgress.h"
#include "game/race/ButtonNames.h"
#include "platform/engine/AudioSource.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using platform::SceneObject;
using ui::Place;

constexpr float kSlideSmooth = 0.35f;  // about a third of a second to settle at 60 fps
// The game's store page (also the shared link) and the maker's page.
constexpr const char* kGamePage = "https://apps.example.com/jetski-racer";
constexpr const char* kDeveloperPage = "https://apps.example.com/developer/small-studio";

// Makes a panel enter from the given side; the panels that slide here share one settling time
// through it.
void slideIn(SceneObject& panel, game::UI_SlideIn::SlideType from) {
    auto& slide = panel.addComponent<game::UI_SlideIn>();
    slide.slideType = from;
    slide.smooth = kSlideSmooth;
}

SceneObject& fullPanel(platform::Scene& scene, SceneObject& canvas, std::string name, glm::vec4 color) {
    return ui::panel(scene, canvas, std::move(name), ui::kFullScreen, color);
}

// Fills panels.mainPanel, which buildShop and buildHowToPlay use as a parent, so it has to run
// before them.
void buildMainPanel(platform::Scene& scene, MenuPanels& panels) {
    game::Main_Menu& menu = *panels.menu;
    SceneObject& main = fullPanel(scene, *panels.canvas, "Main_Penal", ui::colors::kClear);
    panels.mainPanel = &main;
    menu.Main_Penal = &main;
    slideIn(main, game::UI_SlideIn::SlideType::FromLeft);
    ui::portrait(
        ui::label(scene, main, "Title", {{0, -150}, {1300, 160}, ui::kTop}, "JET SKI RACER", 120.0f, ui::colors::kGold)
            .sceneObject(),
        {0, -330}, ui::kPortraitScale, ui::kTop);

    platform::Button& play = ui::button(scene, main, "PlayButton", {{0, -110}, {420, 150}}, "PLAY", ui::colors::kGo);
    ui::mainAction(play).onClick.push_back([&menu] { menu.Play(); });
    ui::portrait(play.sceneObject(), {0, 560}, 1.5f);  // above the jet ski
    // The bottom row stands clear of the advert banner along the bottom edge.
    const float rowY = ui::kBannerClearance + 50.0f;
    // In landscape the 100 high buttons rest exactly on the clearance. Enlarged ones reach further
    // down from their centre, hence 90 here rather than 50.
    const float portraitRowY = ui::kBannerClearance + 90.0f;
    platform::Button& rate =
        ui::button(scene, main, "RateUsButton", {{-330, rowY}, {300, 100}, ui::kBottom}, "RATE US");
    rate.onClick.push_back([&menu] { menu.RateUs(); });
    platform::Button& more = ui::button(scene, main, "MoreButton", {{0, rowY}, {300, 100}, ui::kBottom}, "MORE GAMES");
    more.onClick.push_back([&menu] { menu.More(); });
    platform::Button& share = ui::button(scene, main, "ShareButton", {{330, rowY}, {300, 100}, ui::kBottom}, "SHARE");
    const platform::Button* row[] = {&rate, &more, &share};
    for (int i = 0; i < 3; ++i) {
        // i - 1 gives -470, 0 and 470, so MORE GAMES stays in the middle.
        ui::portrait(row[i]->sceneObject(), {470.0f * float(i - 1), portraitRowY}, ui::kPortraitScale, ui::kBottom);
    }
    auto& sharing = share.sceneObject().addComponent<game::SocialMedia_Sharing>();
    sharing.AppstoreLink = kGamePage;
    sharing.name = "Race me on the water in Jet Ski Racer!";
    // Sharing belongs to another component, so the handler calls menu.buttonClicked() itself
    // before handing over.
    share.onClick.push_back([&menu, &sharing] {
        menu.buttonClicked();
        sharing.ShareOnAllAppsInstalled();
    });
    // The object name comes from game::buttons rather than a literal, so code that looks the
    // button up by that constant keeps finding it.
    platform::Button& exit = ui::button(scene, main, std::string(game::buttons::kLeaveGame),
                                        {{130, -80}, {200, 100}, {0, 1}}, "EXIT", ui::colors::kStop);
    exit.onClick.push_back([&menu] { menu.Exit(); });
    ui::portrait(exit.sceneObject(), ui::kPortraitTopLeft, ui::kPortraitScale, {0, 1});

    // The marker on show is the sound's state; pressing it switches to the other one.
    platform::Button& on = ui::button(scene, main, "SoundOn", {{-130, -80}, {200, 100}, {1, 1}}, "SOUND ON");
    on.onClick.push_back([&menu] { menu.SoundOFF(); });
    platform::Button& off =
        ui::button(scene, main, "SoundOff", {{-130, -80}, {200, 100}, {1, 1}}, "SOUND OFF", ui::colors::kStop);
    off.onClick.push_back([&menu] { menu.SoundON(); });
    // Both markers lie on the same spot, so just one may be active. The build leaves SOUND ON
    // showing, and Main_Menu holds both to swap them.
    off.sceneObject().setActive(false);
    for (platform::Button* marker : {&on, &off}) {
        ui::portrait(marker->sceneObject(), ui::kPortraitTopRight, ui::kPortraitScale, {1, 1});
    }
    menu.SoundOn = &on.sceneObject();
    menu.SoundOff = &off.sceneObject();
}

// Hangs the shop on the main panel, so it shows, hides and slides with that page. BUY_Vehicals
// runs it: a cover, then two offers, reached with the arrows.
void buildShop(platform::Scene& scene, MenuPanels& panels) {
    // Anchored to the left edge at mid height: the centre at 290 minus half of 460 leaves 60 free.
    SceneObject& shop = ui::panel(scene, *panels.mainPanel, "ShopPanel", {{290, 0}, {460, 420}, {0, 0.5f}});
    ui::portrait(shop, {0, -620}, ui::kPortraitScale);  // below the jet ski
    auto& seller = shop.addComponent<game::BUY_Vehicals>();
    seller.buyColor = ui::colors::kGo;
    ui::label(scene, shop, "ShopTitle", {{0, 160}, {420, 60}}, "OFFERS", 44.0f, ui::colors::kGold);
    // Along the bottom edge, where an offer's BUY button stands: shown only on the cover.
    seller.hint = &ui::label(scene, shop, "ShopHint", {{0, -184}, {420, 44}}, "PRESS > TO SEE TODAY'S OFFERS", 24.0f)
                       .sceneObject();
    ui::button(scene, shop, "ShopNext", {{170, 160}, {80, 70}}, ">").onClick.push_back([&seller] {
        seller.Click_Next();
    });
    platform::Button& previous = ui::button(scene, shop, "ShopPrevious", {{-170, 160}, {80, 70}}, "<");
    previous.onClick.push_back([&seller] { seller.Click_Back(); });
    // The shop opens on its cover, with nothing before it to go back to.
    previous.sceneObject().setActive(false);
    seller.previous = &previous.sceneObject();

    // Both are looks for every jet ski in the race; neither changes speed or handling.
    struct Page {
        // Names the page object, and is the stem for the names of its labels and button, as in
        // Buy2Price.
        const char* name;
        const char* title;
        const char* what;
        // Only the words on the label: no number goes to the seller from here, so the label and
        // the amount that BuyV2 or BuyV3 takes have to be kept equal by hand.
        const char* price;
    };
    const Page pages[] = {{"Buy2", "RACING FLAG", "A CHEQUERED FLAG AT THE STERN", "3000 COINS"},
                          {"Buy3", "GOLD TRIM", "GOLD STRIPES ALONG THE HULL", "7000 COINS"}};
    SceneObject* made[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Centred 30 down and 300 high, it reaches up to 120, just under the title row, whose
        // arrows end at 125.
        SceneObject& page = ui::panel(scene, shop, pages[i].name, {{0, -30}, {420, 300}}, ui::colors::kClear);
        ui::label(scene, page, std::string(pages[i].name) + "Title", {{0, 105}, {400, 56}}, pages[i].title, 40.0f);
        ui::label(scene, page, std::string(pages[i].name) + "What", {{0, 55}, {400, 44}}, pages[i].what, 22.0f);
        ui::label(scene, page, std::string(pages[i].name) + "Price", {{0, 5}, {400, 50}}, pages[i].price, 34.0f,
                  ui::colors::kGold);
        platform::Button& buy = ui::button(scene, page, std::string(pages[i].name) + "Button", {{0, -82}, {240, 90}},
                                           "BUY", ui::colors::kGo);
        // The seller has a separate handler and button slot for each offer, so the index picks
        // which pair is wired.
        if (i == 0) {
            buy.onClick.push_back([&seller] { seller.BuyV2(); });
            seller.buyButton2 = &buy.sceneObject();
        } else {
            buy.onClick.push_back([&seller] { seller.BuyV3(); });
            seller.buyButton3 = &buy.sceneObject();
        }
        // Both offers start hidden, which leaves the cover and its hint on show.
        page.setActive(false);
        made[i] = &page;
    }
    seller.Buy2 = made[0];
    seller.Buy3 = made[1];
    // Over the whole menu, so that the focus and the clicks stay on its OK until it is closed.
    SceneObject& low = ui::panel(scene, *panels.canvas, "Coins_Low", ui::kFullScreen, ui::colors::kDim);
    SceneObject& lowBox = ui::panel(scene, low, "Coins_LowBox", {{0, 0}, {760, 360}}, ui::colors::kStop);
    ui::portrait(lowBox, ui::kPortraitScale);
    ui::label(scene, lowBox, "Coins_LowText", {{0, 70}, {700, 100}}, "NOT ENOUGH COINS", 56.0f);
    ui::button(scene, lowBox, std::string(game::buttons::kCoinsLowOk), {{0, -90}, {240, 100}}, "OK")
        .onClick.push_back([&seller] { seller.exitCoinsLow(); });
    low.setActive(false);
    seller.Coins_Low = &low;
}

// One card per environment. The cards table drives the loop, and its order is also the index into
// the progress texts: 0 forest, 1 cave, 2 sea.
void buildModeSelection(platform::Scene& scene, MenuPanels& panels) {
    game::Main_Menu& menu = *panels.menu;
    SceneObject& mode = fullPanel(scene, *panels.canvas, "mode_Selection", ui::colors::kScreen);
    panels.modeSelection = &mode;
    menu.mode_Selection = &mode;
    slideIn(mode, game::UI_SlideIn::SlideType::FromRight);
    ui::portrait(ui::label(scene, mode, "ModeTitle", {{0, -160}, {1200, 120}, ui::kTop}, "CHOOSE YOUR WATERS", 80.0f,
                           ui::colors::kGold)
                     .sceneObject(),
                 ui::kPortraitTitle, ui::kPortraitScale, ui::kTop);
    // A row of three cards across a landscape window, a column of them on a tall one.
    const struct {
        const char* name;
        const char* text;
        glm::vec4 color;
        const char* sprite;
        // The Main_Menu method this card calls, so a single form of handler serves all three.
        void (game::Main_Menu::*choose)();
    } cards[] = {{"ForestMode", "FOREST", {0.15f, 0.55f, 0.25f, 1.0f}, "forest", &game::Main_Menu::Forest_Mode},
                 {"CaveMode", "CAVE", {0.35f, 0.30f, 0.40f, 1.0f}, "cave", &game::Main_Menu::Cave_Mode},
                 {"SeaMode", "SEA", {0.10f, 0.40f, 0.75f, 1.0f}, "sea", &game::Main_Menu::Sea_Mode}};
    // A step of 560 leaves 80 between cards 480 wide. The column uses the same step downwards,
    // shifted 40 down.
    constexpr ui::Grid kRow{3, {560.0f, 0.0f}};
    constexpr ui::Grid kColumn{1, {0.0f, 560.0f}, {0.0f, -40.0f}};
    auto& progress = mode.addComponent<game::WatersProgress>();
    for (int i = 0; i < 3; ++i) {
        // Copied out of the table and captured by value, as cards is gone by the time a press
        // comes.
        auto choose = cards[i].choose;
        platform::Button& card = ui::button(scene, mode, cards[i].name, {kRow.cell(i, 3), {480, 360}}, cards[i].text,
                                            cards[i].color, cards[i].sprite);
        card.onClick.push_back([&menu, choose] { (menu.*choose)(); });
        // One name size for the three cards, on the water along the bottom quarter of every
        // picture, clear of its trees, stalactites, island and sun.
        platform::Text* label = card.label();
        label->fontSize = 64.0f;
        auto* place = label->sceneObject().getComponent<platform::RectTransform>();
        // The anchors are shares of the card: on one 360 high, the label gets the lowest 90.
        place->anchorMin = {0.0f, 0.0f};
        place->anchorMax = {1.0f, 0.25f};  // the bottom quarter, whatever size the card takes
        ui::portrait(card.sceneObject(), kColumn.cell(i, 3), ui::kPortraitScale);
        // Just one card is marked to take the focus; where several are, the last open one wins, so
        // marking all three would move it to SEA.
        if (i == 0) ui::mainAction(card);
        // How far the player has come there, on a strip along the top of the picture.
        const std::string name = cards[i].name;
        // A child of the card, so it grows with it. Centred at 128 and 92 high, it tops out at
        // 174, 6 below the card's edge.
        SceneObject& strip = ui::panel(scene, card.sceneObject(), name + "Progress", {{0, 128}, {450, 92}});
        // Left empty here; WatersProgress holds both lines by card index and supplies the words.
        progress.openTexts[static_cast<std::size_t>(i)] =
            &ui::label(scene, strip, name + "Open", {{0, 20}, {430, 44}}, "", 32.0f, ui::colors::kGold);
        progress.bestTexts[static_cast<std::size_t>(i)] =
            &ui::label(scene, strip, name + "Bests", {{0, -22}, {430, 36}}, "", 24.0f);
    }
    platform::Button& back = ui::button(scene, mode, "ModeBack", {{140, -90}, {220, 100}, {0, 1}}, "BACK");
    back.onClick.push_back([&menu] { menu.Mode_Selection_Back(); });
    ui::portrait(back.sceneObject(), ui::kPortraitTopLeft, ui::kPortraitScale, {0, 1});
    mode.setActive(false);
}

// Panels that cover the others. They are built after the pages and wait inactive until Main_Menu,
// which gets their pointers, shows them.
void buildOverlays(platform::Scene& scene, MenuPanels& panels) {
    game::Main_Menu& menu = *panels.menu;
    SceneObject& loading = fullPanel(scene, *panels.canvas, "loading", {0.02f, 0.05f, 0.10f, 1.0f});
    ui::label(scene, loading, "LoadingText", {{0, 0}, {900, 140}}, "LOADING...", 90.0f);
    loading.setActive(false);
    menu.loading = &loading;

    // The question dims and blocks the page behind it; only its box slides in.
    SceneObject& exit = ui::panel(scene, *panels.canvas, "Exit_Penal", ui::kFullScreen, ui::colors::kDim);
    SceneObject& box = ui::panel(scene, exit, "ExitBox", {{0, 0}, {900, 460}});
    slideIn(box, game::UI_SlideIn::SlideType::FromTop);
    ui::portrait(box, ui::kPortraitScale);  // grows where it is, so it still slides
    ui::label(scene, box, "ExitQuestion", {{0, 110}, {820, 120}}, "LEAVE THE GAME?", 64.0f);
    ui::button(scene, box, "ExitYes", {{-190, -100}, {280, 110}}, "YES", ui::colors::kStop).onClick.push_back([&menu] {
        menu.ExitYes();
    });
    ui::button(scene, box, std::string(game::buttons::kExitNo), {{190, -100}, {280, 110}}, "NO", ui::colors::kGo)
        .onClick.push_back([&menu] { menu.ExitNo(); });
    exit.setActive(false);
    menu.Exit_Penal = &exit;
}

}  // namespace

// The builder that registerGameScenes gives the engine for kMenuScene. The canvas and Main_Menu
// come first, because the builders reach both through panels.
void buildMenuScene(platform::Scene& scene) {
    // Needed only while building: the handlers here capture components, not this struct, since it
    // is gone when the function returns. What the menu needs later is stored in the components
    // themselves.
    MenuPanels panels;
    panels.canvas = &ui::canvas(scene, "Canvas");
    auto& click = panels.canvas->addComponent<platform::AudioSource>();
    click.clip = "click";
    panels.menu = &panels.canvas->addComponent<game::Main_Menu>();
    panels.menu->GamePageUrl = kGamePage;
    panels.menu->DeveloperPageUrl = kDeveloperPage;

    buildMainPanel(scene, panels);
    buildShop(scene, panels);
    buildModeSelection(scene, panels);
    buildShowroom(scene, panels);
    buildLevelLists(scene, panels);
    addLevelBests(scene, panels);
    buildSettingsPanels(scene, panels);
    buildHowToPlay(scene, panels);
    buildOverlays(scene, panels);
    // Gets the whole canvas, so it has to follow the last builder; a button added afterwards would
    // be left out.
    ui::evenOutButtonLabels(*panels.canvas);
}

}  // namespace scenes
