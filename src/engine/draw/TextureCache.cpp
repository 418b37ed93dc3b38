/*
 * Keeps decoded pictures as textures by path and moves each asynchronous load through a shared
 * Request: queued for decoding, filled in by a worker, then finished on the main thread. The mutex
 * guards the request queues, the prefetched map and the decoded flags; textures_ and toPrepare_
 * are touched without it, so their users must stay on the main thread. Workers start with the
 * first queued decode and are joined by the destructor. Decodes may finish in any order, yet
 * completions run in request order because only the front of requests_ is ever taken.
 */
#include "engine/draw/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/draw/ImageCodec.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// Decoding is bound by the CPU; a few threads cover the atlases of a start without crowding the
// main thread.
unsigned workerCount() {
    // hardware_concurrency() may return 0 when the count is unknown, which the clamp turns into 1;
    // 16 cores give 4.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

} // namespace

TextureCache& TextureCache::getInstance() {
    std::unique_ptr<TextureCache>& instance = instanceSlot();
    // Also true after destroyInstance(), so a later call builds a fresh, empty cache.
    if (!instance) {
        instance.reset(new TextureCache());
    }
    return *instance;
}

void TextureCache::destroyInstance() {
    instanceSlot().reset();
}

TextureCache::~TextureCache() {
    // The hook calls getInstance(), so one left behind would create a new cache on the next frame.
    // An expired token means the Director has already dropped it.
    if (!hookAlive_.expired()) {
        if (Director* director = Director::getInstanceIfExists()) {
            director->removeFrameStartHook(hookId_);
        }
    }
    stopWorkers();
}

void TextureCache::ensureFrameHook() {
    if (!hookAlive_.expired()) {
        return;
    }
    // The hook's lambda owns the only lasting reference to the token, so hookAlive_ expires
    // exactly when the lambda is destroyed.
    auto token = std::make_shared<int>(0);
    hookAlive_ = token;
    hookId_ = Director::getInstance().addFrameStartHook(
        [token] { TextureCache::getInstance().processAsyncCompletions(); });
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& path) {
    if (RefPtr<Texture2D> cached = getTextureForKey(path)) {
        return cached;
    }
    Image image;
    if (std::shared_ptr<Request> prefetched = takePrefetched(path)) {
        std::unique_lock lock(mutex_);
        // The wait gives up the mutex, so a worker can store the pixels and set the flag. The
        // request has left prefetched_ by now, and the local pointer keeps it alive.
        workDone_.wait(lock, [&prefetched] { return prefetched->decoded; });
        image = std::move(prefetched->image);
    } else {
        image = decodeImageFile(path);
    }
    RefPtr<Texture2D> texture = Texture2D::createWithImageFile(std::move(image), path);
    // A failed load leaves no entry, so the next call for the path tries the file again.
    if (!texture) {
        logWarning("cannot load texture " + path);
        return nullptr;
    }
    textures_[path] = texture;
    prepare(*texture);
    return texture;
}

void TextureCache::prepare(Texture2D& texture) {
    if (Director* director = Director::getInstanceIfExists()) {
        if (Renderer* renderer = director->getRenderer()) {
            renderer->prepareTexture(texture);
        }
    }
}

std::string TextureCache::resolvedFilePath(const std::string& path) {
    // Resolved once, on the main thread, so a worker never reads the resource root the main thread
    // may change.
    std::error_code error;
    const std::filesystem::path full = FileAccess::getInstance().fullPath(path);
    const std::filesystem::path absolute = std::filesystem::absolute(full, error);
    return (error ? full : absolute).string();
}

std::shared_ptr<TextureCache::Request> TextureCache::newRequest(const std::string& path) {
    auto request = std::make_shared<Request>();
    request->path = path;
    request->filePath = resolvedFilePath(path);
    return request;
}

void TextureCache::prefetchImages(const std::vector<std::string>& paths) {
    if (!kDecodesOnWorker) {
        return;
    }
    std::lock_guard lock(mutex_);
    for (const std::string& path : paths) {
        // Entries are added inside the loop, so a path listed twice is queued once.
        if (textures_.contains(path) || prefetched_.contains(path)) {
            continue;
        }
        std::shared_ptr<Request> request = newRequest(path);
        prefetched_[path] = request;
        queueDecoding(request);
    }
}

std::shared_ptr<TextureCache::Request> TextureCache::takePrefetched(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto it = prefetched_.find(path);
    if (it == prefetched_.end()) {
        return nullptr;
    }
    std::shared_ptr<Request> request = std::move(it->second);
    prefetched_.erase(it);
    return request;
}

void TextureCache::addImageAsync(const std::string& path, LoadCallback callback) {
    const bool cached = textures_.contains(path);
    // Done before this method locks: takePrefetched() takes the same mutex, which is not
    // recursive.
    const std::shared_ptr<Request> prefetched = cached ? nullptr : takePrefetched(path);
    const std::shared_ptr<Request> request = prefetched ? prefetched : newRequest(path);
    request->alreadyCached = cached;
    request->callback = std::move(callback);
    ensureFrameHook();
    std::lock_guard lock(mutex_);
    // Numbering and queueing under one lock keep requests_ sorted by sequence, which the cut-off
    // in processAsyncCompletions() relies on.
    request->sequence = nextSequence_++;
    requests_.push_back(request);
    if (cached) {
        request->decoded = true;
    } else if (!prefetched) {
        queueDecoding(request); // a prefetched one is decoding already
    }
}

// Called with the lock held.
void TextureCache::queueDecoding(const std::shared_ptr<Request>& request) {
    toDecode_.push_back(request);
    if (!kDecodesOnWorker) {
        return;
    }
    if (workers_.empty()) {
        startWorkers();
    }
    workAvailable_.notify_one();
}

// Runs with the lock held by the caller of queueDecoding(), so new threads block on the mutex
// until the request is queued and the lock released.
void TextureCache::startWorkers() {
    stopping_ = false;
    for (unsigned i = 0; i < workerCount(); ++i) {
        workers_.emplace_back([this] { workerLoop(); });
    }
}

void TextureCache::workerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        workAvailable_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
        // Stopping comes before remaining work: requests still in toDecode_ are left undecoded.
        if (stopping_) {
            return;
        }
        std::shared_ptr<Request> request = toDecode_.front();
        toDecode_.pop_front();
        const std::string path = request->filePath;
        // Decoding runs unlocked so that workers overlap and the main thread can go on queueing.
        // The local pointer keeps the request alive even if removeAllTextures() drops it
        // meanwhile.
        lock.unlock();
        Image image = decodeImageFile(path);
        lock.lock();
        request->image = std::move(image);
        request->decoded = true;
        // Wakes all waiters, since addImage() waits for one request and waitForDecoding() for
        // many.
        workDone_.notify_all();
    }
}

void TextureCache::stopWorkers() {
    {
        // The lock must end before the joins: a worker needs the mutex to see stopping_, so
        // joining while holding it would deadlock.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
    workers_.clear();
}

void TextureCache::decodeWaitingRequests(std::size_t most) {
    for (std::size_t done = 0; done < most && !toDecode_.empty(); ++done) {
        std::shared_ptr<Request> request = toDecode_.front();
        toDecode_.pop_front();
        request->image = decodeImageFile(request->filePath);
        request->decoded = true;
    }
}

void TextureCache::processAsyncCompletions() {
    if (!toPrepare_.empty()) {
        prepare(*toPrepare_.front());
        toPrepare_.pop_front();
    }
    if (!kDecodesOnWorker) {
        // One picture a frame, so that the frames between show the loading progress.
        decodeWaitingRequests(1);
    }
    // Marks where this pass ends. With nextSequence_ at 5, requests 3 and 4 may complete; one
    // their callbacks add gets number 5 and waits, even if it is cached and so already marked
    // decoded.
    std::uint64_t end = 0;
    {
        std::lock_guard lock(mutex_);
        end = nextSequence_;
    }
    while (true) {
        std::shared_ptr<Request> request;
        {
            // Locked only while taking the front request, because the callback below may call
            // addImageAsync(), which locks again.
            std::lock_guard lock(mutex_);
            if (requests_.empty() || !requests_.front()->decoded || requests_.front()->sequence >= end) {
                return;
            }
            request = requests_.front();
            requests_.pop_front();
        }
        // The same file may have been loaded (or requested) since this request was made.
        RefPtr<Texture2D> texture = getTextureForKey(request->path);
        // This request was never decoded because its texture was cached when it was made. If the
        // texture has been removed since, it has to be loaded synchronously here.
        if (!texture && request->alreadyCached) {
            texture = addImage(request->path);
        } else if (!texture) {
            texture = Texture2D::createWithImageFile(std::move(request->image), request->filePath);
            if (texture) {
                textures_[request->path] = texture;
                toPrepare_.push_back(texture);
            } else {
                logWarning("cannot load texture " + request->path);
            }
        }
        // Runs for failed loads too, with null. The local RefPtr holds the texture during the
        // call.
        if (request->callback) {
            request->callback(texture.get());
        }
    }
}

bool TextureCache::hasPendingLoads() const {
    std::lock_guard lock(mutex_);
    return !requests_.empty();
}

void TextureCache::waitForDecoding() {
    if (!kDecodesOnWorker) {
        decodeWaitingRequests(toDecode_.size());
        return;
    }
    std::unique_lock lock(mutex_);
    workDone_.wait(lock, [this] {
        for (const auto& request : requests_) {
            if (!request->decoded) {
                return false;
            }
        }
        for (const auto& [path, request] : prefetched_) {
            if (!request->decoded) {
                return false;
            }
        }
        return true;
    });
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& path) const {
    const auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, RefPtr<Texture2D> texture) {
    // A null texture is ignored and leaves an existing entry in place; otherwise the entry is
    // replaced.
    if (texture) {
        textures_[key] = std::move(texture);
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(path);
}

// Requests in requests_ stay, so their callbacks still run and may fill the cache again. A dropped
// prefetch already queued is still decoded, but its pixels go with the last reference.
void TextureCache::removeAllTextures() {
    textures_.clear();
    toPrepare_.clear();
    std::lock_guard lock(mutex_);
    prefetched_.clear();
}

} // namespace engine
