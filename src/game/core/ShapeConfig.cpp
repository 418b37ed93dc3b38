/*
 * Loads the piece catalogue from JSON and hands out copies of its entries by id. Text flows from
 * parse through parseText to readEntry, which turns each object of the root array into one
 * ShapeData and replaces or skips unusable parts instead of rejecting the entry. Ids are positions
 * in shapes_, so entries are only ever appended. Parsing has to come before the first lookup,
 * because until then every id yields the one-block piece.
 */
#include "core/ShapeConfig.h"

#include "core/JsonNumbers.h"
#include "engine/platform/FileAccess.h"

#include <cmath>
#include <optional>
#include <rapidjson/document.h>

namespace velmora {

namespace {

// Shared by getInstance and destroyInstance. After a destroy, the next getInstance builds an empty
// catalogue that has to be parsed again.
std::unique_ptr<ShapeConfig>& instanceSlot() {
    static std::unique_ptr<ShapeConfig> instance;
    return instance;
}

float headComponent(const rapidjson::Value& headPos, rapidjson::SizeType index) {
    if (!headPos.IsArray() || headPos.Size() <= index || !headPos[index].IsNumber()) {
        return 0;
    }
    // Converts cells to design units: 0.5 becomes 41. A number that fits a double but not a float
    // turns infinite here and is replaced by 0 below.
    const float position = static_cast<float>(headPos[index].GetDouble() * ShapeData::kCellSize);
    return std::isfinite(position) ? position : 0;
}

std::optional<ShapeCell> readCell(const rapidjson::Value& cell) {
    if (!cell.IsArray() || cell.Size() < 2) {
        return std::nullopt;
    }
    const auto row = wholeNumber(cell[0]);
    const auto column = wholeNumber(cell[1]);
    if (!row || !column) {
        return std::nullopt;
    }
    return ShapeCell{static_cast<float>(*row), static_cast<float>(*column)};
}

// Needs an object, as FindMember may not be called on other values; parseText checks this first.
ShapeData readEntry(const rapidjson::Value& entry) {
    ShapeData shape;
    const auto head = entry.FindMember("headPos");
    if (head != entry.MemberEnd()) {
        shape.headPos = {headComponent(head->value, 0), headComponent(head->value, 1)};
    }
    const auto coords = entry.FindMember("coords");
    if (coords == entry.MemberEnd() || !coords->value.IsArray()) {
        return shape;
    }
    for (const auto& cellValue : coords->value.GetArray()) {
        if (const auto cell = readCell(cellValue)) {
            shape.coords.push_back(*cell);
        }
    }
    return shape;
}

} // namespace

ShapeConfig* ShapeConfig::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new ShapeConfig());
    }
    return slot.get();
}

void ShapeConfig::destroyInstance() {
    instanceSlot().reset();
}

bool ShapeConfig::parse() {
    return parseText(engine::FileAccess::getInstance().readText(kConfigFile));
}

// The whole text is parsed before anything is added, so a syntax error leaves the catalogue as it
// was. A second successful call appends rather than replaces: ten more objects after ten get ids
// 10 to 19.
bool ShapeConfig::parseText(std::string_view json) {
    if (json.empty()) {
        return false;
    }
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) {
        return false;
    }
    if (!document.IsArray()) {
        return true;
    }
    for (const auto& element : document.GetArray()) {
        if (element.IsObject()) {
            shapes_.push_back(readEntry(element));
        }
    }
    return true;
}

// The target must not be null. For an unknown id both members are overwritten, so nothing of the
// target's previous piece remains.
void ShapeConfig::getShapeData(int id, ShapeData* target) const {
    if (id >= 0 && id < getShapeCount()) {
        *target = shapes_[static_cast<std::size_t>(id)];
        return;
    }
    target->headPos = {0, 0};
    target->coords.assign(1, ShapeCell{0, 0});
}

} // namespace velmora
