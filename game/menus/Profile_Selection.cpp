/*
 * Lets the player look through profile pictures, buy them with "cash" and pick one. Selected_Image
 * records the pressed number in current_Img, which Buy_Image and create_profile then act on, so a
 * press decides what they affect. Ownership lives in one preference per picture, written by a
 * purchase and read at the next press. Buying does not store the picture as selected; that takes
 * another press once it is owned.
 */
#include "game/menus/Profile_Selection.h"

#include "engine/store/Prefs.h"
#include "game/menus/Authored.h"
#include "game/menus/Vonk_MenuScript.h"
#include "game/progress/Keys.h"
#include "game/progress/Shop.h"

namespace game {

using engine::Prefs;

namespace {
constexpr const char* kWho = "Profile_Selection";
constexpr float kNoticeTime = 1.0f;  // s a notice stays up
}  // namespace

void Profile_Selection::Describe(engine::TypeInfo<Profile_Selection>& t) {
    t.base<engine::Behaviour>()
        .op("Selected_Image", &Profile_Selection::Selected_Image)
        .op("Buy_Image", &Profile_Selection::Buy_Image)
        .op("create_profile", &Profile_Selection::create_profile)
        .op("wait", &Profile_Selection::wait)
        .op("wait1", &Profile_Selection::wait1);
    ENGINE_DESCRIBE(t, PROFILE_FIELDS);
    ENGINE_DESCRIBE(t, PROFILE_STATE);
}

void Profile_Selection::Start() {
    // Picture 0 is free: it is marked as owned at every start, so there is one that can be
    // selected without buying.
    Prefs::SetInt(keys::Unlock_Image(0), 1);
    // The panel shows the cash its pictures are bought with from the moment it opens.
    ShowCoins();
}

void Profile_Selection::ShowCoins() {
    if (auto* label = menus::Need(*this, TotalCoins, "TotalCoins"))
        label->text = std::to_string(shop::Balance(keys::cash, kWho));
}

void Profile_Selection::Selected_Image(int n) {
    // Everything is cleared first, so at most one picture and one button mark remain, whichever
    // was on before.
    for (int i = 0; i < int(ProfileImage.size()); ++i) {
        menus::Show(*this, ProfileImage[size_t(i)], "ProfileImage", false);
        menus::ShowChild(*this, ProfileButton, i, 0, "ProfileButton", false);
    }
    menus::ShowChild(*this, ProfileButton, n, 0, "ProfileButton", true);
    auto* label = menus::Need(*this, priceImage, "priceImage");
    if (shop::Owned(keys::Unlock_Image(n), kWho)) {
        if (auto* picture = menus::Entry(*this, ProfileImage, n, "ProfileImage"))
            picture->SetActive(true);
        menus::Show(*this, Buy, "Buy", false);
        // Written only for an owned picture, so looking at one that is not owned leaves the saved
        // selection intact.
        Prefs::SetInt(keys::Selected_Image, n);
        if (label) label->gameObject()->SetActive(false);
    } else {
        if (label) {
            label->gameObject()->SetActive(true);
            // The number comes from the caller and the price list may be shorter than the picture
            // list. Without a price the label keeps its old text.
            if (n >= 0 && n < int(Img_Coins.size()))
                label->text = std::to_string(Img_Coins[size_t(n)]);
            else
                menus::Missing(*this, fmt::format("Img_Coins[{}]", n), "does not exist");
        }
        menus::Show(*this, Buy, "Buy", true);
    }
    // Set even when n has no picture or price, which is why Buy_Image checks the range again.
    current_Img = n;
}

void Profile_Selection::Buy_Image() {
    if (current_Img < 0 || current_Img >= int(Img_Coins.size())) {
        menus::Missing(*this, fmt::format("Img_Coins[{}]", current_Img), "does not exist");
        return;
    }
    // Payment comes before the unlock, so a refused purchase changes no ownership and only raises
    // the notice that wait takes down after a second.
    if (!shop::Spend(keys::cash, Img_Coins[size_t(current_Img)], kWho)) {
        menus::Show(*this, Notify_Panel, "Notify_Panel", true);
        Invoke(&Profile_Selection::wait, kNoticeTime);
        return;
    }
    Prefs::SetInt(keys::Unlock_Image(current_Img), 1);
    // Must follow the spending, since the label is filled from the balance as stored at this
    // moment.
    ShowCoins();
    menus::Show(*this, Buy, "Buy", false);
    menus::Show(*this, Congs_Panel, "Congs_Panel", true);
    if (auto* picture = menus::Entry(*this, ProfileImage, current_Img, "ProfileImage"))
        picture->SetActive(true);
    Invoke(&Profile_Selection::wait1, kNoticeTime);
}

void Profile_Selection::create_profile() {
    Vonk_MenuScript* menu = menus::Need(*this, main, "main");
    if (!menu) return;
    // The count comes from this panel's list while the objects come from the menu's, so the two
    // lists need matching numbers. The saved selection is not touched.
    for (int i = 0; i < int(ProfileImage.size()); ++i)
        if (auto* picture = menus::Entry(*this, menu->ProfileImage, i, "main.ProfileImage"))
            picture->SetActive(false);
    if (auto* picture = menus::Entry(*this, menu->ProfileImage, current_Img, "main.ProfileImage"))
        picture->SetActive(true);
}

void Profile_Selection::wait() {
    menus::Show(*this, Notify_Panel, "Notify_Panel", false);
}

void Profile_Selection::wait1() {
    menus::Show(*this, Congs_Panel, "Congs_Panel", false);
}

}  // namespace game
