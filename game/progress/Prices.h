#pragma once
// What guns cost in "cash", in one place. The six-slot shop's built-in prices by slot, and the
// guns of the mission carousel (the ones a mission starts with and its weapon panel offers,
// by carousel index): a gun the shop sells too costs what the shop asks for it, so the
// carousel's stands, the shop and the level's weapon panel never name two prices for one gun.
#include <array>

namespace game::prices {

// Slots 0 and 1 are free; 2 to 5 are sold under "G2" to "G5".
inline constexpr std::array<int, 6> kShopSlots = {0, 0, 5000, 7000, 8000, 10000};

inline constexpr int kNotSold = -1;

// Carousel guns 0 to 4: the rifle (always owned), the SMG, the shotgun and the sniper rifle
// (the shop's slots 2 and 5), and the pistol, which the carousel has no stand for.
inline constexpr std::array<int, 5> kMissionGuns = {0, 2000, kShopSlots[2], kShopSlots[5],
                                                    kNotSold};

// The price of carousel gun `gun`; kNotSold for a gun that has none.
inline constexpr int MissionGun(int gun) {
    return gun >= 0 && gun < int(kMissionGuns.size()) ? kMissionGuns[size_t(gun)] : kNotSold;
}

}  // namespace game::prices
