/*
 * Turns the first frame that shows a scene past loading into one line on the given stream, then
 * asks the Director to end; `reported_` makes later calls return early.
 */
#include "StartupReport.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/LoadingScene.h"

#include <cstdio>

namespace velmora::desktop {

void StartupReport::frameShown() {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (reported_ || !scene || dynamic_cast<LoadingScene*>(scene)) {
        return;
    }
    reported_ = true;
    using namespace std::chrono;
    const auto unixNanos = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // Elapsed time comes from the steady clock, so a change of the system time during loading
    // cannot distort it.
    const double sinceMade = duration<double, std::milli>(steady_clock::now() - made_).count();
    char line[160];
    std::snprintf(line, sizeof line,
                  "velmora: first frame after loading shown by %lld.%09lld (%.1f ms after start-up began)\n",
                  static_cast<long long>(unixNanos / 1000000000),
                  static_cast<long long>(unixNanos % 1000000000), sinceMade);
    out_ << line << std::flush;
    director.end();
}

} // namespace velmora::desktop
