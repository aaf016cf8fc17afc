/*
 * Builds the showroom page of the menu: a stage with the jet ski models and its camera, and over
 * it the canvas controls for browsing, buying, selecting and colouring. One CarSelection component
 * is at the centre: the code creates objects, hands it pointers to them, and wires the clicks to
 * its methods. Its per-jet-ski lists are filled in the same order, so index i means the same jet
 * ski in each of them, and 0 is the one shown at first. MenuPanels must already hold the canvas,
 * main panel, mode selection and menu.
 */
#include <string>

#include "game/menu/CameraMove2.h"
#include "game/menu/CarSelection.h"
#include "game/menu/ChosenJetSki.h"
#include "game/menu/Main_Menu.h"
#include "game/race/ButtonNames.h"
#include "platform/engine/AudioSource.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/Economy.h"
#include "scenes/JetSkiLooks.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneMath.h"
#include "scenes/ShowroomLayout.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using platform::SceneObject;

// One model, price, stats sheet and colour panel each.
constexpr int kJetSkiCount = static_cast<int>(kJetSkiLooks.size());
// Both tables are indexed by the same jet ski number; a length mismatch stops the build here
// instead of leaving a jet ski without a price of its own.
static_assert(kJetSkiPrices.size() == kJetSkiLooks.size());

void buildStage(platform::Scene& scene, game::CarSelection& showroom) {
    SceneObject& root = scene.create("VehicleRoot");
    SceneObject& dock = scene.create("ShowroomDock", &root);
    dock.addComponent<platform::MeshRenderer>().mesh = "dock";

    for (int i = 0; i < kJetSkiCount; ++i) {
        const std::vector<const platform::Texture*> textures = jetSkiColourTextures(scene, i);
        // One material per jet ski, so a new colour on one leaves the others as they are. Taking
        // textures[0] requires at least one colour texture for each.
        platform::Material& material = scene.createMaterial("JetSki" + std::to_string(i) + "Material", textures[0]);
        SceneObject& model = scene.create("ShowroomJetSki" + std::to_string(i), &root);
        model.transform().localPosition = {0.0f, 0.35f, 0.0f};
        model.transform().localRotation = headingRotation(-30.0f);
        auto& mesh = model.addComponent<platform::MeshRenderer>();
        mesh.mesh = "jetski" + std::to_string(i);
        mesh.material = &material;
        if (i > 0) model.setActive(false);
        showroom._vehicles.push_back(&model);
        // CarSelection has separate material and texture fields for each of three jet skis. Index
        // 2 and up all take the last branch, so a fourth model would overwrite the third's
        // entries; it needs its own fields here and a case in colourButtons.
        if (i == 0) {
            showroom._JetSkydumperMaterial = &material;
            showroom._JetSkydumperTextures = textures;
        } else if (i == 1) {
            showroom._jetSkyLoderMaterial = &material;
            showroom._jetSkyLoderTextures = textures;
        } else {
            showroom._JetSkygarbeMaterial = &material;
            showroom._JetSkygarbeTextures = textures;
        }
    }

    SceneObject& cameraObject = scene.create("ShowroomCamera");
    const glm::vec3 eye{0.0f, 1.9f, -6.5f};
    cameraObject.transform().setPosition(eye);
    // From a height of 1.9 the view aims at 0.5 over a distance of 6.5: a drop of 1.4, or about 12
    // degrees downward.
    cameraObject.transform().setRotation(lookRotation(eye, {0.0f, 0.5f, 0.0f}));
    auto& camera = cameraObject.addComponent<platform::Camera>();
    camera.fieldOfView = 60.0f;
    camera.clearColor = {0.55f, 0.78f, 0.95f};
    scene.setMainCamera(&camera);
    auto& orbit = cameraObject.addComponent<game::CameraMove2>();
    orbit.vehicleRoot = &root.transform();
    // On the root, not on the showroom page, so it stays active while that page is hidden.
    root.addComponent<game::ChosenJetSki>().showroom = &showroom;
}

void colourButtons(platform::Scene& scene, SceneObject& panel, int vehicle, game::CarSelection& showroom) {
    // The entry's place in _colourMarks comes from the order of calls, not from vehicle, so this
    // function must run once per jet ski in rising order.
    std::vector<SceneObject*>& marks = showroom._colourMarks.emplace_back();
    for (int c = 0; c < kColoursPerJetSki; ++c) {
        const glm::vec3 rgb = kJetSkiLooks[static_cast<std::size_t>(vehicle)].colors[static_cast<std::size_t>(c)];
        platform::Button& swatch =
            ui::button(scene, panel, "Colour" + std::to_string(vehicle) + std::to_string(c),
                       showroom::swatchPlace(c, kColoursPerJetSki), "", glm::vec4(rgb, 1.0f), "swatch");
        // The colour methods are separate per jet ski, so the click picks one by vehicle. Both
        // numbers are captured by value, since c changes with the loop and vehicle ends with the
        // call.
        swatch.onClick.push_back([&showroom, vehicle, c] {
            if (vehicle == 0) showroom.JetSkyDumperColorChange(c);
            if (vehicle == 1) showroom.jetSkyLoderColorChange(c);
            if (vehicle == 2) showroom.JetSkygarbeColorChange(c);
        });
        // The colour the jet ski wears carries a tick.
        SceneObject& mark =
            ui::image(scene, swatch.sceneObject(), "ColourMark" + std::to_string(vehicle) + std::to_string(c),
                      {{0, 0}, showroom::markSize(kColoursPerJetSki)}, "check")
                .sceneObject();
        mark.setActive(false);
        marks.push_back(&mark);
    }
}

}  // namespace

void buildShowroom(platform::Scene& scene, MenuPanels& panels) {
    game::Main_Menu& menu = *panels.menu;
    SceneObject& selection = ui::element(scene, *panels.canvas, "Vechile_Selection", ui::kFullScreen);
    panels.vehicleSelection = &selection;
    menu.Vechile_Selection = &selection;
    auto& click = selection.addComponent<platform::AudioSource>();
    click.clip = "click";
    auto& showroom = selection.addComponent<game::CarSelection>();
    // The component has to exist before the stage, which fills its vehicle, material and texture
    // fields.
    buildStage(scene, showroom);

    SceneObject& panel = ui::element(scene, selection, "CarSelectionPanel", ui::kFullScreen);
    showroom._carSelection = &panel;
    showroom._modeSelection = panels.modeSelection;
    showroom._mainMenuPanel = panels.mainPanel;
    showroom._mainMenuCanvas = panels.canvas;
    for (int i = 0; i < kJetSkiCount; ++i)
        showroom._prices[static_cast<std::size_t>(i)] = kJetSkiPrices[static_cast<std::size_t>(i)];

    ui::portrait(ui::label(scene, panel, "ShowroomTitle", {{0, -100}, {1000, 110}, ui::kTop}, "SHOWROOM", 76.0f,
                           ui::colors::kGold)
                     .sceneObject(),
                 ui::kPortraitTitle, ui::kPortraitScale, ui::kTop);
    platform::Button& left = ui::button(scene, panel, "LeftButton", {{-760, -70}, {140, 180}}, "<");
    // showroom refers to a component owned by the scene, not to a local object, so the click
    // handlers may keep the reference after this function returns.
    left.onClick.push_back([&showroom] { showroom.left(); });
    platform::Button& right = ui::button(scene, panel, "RightButton", {{760, -70}, {140, 180}}, ">");
    right.onClick.push_back([&showroom] { showroom.right(); });
    // While the offer is out of reach (a grey BUY the arrows pass by), browsing on is the main action.
    ui::mainAction(left);
    ui::mainAction(right);
    ui::portrait(left.sceneObject(), ui::kPortraitScale);
    ui::portrait(right.sceneObject(), ui::kPortraitScale);
    showroom._leftButton = &left.sceneObject();
    showroom._rightButton = &right.sceneObject();

    // The offer stands clear of the advert banner along the bottom edge.
    const float offerY = ui::kBannerClearance + 60.0f;
    platform::Button& buy =
        ui::button(scene, panel, "BuyButton", {{0, offerY}, {360, 120}, ui::kBottom}, "BUY", ui::colors::kGo);
    buy.onClick.push_back([&showroom] { showroom.buy(); });
    ui::mainAction(buy);
    // SELECT has the same place and size as BUY, so the two must not be shown together; both are
    // handed over so that CarSelection can switch between them.
    platform::Button& select =
        ui::button(scene, panel, "SelectButton", {{0, offerY}, {360, 120}, ui::kBottom}, "SELECT", ui::colors::kGo);
    ui::mainAction(select).onClick.push_back([&showroom, &menu] {
        showroom.select();
        menu.Select();
    });
    showroom._buy = &buy.sceneObject();
    showroom._buyColor = ui::colors::kGo;
    showroom._select = &select.sceneObject();
    // Centred 125 above the offer: half of 120 and half of 90 make 105, which leaves 20 units
    // between them.
    platform::Button& price = ui::button(scene, panel, "PriceButton", {{0, offerY + 125.0f}, {300, 90}, ui::kBottom},
                                         "0", ui::colors::kGold, "coin");
    showroom._priceButton = &price;
    // On a tall window the offer and its price grow upward from the same clearance.
    const float portraitOfferY = ui::kBannerClearance + 100.0f;
    ui::portrait(buy.sceneObject(), {0, portraitOfferY}, ui::kPortraitScale, ui::kBottom);
    ui::portrait(select.sceneObject(), {0, portraitOfferY}, ui::kPortraitScale, ui::kBottom);
    ui::portrait(price.sceneObject(), {0, portraitOfferY + 180.0f}, ui::kPortraitScale, ui::kBottom);
    platform::Button& coins =
        ui::button(scene, panel, "CoinsButton", {{-220, -80}, {320, 100}, {1, 1}}, " 0", ui::colors::kGold, "coin");
    showroom._coins = &coins;
    ui::portrait(coins.sceneObject(), {-260, -120}, ui::kPortraitScale, {1, 1});
    platform::Button& back = ui::button(scene, panel, "ShowroomBack", {{140, -90}, {220, 100}, {0, 1}}, "BACK");
    back.onClick.push_back([&showroom] { showroom.back(); });
    ui::portrait(back.sceneObject(), ui::kPortraitTopLeft, ui::kPortraitScale, {0, 1});

    // One round adds one entry to _sheetPrices, Spacifcation, _colourMarks and
    // _vehicleColorPanels. Skipping a round for some jet ski would shift each later entry.
    for (int i = 0; i < kJetSkiCount; ++i) {
        SceneObject& sheet =
            ui::panel(scene, panel, "Spacifcation" + std::to_string(i), {{300, 190}, {440, 300}, {0, 0.5f}});
        ui::label(scene, sheet, "SpecName" + std::to_string(i), {{0, 80}, {420, 70}},
                  kJetSkiLooks[static_cast<std::size_t>(i)].name, 46.0f, ui::colors::kGold);
        ui::label(scene, sheet, "SpecStats" + std::to_string(i), {{0, -20}, {420, 60}},
                  kJetSkiLooks[static_cast<std::size_t>(i)].blurb, 30.0f);
        // "OWNED" once the jet ski is the player's; the showroom writes it when it opens.
        showroom._sheetPrices.push_back(&ui::label(
            scene, sheet, "SpecPrice" + std::to_string(i), {{0, -90}, {420, 60}},
            std::to_string(kJetSkiPrices[static_cast<std::size_t>(i)]) + " COINS", 30.0f, ui::colors::kGold));
        ui::portrait(sheet, {-470, 640}, ui::kPortraitScale);  // above the jet ski, beside its colours
        // Matches buildStage, which leaves model 0 active: sheet, colours and model start on the
        // same jet ski.
        if (i > 0) sheet.setActive(false);
        showroom.Spacifcation.push_back(&sheet);

        SceneObject& colours = ui::panel(scene, panel, "ColorPanel" + std::to_string(i),
                                         {{-300, 230}, showroom::kColourPanelSize, {1, 0.5f}});
        ui::label(scene, colours, "ColorTitle" + std::to_string(i), {{0, 60}, {440, 50}}, "COLOURS", 32.0f);
        colourButtons(scene, colours, i, showroom);
        ui::portrait(colours, {470, 640}, ui::kPortraitScale);
        if (i > 0) colours.setActive(false);
        showroom._vehicleColorPanels.push_back(&colours);
    }

    // The hint points at the browse-right arrow.
    showroom._animatingHand =
        &ui::image(scene, panel, "AnimatingHand", {{770, -230}, {120, 120}}, "hand").sceneObject();
    // On a tall window the arrow is scaled, so the hand sits 230 below its centre instead of 160.
    ui::portrait(*showroom._animatingHand, {760, -300}, ui::kPortraitScale);

    // A purchase: confetti over the jet ski and a word on what happened, with its own sound.
    SceneObject& bought = ui::image(scene, panel, "PurchaseEffect", {{0, 60}, {900, 520}}, "confetti").sceneObject();
    // The text is a child of the confetti, so one setActive shows or hides both.
    ui::label(scene, bought, "PurchaseEffectText", {{0, 200}, {800, 110}}, "IT'S YOURS!", 84.0f, ui::colors::kGold);
    ui::portrait(bought, {0, 200}, ui::kPortraitScale);
    bought.setActive(false);
    showroom._purchaseEffect = &bought;
    // Parented to the page and not to the effect, so hiding the confetti does not switch its sound
    // off.
    auto& purchaseSound = scene.create("PurchaseSound", &selection).addComponent<platform::AudioSource>();
    purchaseSound.clip = "purchase";
    showroom._purchaseSound = &purchaseSound;

    // Dims and blocks the showroom, so that the focus and the clicks stay on its OK.
    SceneObject& notEnough = ui::panel(scene, panel, "NotEnoughPanel", ui::kFullScreen, ui::colors::kDim);
    SceneObject& notEnoughBox = ui::panel(scene, notEnough, "NotEnoughBox", {{0, 0}, {760, 360}}, ui::colors::kStop);
    ui::portrait(notEnoughBox, ui::kPortraitScale);
    ui::label(scene, notEnoughBox, "NotEnoughText", {{0, 70}, {700, 100}}, "NOT ENOUGH COINS", 56.0f);
    ui::button(scene, notEnoughBox, std::string(game::buttons::kNotEnoughOk), {{0, -90}, {240, 100}}, "OK")
        .onClick.push_back([&showroom] { showroom.exitNotEnough(); });
    // The dimmed layer is the last child added to the panel, after everything it has to cover; add
    // new controls before it.
    notEnough.setActive(false);
    showroom._notEnoughPanel = &notEnough;

    // Hides everything built under selection at once. The stage is not part of it: VehicleRoot and
    // the camera were created without a parent, so they stay active.
    selection.setActive(false);
}

}  // namespace scenes
