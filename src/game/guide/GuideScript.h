#pragma once

#include "guide/GuideType.h"
#include "guide/StepData.h"

#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

// Reads the script of one mode from the text of the scripts file: the steps of the first script of
// that type, in file order. Nothing when the text is not a non-empty JSON array or holds no script of
// that type; a script without steps reads as an empty list. Steps that are not objects are skipped,
// and every key that is missing or of the wrong kind reads as its default (a missing board or tray
// string as empty, an array of fewer than two numbers as (0, 0), a head that is not two whole
// numbers as (0, 0)).
std::optional<std::vector<StepData>> readGuideScript(std::string_view text, GuideType type);

} // namespace velmora
