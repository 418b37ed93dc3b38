#pragma once

namespace velmora {

class BaseScene;
struct Telegram;

// The scene's side of the rating flow: the rate form's own button, and the flow's requests for its
// next form (MSG_OPEN_FEEDBACK, MSG_OPEN_THANKS with the flag as payload). Answers whether the
// message was one of those two requests and its form opened.
void openRateForm(BaseScene& scene, bool fromGameOver);
bool openNextRateFlowForm(BaseScene& scene, const Telegram& telegram);

} // namespace velmora
