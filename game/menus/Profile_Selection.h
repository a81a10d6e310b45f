#pragma once
// The profile pictures of the profile panel: each is shown when pressed, bought for "cash",
// and selected only when pressed while owned. The menu controller shows the selected one on
// the main panel when it starts; `create_profile` puts the one on show there for this visit.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class Vonk_MenuScript;

#define PROFILE_FIELDS(X)                                                                      \
    X(std::vector<engine::Ref<engine::GameObject>>, ProfileButton, {})                         \
    X(std::vector<engine::Ref<engine::GameObject>>, ProfileImage, {}) /* the large pictures */ \
    X(std::vector<int>, Img_Coins, {})                                /* prices in "cash" */   \
    X(engine::Ref<engine::GameObject>, Buy, {})                                                \
    X(engine::Ref<engine::Text>, priceImage,                                                   \
      {}) /* its object is shown only for a picture not owned */                               \
    X(engine::Ref<engine::GameObject>, Notify_Panel, {}) /* not enough coins, for 1 s */       \
    X(engine::Ref<engine::GameObject>, Congs_Panel, {})  /* bought, for 1 s */                 \
    X(engine::Ref<engine::Text>, TotalCoins, {})         /* "cash", refreshed by a purchase */ \
    X(engine::Ref<Vonk_MenuScript>, main, {})

#define PROFILE_STATE(X) X(int, current_Img, 0) /* the picture on show */

class Profile_Selection : public engine::Behaviour {
public:
    ENGINE_TYPE(Profile_Selection);

    // One entry per picture, at its number. Child 0 of each button marks the picture on show.
    ENGINE_FIELDS(PROFILE_FIELDS)

    void Start() override;

    void Selected_Image(int Img_no);
    void Buy_Image();
    void create_profile();
    void wait();
    void wait1();

private:
    void ShowCoins();
    ENGINE_FIELDS(PROFILE_STATE)
};

}  // namespace game
