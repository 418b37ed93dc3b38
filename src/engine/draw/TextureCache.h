#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/Texture2D.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kDecodesOnWorker = false;
#else
inline constexpr bool kDecodesOnWorker = true;
#endif

// Textures by file path. Loads synchronously, or asynchronously: files are read and decoded on a
// few worker threads at once (where there are no threads, as in a browser without shared memory, on
// the main thread at the start of a frame, one picture a frame), and the completion (texture
// creation, caching, the caller's callback) runs on the main thread in processAsyncCompletions(), in
// request order. The cache runs that itself at the start of every frame through the Director's
// frame-start hooks.
class TextureCache {
public:
    // Receives the texture, or null when the file could not be read or decoded.
    using LoadCallback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    static void destroyInstance();
    ~TextureCache();

    // The cached texture, loading it now when needed; null when it cannot be loaded.
    RefPtr<Texture2D> addImage(const std::string& path);
    // A texture already in the cache is handed over at the next completion pass too, so callbacks
    // always run at the start of a frame and in request order.
    void addImageAsync(const std::string& path, LoadCallback callback);
    // Starts decoding these pictures on the workers now, ahead of the loads that will ask for them
    // (while the window opens, say): the first addImage or addImageAsync of one takes its decoded
    // pixels instead of reading the file again, addImage waiting for them if need be. Nothing is
    // cached, uploaded or called back here; where there are no workers it does nothing.
    void prefetchImages(const std::vector<std::string>& paths);
    // Hands the renderer the next texture an async load made, if any (one a frame: pictures arriving
    // together do not make one long frame; a draw that needs one sooner uploads it itself), then runs
    // the completions whose decoding is done, stopping at the first request still decoding.
    // Requests made by those completions wait for the next call.
    void processAsyncCompletions();
    bool hasPendingLoads() const;
    // Blocks until every request and prefetch made so far is decoded (their completions still wait for
    // processAsyncCompletions()); for tools and tests.
    void waitForDecoding();

    RefPtr<Texture2D> getTextureForKey(const std::string& path) const;
    void addTexture(const std::string& key, RefPtr<Texture2D> texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

private:
    struct Request {
        std::string path;
        std::string filePath;
        LoadCallback callback;
        std::uint64_t sequence = 0;
        bool decoded = false;
        bool alreadyCached = false;
        Image image;
    };

    TextureCache() = default;
    static std::string resolvedFilePath(const std::string& path);
    static std::shared_ptr<Request> newRequest(const std::string& path);
    void queueDecoding(const std::shared_ptr<Request>& request);
    // The prefetched request for `path`, taken out of the prefetched ones; null when there is none.
    std::shared_ptr<Request> takePrefetched(const std::string& path);
    // Main thread, without a worker only.
    void decodeWaitingRequests(std::size_t most);
    void ensureFrameHook();
    // Hands a new texture to the running renderer, so that its upload is not left to the first frame
    // that draws it and its file's pixels need not stay in memory meanwhile.
    static void prepare(Texture2D& texture);
    void startWorkers();
    void workerLoop();
    void stopWorkers();

    std::map<std::string, RefPtr<Texture2D>> textures_;
    // Made by async loads, not yet handed to the renderer; main thread only.
    std::deque<RefPtr<Texture2D>> toPrepare_;
    // Alive while the Director holding our frame-start hook is; a new Director gets a new hook.
    std::weak_ptr<void> hookAlive_;
    std::uint64_t hookId_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable workDone_;
    // Requests in order; the worker fills them front to back, the main thread takes them off the front.
    std::deque<std::shared_ptr<Request>> requests_;
    std::deque<std::shared_ptr<Request>> toDecode_;
    std::map<std::string, std::shared_ptr<Request>> prefetched_;
    std::uint64_t nextSequence_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace engine
