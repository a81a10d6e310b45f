/*
 * Steps through the gun carousel, buys a locked gun and stores the one to be played. The arrows
 * and SelectGun set activeObjectIdx and call ShowActive, which redraws models, specifications and
 * price. Update then sets the buttons and the balance from that index and from isLocked, which
 * LockFree reads afresh from the store. Play stores the choice and switches the main menu's panels
 * or, for a locked gun, goes to ShowDialogs to buy it. A purchase writes just the gun's key, and
 * the next LockFree turns that into an unlocked display.
 */
#include "game/menus/GunSelection.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/menus/Authored.h"
#include "game/menus/MMainMenu.h"
#include "game/progress/Keys.h"
#include "game/progress/Shop.h"

namespace game {

using engine::Prefs;

namespace {
constexpr const char* kWho = "GunSelection";
constexpr int kLastKeyedGun = 8;  // "Gun9"
}  // namespace

void GunSelection::Describe(engine::TypeInfo<GunSelection>& t) {
    t.base<engine::Behaviour>()
        .op("NextVehicle", &GunSelection::NextVehicle)
        .op("PreviousVehicle", &GunSelection::PreviousVehicle)
        .op("SelectGun", &GunSelection::SelectGun)
        .op("Play", &GunSelection::Play)
        .op("ShowDialogs", &GunSelection::ShowDialogs)
        .op("LockFree", &GunSelection::LockFree)
        .op("Wait", &GunSelection::Wait)
        .op("Bact_To_MainMenu", &GunSelection::Bact_To_MainMenu)
        .op("NobtnOnWatchVideo", &GunSelection::NobtnOnWatchVideo)
        .op("watchVideo", &GunSelection::watchVideo)
        .op("Firesound", &GunSelection::Firesound)
        .stat("activeObjectIdx", &GunSelection::activeObjectIdx);
    ENGINE_DESCRIBE(t, LOCKER_FIELDS);
}

void GunSelection::Awake() {
    // Written at every wake, so gun 0 is owned again even after the store has been emptied, and
    // LockFree finds it so from the first frame.
    Prefs::SetInt(keys::GunOwned(0), 1);
}

void GunSelection::Start() {
    ShowBalance();
    engine::AudioListener::volume = 1.0f;
    engine::Time::timeScale = 1;
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
    isLocked = false;
}

void GunSelection::Update() {
    menus::Show(*this, leftButton, "leftButton", activeObjectIdx > 0);
    if (activeObjectIdx < kLastKeyedGun) menus::Show(*this, rightButton, "rightButton", true);
    menus::Show(*this, price, "price", isLocked);
    menus::Show(*this, Lock, "Lock", isLocked);
    menus::Show(*this, BuyButton, "BuyButton", isLocked);
    menus::Show(*this, playButton, "playButton", !isLocked);
    ShowBalance();
    LockFree();
}

void GunSelection::ShowBalance() {
    if (auto* label = menus::Need(*this, totalEarningTxt, "totalEarningTxt"))
        label->text = fmt::format("$ {}", shop::Balance(keys::TotalEarning, kWho));
}

void GunSelection::NextVehicle() {
    vehicleindex += 1;
    activeObjectIdx = vehicleindex;
    const int last = int(GunList.size()) - 1;
    // At the last gun the step is undone: with nine guns, 8 goes to 9 and back to 8. An empty list
    // gives last = -1, and max keeps the index at 0.
    if (activeObjectIdx > last) vehicleindex = activeObjectIdx = std::max(last, 0);
    ShowActive(false);
}

void GunSelection::PreviousVehicle() {
    vehicleindex -= 1;
    activeObjectIdx = vehicleindex;
    if (activeObjectIdx < 0) vehicleindex = activeObjectIdx = 0;
    ShowActive(false);
}

void GunSelection::SelectGun(int id) {
    // The arrows go on from their own position.
    activeObjectIdx = id;
    // With vehicleindex at 2, SelectGun(6) shows gun 6 and a following NextVehicle shows gun 3.
    ShowActive(true);
}

// Hides everything in each list before showing entry id, so no earlier gun stays visible. Only
// SelectGun passes withName; the arrows leave the name plates as they are.
void GunSelection::ShowActive(bool withName) {
    const int id = activeObjectIdx;
    for (int i = 0; i < int(GunList.size()); ++i)
        if (GunList[size_t(i)])
            GunList[size_t(i)]->gameObject()->SetActive(false);
        else
            menus::Missing(*this, fmt::format("GunList[{}]", i));
    // An id outside the list leaves all the models hidden and is logged.
    if (id >= 0 && id < int(GunList.size()) && GunList[size_t(id)])
        GunList[size_t(id)]->gameObject()->SetActive(true);
    else
        menus::Missing(*this, fmt::format("GunList[{}]", id), "does not exist");
    for (auto& spec : Specifications) menus::Show(*this, spec, "Specifications", false);
    if (auto* spec = menus::Entry(*this, Specifications, id, "Specifications"))
        spec->SetActive(true);
    if (withName) {
        for (auto& plate : nameOfGuns) menus::Show(*this, plate, "nameOfGuns", false);
        if (auto* plate = menus::Entry(*this, nameOfGuns, id, "nameOfGuns")) plate->SetActive(true);
    }
    if (auto* label = menus::Need(*this, GunPrice, "GunPrice")) {
        if (id >= 0 && id < int(GunsPrice.size()))
            label->text = fmt::format("${}", GunsPrice[size_t(id)]);
        else
            menus::Missing(*this, fmt::format("GunsPrice[{}]", id), "does not exist");
    }
}

void GunSelection::LockFree() {
    isLocked = !shop::Owned(keys::GunOwned(activeObjectIdx), kWho);
}

void GunSelection::Play() {
    if (isLocked) {
        ShowDialogs();
        return;
    }
    // Stored two above the carousel index: gun 0 becomes 2 and gun 8 becomes 10. Code that reads
    // this key must count the same way.
    Prefs::SetInt(keys::Gun, activeObjectIdx + 2);
    MainMenuShow(&MMainMenu::gunholdpanel, "gunholdpanel", false);
    MainMenuShow(&MMainMenu::EnvHold, "EnvHold", true);
    MainMenuShow(&MMainMenu::startButton, "startButton", false);
    MainMenuShow(&MMainMenu::NextBtn, "NextBtn", true);
}

void GunSelection::ShowDialogs() {
    const int i = activeObjectIdx;
    const std::string key = keys::GunOwned(i);
    // Gun 0 is left out because Awake gives it away. The size test keeps the price lookup below
    // inside GunsPrice.
    const bool sold = i >= 1 && i <= kLastKeyedGun && i < int(GunsPrice.size());
    // Only a key that holds 0 is for sale: a gun owned, or one whose key holds something odd,
    // is not sold again.
    const bool forSale = sold && !shop::Owned(key, kWho) && Prefs::GetInt(key) == 0;
    // Spend is called only when forSale holds, so no other gun costs coins, and the key is written
    // only once Spend has reported success.
    if (forSale && shop::Spend(keys::TotalEarning, GunsPrice[size_t(i)], kWho)) {
        Prefs::SetInt(key, 1);
        if (i <= 3) engine::Log("purchased{}", i);
        return;
    }
    menus::Show(*this, insuficientCash, "insuficientCash", true);
    MainMenuShow(&MMainMenu::header, "header", false);
    MainMenuShow(&MMainMenu::footer, "footer", false);
    MainMenuShow(&MMainMenu::gunholdpanel, "gunholdpanel", false);
}

void GunSelection::Wait() {
    menus::Show(*this, insuficientCash, "insuficientCash", false);
}

// Undoes the panel changes of ShowDialogs: the three main-menu panels return and the notice goes.
// Wait hides the notice alone.
void GunSelection::NobtnOnWatchVideo() {
    MainMenuShow(&MMainMenu::header, "header", true);
    MainMenuShow(&MMainMenu::footer, "footer", true);
    MainMenuShow(&MMainMenu::gunholdpanel, "gunholdpanel", true);
    menus::Show(*this, insuficientCash, "insuficientCash", false);
}

// Leaves for the environment panel without storing a gun, unlike Play.
void GunSelection::Bact_To_MainMenu() {
    MainMenuShow(&MMainMenu::gunholdpanel, "gunholdpanel", false);
    MainMenuShow(&MMainMenu::EnvHold, "EnvHold", true);
}

void GunSelection::MainMenuShow(Panel panel, const char* field, bool shown) {
    if (MMainMenu* menu = MMainMenu::Instance.get())
        menu->Show(menu->*panel, field, shown);
    else
        menus::Missing(*this, fmt::format("the main menu (for {})", field), "is not in the scene");
}

}  // namespace game
