#pragma once

namespace velmora {

// How the forms of the rating flow (rate, feedback, thanks) hand over. The flag `fromGameOver` says
// the flow began in place of the game-over form, which the scene brings up once the flow ends.

// Closes the form on top, then tells the scene the flow is over if it began at game over.
void endRateFlow(bool fromGameOver);
// Closes the form on top, then asks the scene for the next form of the flow (MSG_OPEN_FEEDBACK or
// MSG_OPEN_THANKS), handing the flag on as the message's one-byte payload.
void passRateFlowOn(int nextFormMessage, bool fromGameOver);

} // namespace velmora
