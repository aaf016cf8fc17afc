#include "scenes/MenuScene.h"

#include <glm/gtc/quaternion.hpp>

#include "game/menu/BUY_Vehicals.h"
#include "game/menu/Main_Menu.h"
#include "game/menu/SocialMedia_Sharing.h"
#include "game/menu/UI_SlideIn.h"
#include "game/platform/engine/AudioSource.h"
#include "game/race/ButtonNames.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using platform::SceneObject;
using ui::Place;

constexpr float kSlideSmooth = 0.35f;  // about a third of a second to settle at 60 fps
// The game's store page (also the shared link) and the maker's page.
constexpr const char* kGamePage = "https://apps.example.com/jetski-racer";
constexpr const char* kDeveloperPage = "https://apps.example.com/developer/small-studio";

void slideIn(SceneObject& panel, game::UI_SlideIn::SlideType from) {
    auto& slide = panel.addComponent<game::UI_SlideIn>();
    slide.slideType = from;
    slide.smooth = kSlideSmooth;
}

SceneObject& fullPanel(platform::Scene& scene, SceneObject& canvas, std::string name, glm::vec4 color) {
    return ui::panel(scene, canvas, std::move(name), ui::kFullScreen, color);
}

void buildMainPanel(platform::Scene& scene, MenuPanels& panels) {
    game::Main_Menu& menu = *panels.menu;
    SceneObject& main = fullPanel(scene, *panels.canvas, "Main_Penal", ui::colors::kClear);
    panels.mainPanel = &main;
    menu.Main_Penal = &main;
    slideIn(main, game::UI_SlideIn::SlideType::FromLeft);
    ui::label(scene, main, "Title", {{0, -150}, {1300, 160}, ui::kTop}, "JET SKI RACER", 120.0f, ui::colors::kGold);

    ui::mainAction(ui::button(scene, main, "PlayButton", {{0, -110}, {420, 150}}, "PLAY", ui::colors::kGo))
        .onClick.push_back([&menu] { menu.Play(); });
    // The bottom row stands clear of the advert banner along the bottom edge.
    const float rowY = ui::kBannerClearance + 50.0f;
    ui::button(scene, main, "RateUsButton", {{-330, rowY}, {300, 100}, ui::kBottom}, "RATE US")
        .onClick.push_back([&menu] { menu.RateUs(); });
    ui::button(scene, main, "MoreButton", {{0, rowY}, {300, 100}, ui::kBottom}, "MORE GAMES")
        .onClick.push_back([&menu] { menu.More(); });
    platform::Button& share = ui::button(scene, main, "ShareButton", {{330, rowY}, {300, 100}, ui::kBottom}, "SHARE");
    auto& sharing = share.sceneObject().addComponent<game::SocialMedia_Sharing>();
    sharing.AppstoreLink = kGamePage;
    sharing.name = "Race me on the water in Jet Ski Racer!";
    share.onClick.push_back([&menu, &sharing] {
        menu.buttonClicked();
        sharing.ShareOnAllAppsInstalled();
    });
    ui::button(scene, main, std::string(game::buttons::kLeaveGame), {{130, -80}, {200, 100}, {0, 1}}, "EXIT", ui::colors::kStop)
        .onClick.push_back([&menu] { menu.Exit(); });

    // The marker on show is the sound's state; pressing it switches to the other one.
    platform::Button& on = ui::button(scene, main, "SoundOn", {{-130, -80}, {200, 100}, {1, 1}}, "SOUND ON");
    on.onClick.push_back([&menu] { menu.SoundOFF(); });
    platform::Button& off = ui::button(scene, main, "SoundOff", {{-130, -80}, {200, 100}, {1, 1}}, "SOUND OFF",
                                       ui::colors::kStop);
    off.onClick.push_back([&menu] { menu.SoundON(); });
    off.sceneObject().setActive(false);
    menu.SoundOn = &on.sceneObject();
    menu.SoundOff = &off.sceneObject();
}

void buildShop(platform::Scene& scene, MenuPanels& panels) {
    SceneObject& shop = ui::panel(scene, *panels.mainPanel, "ShopPanel", {{290, 0}, {460, 420}, {0, 0.5f}});
    auto& seller = shop.addComponent<game::BUY_Vehicals>();
    seller.buyColor = ui::colors::kGo;
    ui::label(scene, shop, "ShopTitle", {{0, 160}, {420, 60}}, "OFFERS", 44.0f, ui::colors::kGold);
    ui::label(scene, shop, "ShopHint", {{0, -170}, {420, 50}}, "PRESS > TO SEE TODAY'S OFFERS", 24.0f);
    ui::button(scene, shop, "ShopNext", {{170, 160}, {80, 70}}, ">").onClick.push_back([&seller] {
        seller.Click_Next();
    });
    platform::Button& previous = ui::button(scene, shop, "ShopPrevious", {{-170, 160}, {80, 70}}, "<");
    previous.onClick.push_back([&seller] { seller.Click_Back(); });
    previous.sceneObject().setActive(false);
    seller.previous = &previous.sceneObject();

    // Both are looks for every jet ski in the race; neither changes speed or handling.
    struct Page {
        const char* name;
        const char* title;
        const char* what;
        const char* price;
    };
    const Page pages[] = {{"Buy2", "RACING FLAG", "A CHEQUERED FLAG AT THE STERN", "3000 COINS"},
                          {"Buy3", "GOLD TRIM", "GOLD STRIPES ALONG THE HULL", "7000 COINS"}};
    SceneObject* made[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject& page = ui::panel(scene, shop, pages[i].name, {{0, -30}, {420, 300}}, ui::colors::kClear);
        ui::label(scene, page, std::string(pages[i].name) + "Title", {{0, 105}, {400, 56}}, pages[i].title, 40.0f);
        ui::label(scene, page, std::string(pages[i].name) + "What", {{0, 55}, {400, 44}}, pages[i].what, 22.0f);
        ui::label(scene, page, std::string(pages[i].name) + "Price", {{0, 5}, {400, 50}}, pages[i].price, 34.0f,
                  ui::colors::kGold);
        platform::Button& buy = ui::button(scene, page, std::string(pages[i].name) + "Button", {{0, -90}, {240, 90}},
                                           "BUY", ui::colors::kGo);
        if (i == 0) {
            buy.onClick.push_back([&seller] { seller.BuyV2(); });
            seller.buyButton2 = &buy.sceneObject();
        } else {
            buy.onClick.push_back([&seller] { seller.BuyV3(); });
            seller.buyButton3 = &buy.sceneObject();
        }
        page.setActive(false);
        made[i] = &page;
    }
    seller.Buy2 = made[0];
    seller.Buy3 = made[1];
    // Over the whole menu, so that the focus and the clicks stay on its OK until it is closed.
    SceneObject& low = ui::panel(scene, *panels.canvas, "Coins_Low", ui::kFullScreen, ui::colors::kDim);
    SceneObject& lowBox = ui::panel(scene, low, "Coins_LowBox", {{0, 0}, {760, 360}}, ui::colors::kStop);
    ui::label(scene, lowBox, "Coins_LowText", {{0, 70}, {700, 100}}, "NOT ENOUGH COINS", 56.0f);
    ui::button(scene, lowBox, "Coins_LowOk", {{0, -90}, {240, 100}}, "OK").onClick.push_back([&seller] {
        seller.exitCoinsLow();
    });
    low.setActive(false);
    seller.Coins_Low = &low;
}

void buildModeSelection(platform::Scene& scene, MenuPanels& panels) {
    game::Main_Menu& menu = *panels.menu;
    SceneObject& mode = fullPanel(scene, *panels.canvas, "mode_Selection", ui::colors::kScreen);
    panels.modeSelection = &mode;
    menu.mode_Selection = &mode;
    slideIn(mode, game::UI_SlideIn::SlideType::FromRight);
    ui::label(scene, mode, "ModeTitle", {{0, -160}, {1200, 120}, ui::kTop}, "CHOOSE YOUR WATERS", 80.0f,
              ui::colors::kGold);
    ui::mainAction(
        ui::button(scene, mode, "ForestMode", {{-560, 0}, {480, 360}}, "FOREST", {0.15f, 0.55f, 0.25f, 1.0f}, "forest"))
        .onClick.push_back([&menu] { menu.Forest_Mode(); });
    ui::button(scene, mode, "CaveMode", {{0, 0}, {480, 360}}, "CAVE", {0.35f, 0.30f, 0.40f, 1.0f}, "cave")
        .onClick.push_back([&menu] { menu.Cave_Mode(); });
    ui::button(scene, mode, "SeaMode", {{560, 0}, {480, 360}}, "SEA", {0.10f, 0.40f, 0.75f, 1.0f}, "sea")
        .onClick.push_back([&menu] { menu.Sea_Mode(); });
    ui::button(scene, mode, "ModeBack", {{140, -90}, {220, 100}, {0, 1}}, "BACK")
        .onClick.push_back([&menu] { menu.Mode_Selection_Back(); });
    mode.setActive(false);
}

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
    ui::label(scene, box, "ExitQuestion", {{0, 110}, {820, 120}}, "LEAVE THE GAME?", 64.0f);
    ui::button(scene, box, "ExitYes", {{-190, -100}, {280, 110}}, "YES", ui::colors::kStop)
        .onClick.push_back([&menu] { menu.ExitYes(); });
    ui::button(scene, box, std::string(game::buttons::kExitNo), {{190, -100}, {280, 110}}, "NO", ui::colors::kGo)
        .onClick.push_back([&menu] { menu.ExitNo(); });
    exit.setActive(false);
    menu.Exit_Penal = &exit;
}

}  // namespace

void buildMenuScene(platform::Scene& scene) {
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
    buildOverlays(scene, panels);
    ui::evenOutButtonLabels(*panels.canvas);
}

}  // namespace scenes
