/*
 * Paints one frame back to front: within the UI pass the touch controls, the ads and then the
 * counter go on in that order, so that each covers what was drawn before it.
 */
#include "app/desktop/WindowFrame.h"

#include "app/desktop/AdsOverlay.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/GameLink.h"
#include "app/desktop/TouchControls.h"

namespace app::desktop {

void DrawFrame(engine::gl::Renderer& r, engine::Engine& e, engine::Vector2 size, const Overlay& o) {
    r.DrawWorld(e, size, {GameLink::SnowFalling()});
    r.BeginUi(e, size, o.highlight);
    if (o.touch && GameLink::InPlay()) {
        o.touch->Layout(size, GameLink::ControlsPanel());
        o.touch->Draw(r.painter());
    }
    if (o.ads) o.ads->Draw(r.painter(), size);
    if (o.stats && o.stats->shown) o.stats->Draw(r.painter(), size, r.stats());
    r.EndUi();
}

}  // namespace app::desktop
