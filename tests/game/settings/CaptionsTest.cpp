// What a caption says for a sound heard from each side, at the edges between the sides, and for
// sounds that get none.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/settings/Captions.h"

using game::Captions;

TEST(CaptionsTest, TheSideIsWhereTheSoundIsAsTheEarsAreTurned) {
    const engine::Vector3 ear{10, 1.6f, 10};
    const engine::Quaternion ahead{1, 0, 0, 0};
    const engine::Quaternion turnedRight = engine::AngleAxis(90, engine::Vec3::up);
    struct Case {
        const char* clip;
        engine::Vector3 at;
        engine::Quaternion turn;
        const char* says;
    } cases[] = {
        {"shot_rifle", {10, 1, 20}, ahead, "GUNFIRE (AHEAD)"},
        {"shot_rifle", {20, 1, 10}, ahead, "GUNFIRE (RIGHT)"},
        {"shot_rifle", {0, 1, 10}, ahead, "GUNFIRE (LEFT)"},
        {"explosion", {10, 0, 0}, ahead, "EXPLOSION (BEHIND)"},
        // 44 degrees off is still ahead, 46 is to the side; 134 is the side, 136 behind.
        {"shot_smg", {10 + 9.657f, 1, 20}, ahead, "GUNFIRE (AHEAD)"},
        {"shot_smg", {10 + 10.355f, 1, 20}, ahead, "GUNFIRE (RIGHT)"},
        {"soldier_taunt_2", {10 - 10.355f, 1, 0}, ahead, "SOLDIER SHOUTS (LEFT)"},
        {"soldier_taunt_2", {10 - 9.657f, 1, 0}, ahead, "SOLDIER SHOUTS (BEHIND)"},
        // Turned to face +x, what was on the right is ahead and what was ahead is on the left.
        {"soldier_alert", {20, 1, 10}, turnedRight, "SOLDIER ALERTED (AHEAD)"},
        {"enemy_die", {10, 1, 20}, turnedRight, "SOLDIER CRIES OUT (LEFT)"},
        // Right at the ears there is no side to tell.
        {"explosion", {10, 5, 10}, ahead, "EXPLOSION"},
        {"weapon_reload", {20, 1, 10}, ahead, ""},
        {"soldier_step_1", {20, 1, 10}, ahead, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Captions::For(c.clip, c.at, ear, c.turn), c.says) << c.clip;
}
