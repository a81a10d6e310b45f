#pragma once
// Ads that follow a panel's visibility, attached to the panels that carry them. While a
// `loadingad` or `panelad` panel shows, the top banner gives way to an interstitial and a
// bottom-right rectangle; a `splashad` panel only adds the rectangle. Hiding the panel takes the
// rectangle away and brings nothing back: the top banner returns with the next OnShowBannerTop.
#include "engine/core/Component.h"

namespace game {

class loadingad : public engine::Behaviour {
public:
    ENGINE_TYPE(loadingad);
    void OnEnable() override;
    void OnDisable() override;
};

class panelad : public engine::Behaviour {
public:
    ENGINE_TYPE(panelad);
    void OnEnable() override;
    void OnDisable() override;
};

class splashad : public engine::Behaviour {
public:
    ENGINE_TYPE(splashad);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
