/*
 * Parses the input as a property list and walks the whole tree, asking each value for every kind
 * whatever it really holds.
 */
#include "FuzzInput.h"
#include "engine/draw/PropertyList.h"

namespace {

// Asks every value for every kind, as readers of hand-edited files do.
void visit(const engine::PropertyList& value) {
    (void)value.asString();
    (void)value.asInt(1);
    (void)value.asDouble(1);
    (void)value.asFloat(1);
    (void)value.asBool(true);
    (void)value.asData();
    // The recursion ends at values that give neither array items nor dictionary entries.
    for (const engine::PropertyList& item : value.asArray()) {
        visit(item);
    }
    for (const auto& [key, item] : value.asDictionary()) {
        visit(item);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto document = engine::PropertyList::parse(fuzzText(data, size))) {
        visit(*document);
    }
    return 0;
}
