// A host for scenario tests that records what the game asks of it.
#pragma once

#include "engine/platform/HostBridge.h"
#include "engine/platform/NativeHostRegistry.h"
#include "shell/JniUtils.h"

#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace velmora::testing {

// Every method of the host class, registered in the native bridge. Calls are recorded as
// "name arguments..."; the two ad queries answer the fields.
class RecordingHost {
public:
    // Fills a registry locally and hands it to the bridge only once every method is in it. The
    // registered lambdas capture `this`, so the object has to stay at one address, which the
    // deleted copy operations ensure.
    RecordingHost() {
        auto registry = std::make_unique<engine::NativeHostRegistry>();
        const char* voidMethods[][2] = {
            {"initializeAD", "()V"},
            {"showRewardedAd", "()V"},
            {"showInterstitialAd", "()V"},
            {"submitScore", "(II)V"},
            {"showLeaderboard", "()V"},
            {"doRate", "()V"},
            {"doVibrate", "(I)V"},
            {"onGameExit", "()V"},
            {"logEventSS", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        };
        // These methods answer an empty result; all a test sees of them is the entry in `calls`.
        for (const auto& [name, descriptor] : voidMethods) {
            add(*registry, name, descriptor, [] { return engine::HostResult{}; });
        }
        // The answer reads the field when the game asks, not now, so a test may change it at any
        // point after construction. The query itself is recorded too.
        add(*registry, "isRewardedAdLoaded", "()Z", [this] { return engine::HostResult{rewardedAdLoaded}; });
        add(*registry, "isInterstitialAdLoaded", "()Z",
            [this] { return engine::HostResult{interstitialAdLoaded}; });
        engine::HostBridge::setInstance(std::move(registry));
    }
    // The body runs before the members are destroyed, so the bridge lets go of the registry while
    // the strings it views and the `calls` it appends to still exist.
    ~RecordingHost() { engine::HostBridge::setInstance(nullptr); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // The recorded calls of one method, e.g. "submitScore 1 1001".
    std::vector<std::string> callsOf(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            // The added space keeps a name from matching a longer one that starts with it:
            // "doRate" finds "doRate" and "doRate 1", but not "doRateLater".
            if (call == name || call.starts_with(name + ' ')) {
                found.push_back(call);
            }
        }
        return found;
    }

    bool rewardedAdLoaded = false;
    bool interstitialAdLoaded = false;
    std::vector<std::string> calls;

private:
    void add(engine::NativeHostRegistry& registry, std::string name, std::string descriptor,
             std::function<engine::HostResult()> answer) {
        // A list never moves its elements when it grows, so the views taken from back() survive
        // later additions. A vector could relocate the strings and leave the earlier views
        // dangling.
        names_.push_back(std::move(name));
        descriptors_.push_back(std::move(descriptor));
        const engine::HostMethod method{JniUtils::kHostClass, names_.back(), descriptors_.back()};
        registry.registerMethod(
            method, [this, name = names_.back(), answer](std::span<const engine::HostArgument> arguments) {
                std::string call = name;
                for (const engine::HostArgument& argument : arguments) {
                    if (const int* number = std::get_if<int>(&argument)) {
                        call += ' ' + std::to_string(*number);
                    } else if (const bool* flag = std::get_if<bool>(&argument)) {
                        call += *flag ? " true" : " false";
                    } else {
                        // What is neither int nor bool must be a string view, or std::get throws.
                        // The text goes in without quotes, so a space inside an argument looks
                        // like a separator.
                        call += ' ' + std::string(std::get<std::string_view>(argument));
                    }
                }
                calls.push_back(call);
                return answer();
            });
    }

    // The registry keeps views of these.
    std::list<std::string> names_;
    std::list<std::string> descriptors_;
};

} // namespace velmora::testing
