/*
 * Turns the JSON text of the tutorial scripts into the step list of one type. readGuideScript
 * parses the text, findScript picks the script, and readStep fills each step through small typed
 * readers. Only a bad document or an absent script fails the whole read; a bad value inside a step
 * falls back to its default. The steps own copies of their strings, because the parsed document
 * ends with the call.
 */
#include "guide/GuideScript.h"

#include "core/JsonNumbers.h"

#include <rapidjson/document.h>

namespace velmora {

namespace {

// `object` must be a JSON object, which the callers check first. The result points into the
// document and lives no longer than it.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Neither 3.0 nor "3" is an int here, so both read as 0. A step number of 0 makes GuideLayer take
// the step for the last one.
int readInt(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsInt() ? value->GetInt() : 0;
}

float readFloat(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsNumber() ? static_cast<float>(value->GetDouble()) : 0;
}

std::string readString(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    // The length is passed on so that a null character inside the string does not cut it short.
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : "";
}

// The first two elements of an array of numbers; nothing when there are fewer or they are not numbers.
std::optional<engine::Vec2> readPair(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    // The size is tested before the elements are touched, as indexing past the end of the array is
    // not allowed.
    if (!value || !value->IsArray() || value->Size() < 2 || !(*value)[0].IsNumber() ||
        !(*value)[1].IsNumber()) {
        return std::nullopt;
    }
    return engine::Vec2{static_cast<float>((*value)[0].GetDouble()),
                        static_cast<float>((*value)[1].GetDouble())};
}

engine::Vec2 readPoint(const rapidjson::Value& object, const char* key) {
    return readPair(object, key).value_or(engine::Vec2{});
}

engine::Size readSize(const rapidjson::Value& object, const char* key) {
    const engine::Vec2 pair = readPoint(object, key);
    return {pair.x, pair.y};
}

BoardCoord readHead(const rapidjson::Value& object) {
    const rapidjson::Value* value = member(object, "validHeadCoord");
    if (!value || !value->IsArray() || value->Size() < 2) {
        return {0, 0};
    }
    const std::optional<int> row = wholeNumber((*value)[0]);
    const std::optional<int> col = wholeNumber((*value)[1]);
    // One bad half discards both: [3, "x"] gives (0, 0), not (3, 0).
    if (!row || !col) {
        return {0, 0};
    }
    return {*row, *col};
}

StepData readStep(const rapidjson::Value& object) {
    StepData step;
    step.step = readInt(object, "step");
    step.blockList = readString(object, "blockList");
    step.shapeList = readString(object, "shapeList");
    step.validHeadCoord = readHead(object);
    step.placeAreaPosition = readPoint(object, "placeAreaPosition");
    step.placeAreaSize = readSize(object, "placeAreaSize");
    step.touchAreaPosition = readPoint(object, "touchAreaPosition");
    step.touchAreaSize = readSize(object, "touchAreaSize");
    step.delay = readFloat(object, "delay");
    return step;
}

const rapidjson::Value* findScript(const rapidjson::Value& root, GuideType type) {
    for (const rapidjson::Value& script : root.GetArray()) {
        // A script without a type reads as 0, which is no GuideType value, so it is passed over.
        if (script.IsObject() && readInt(script, "type") == type) {
            return &script;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::vector<StepData>> readGuideScript(std::string_view text, GuideType type) {
    if (text.empty()) {
        return std::nullopt;
    }
    rapidjson::Document document;
    // The size is needed because a string_view need not end in a null character.
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsArray() || document.Empty()) {
        return std::nullopt;
    }
    const rapidjson::Value* script = findScript(document, type);
    if (!script) {
        return std::nullopt;
    }
    std::vector<StepData> steps;
    const rapidjson::Value* list = member(*script, "steps");
    if (list && list->IsArray()) {
        for (const rapidjson::Value& step : list->GetArray()) {
            // A skipped entry leaves no gap in the list, so step numbers have to count only the
            // entries that are kept.
            if (step.IsObject()) {
                steps.push_back(readStep(step));
            }
        }
    }
    return steps;
}

} // namespace velmora
