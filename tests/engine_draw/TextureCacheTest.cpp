/*
 * Covers PNG decoding and the texture cache: direct loads, asynchronous loads, prefetches and the
 * hand-over of loaded textures to the renderer. The tests drive an asynchronous load by hand in
 * three stages: addImageAsync() files the request, waitForDecoding() blocks until the pictures are
 * decoded, and processAsyncCompletions() runs the callbacks on the calling thread. Under a running
 * Director that last stage happens at the start of a frame, so a harness step takes its place. The
 * cache and the Director are singletons, which the fixture destroys after each of its tests.
 */
#include "engine/draw/TextureCache.h"

#include "DrawTestSupport.h"
#include "engine/draw/ImageCodec.h"
#include "engine/draw/NullRenderer.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <string>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#include <vector>

namespace engine::test {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    // Without this, textures, pending loads or a renderer set by one test would carry over into
    // the next. The last test destroys the cache itself, so destroyInstance() also has to accept a
    // call when no instance is left.
    void TearDown() override {
        TextureCache::destroyInstance();
        Director::destroyInstance();
    }
    // Fetches the instance on every call, because a stored reference would dangle once
    // destroyInstance() has run.
    TextureCache& cache() { return TextureCache::getInstance(); }

    TempDir dir_;
};

TEST(ImageCodecTest, DecodesPremultipliedAndWritesStraightAlpha) {
    TempDir dir;
    const Image straight = makeImage(2, 1, [](int x, int) {
        return x == 0 ? Color4B{200, 100, 50, 255} : Color4B{200, 100, 50, 128};
    });
    const Image decoded = decodeImageFile(dir.writePng("a.png", straight));
    ASSERT_EQ(decoded.width, 2);
    EXPECT_EQ(decoded.pixelAt(0, 0), (Color4B{200, 100, 50, 255}));
    // Round trip through straight alpha loses at most a step of rounding.
    const Color4B half = decoded.pixelAt(1, 0);
    EXPECT_EQ(half.a, 128);
    // Decoding multiplies colour by alpha: 200 * 128 / 255 is about 100, and 100 * 128 / 255 about
    // 50.
    EXPECT_NEAR(half.r, 100, 1);
    EXPECT_NEAR(half.g, 50, 1);
    // A position outside the 2x1 picture reads as transparent black.
    EXPECT_EQ(decoded.pixelAt(5, 5), (Color4B{0, 0, 0, 0}));

    // These bytes begin like a PNG signature but break off before it is complete, so a check of
    // the first four bytes alone would let them through.
    const std::vector<std::uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_TRUE(decodeImage(garbage).empty());
    EXPECT_TRUE(decodeImageFile(dir.file("missing.png")).empty());
    // Writing does not create the directories of the path; it reports failure.
    EXPECT_FALSE(writePngFile(dir.file("no/such/dir/x.png"), straight));
}

// Write callback for stb_image_write, which may deliver one picture in several pieces. Each piece
// is therefore appended to the vector passed as context.
void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

TEST(ImageCodecTest, DecodesOnlyWellFormedPngsWithinTheirSizeBound) {
    const Image picture = makeImage(3, 2, [](int x, int y) {
        return Color4B{uint8_t(x * 80), uint8_t(y * 90), 7, 255};
    });
    const std::vector<std::uint8_t> png = encodePng(picture);
    // The second argument bounds the number of pixels: 3 * 2 = 6 just fits a bound of 6 and is
    // refused at 5.
    EXPECT_EQ(decodeImage(png, 6).width, 3);
    EXPECT_TRUE(decodeImage(png, 5).empty());

    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(appendTo, &jpeg, 3, 2, 4, picture.pixels.data(), 90));
    // The JPEG is complete and valid, but the decoder accepts PNG data only.
    EXPECT_TRUE(decodeImage(jpeg).empty());

    // The chunk after the header claims nearly 2 GB that the bytes do not hold.
    std::vector<std::uint8_t> lying = png;
    // Offset of the second chunk's length field: 8 bytes of signature, then the header chunk with
    // 13 bytes of data and 12 bytes for its length, type and checksum. PNG stores lengths with the
    // high byte first, so the two writes below set the upper half of the number.
    const std::size_t secondChunk = 8 + 12 + 13;
    lying[secondChunk] = 0x7F;
    lying[secondChunk + 1] = 0xFF;
    EXPECT_TRUE(decodeImage(lying).empty());
    // Cuts off the 12-byte end chunk and the last 8 bytes of the chunk before it. A truncated file
    // has to be refused, not decoded as far as it goes.
    std::vector<std::uint8_t> cut(png.begin(), png.end() - 20);
    EXPECT_TRUE(decodeImage(cut).empty());
}

TEST_F(TextureCacheTest, LoadsOnceAndCaches) {
    const std::string path = dir_.writePng("t.png", solidImage(3, 2, Color4B{1, 2, 3, 255}));
    RefPtr<Texture2D> first = cache().addImage(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelsWide(), 3);
    EXPECT_EQ(first->pixelsHigh(), 2);
    EXPECT_EQ(cache().addImage(path), first);
    EXPECT_EQ(cache().getTextureForKey(path), first);
    EXPECT_FALSE(cache().addImage(dir_.file("missing.png")));
    // An existing file that does not decode gives null, just as a missing one does.
    EXPECT_FALSE(cache().addImage(dir_.write("corrupt.png", "not a png")));
    cache().removeTextureForKey(path);
    EXPECT_FALSE(cache().getTextureForKey(path));
}

TEST_F(TextureCacheTest, AsyncCompletionsRunOnThePumpInRequestOrder) {
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        // The first picture is the largest, so it finishes decoding last if order were not kept.
        const int size = i == 0 ? 512 : 4;
        paths.push_back(dir_.writePng("t" + std::to_string(i) + ".png", solidImage(size, size, Color4B{})));
    }
    // The failing load sits between good ones, to show that it keeps its place in the order and
    // still gets its callback, with a null texture. It is the third entry in both expected lists.
    paths.insert(paths.begin() + 2, dir_.file("missing.png"));

    std::vector<std::string> order;
    std::vector<bool> gotTexture;
    for (const std::string& path : paths) {
        cache().addImageAsync(path, [&, path](Texture2D* texture) {
            order.push_back(path);
            gotTexture.push_back(texture != nullptr);
        });
    }
    EXPECT_TRUE(order.empty()); // nothing runs inside the request
    cache().waitForDecoding();
    EXPECT_TRUE(order.empty()); // nor on the worker
    cache().processAsyncCompletions();
    EXPECT_EQ(order, paths);
    EXPECT_EQ(gotTexture, (std::vector<bool>{true, true, false, true, true, true}));
    EXPECT_FALSE(cache().hasPendingLoads());
    EXPECT_TRUE(cache().getTextureForKey(paths[0]));
}

TEST_F(TextureCacheTest, CachedTexturesAndRequestsFromCallbacksWaitForTheNextPump) {
    const std::string a = dir_.writePng("a.png", solidImage(2, 2, Color4B{}));
    const std::string b = dir_.writePng("b.png", solidImage(2, 2, Color4B{}));
    RefPtr<Texture2D> cached = cache().addImage(a);
    std::vector<std::string> calls;
    cache().addImageAsync(a, [&](Texture2D* texture) {
        // Comparing with the texture loaded above shows that the cache answered from its store and
        // did not decode the file again.
        calls.push_back(texture == cached.get() ? "a-cached" : "a-other");
        // This request is made while the completions are being processed. Its callback must not
        // join the pump that is already running, which is why "b" is missing from the first check
        // and appears after the second pump.
        cache().addImageAsync(b, [&](Texture2D* t) { calls.push_back(t ? "b" : "b-null"); });
    });
    EXPECT_TRUE(calls.empty());
    cache().processAsyncCompletions();
    EXPECT_EQ(calls, (std::vector<std::string>{"a-cached"}));
    cache().waitForDecoding();
    cache().processAsyncCompletions();
    EXPECT_EQ(calls, (std::vector<std::string>{"a-cached", "b"}));
}

TEST_F(TextureCacheTest, CompletionsArriveAtTheStartOfAFrame) {
    const std::string path = dir_.writePng("a.png", solidImage(2, 2, Color4B{}));
    for (int director = 0; director < 2; ++director) {
        // Each new Director (a fresh harness) gets the cache's frame hook again.
        testing::Harness harness;
        int calls = 0;
        // The cache outlives the first harness. Without this call the second round would find the
        // texture cached and would not go through decoding again.
        cache().removeAllTextures();
        // A failed load adds 100, so no mix of failures and repeated calls can add up to the
        // expected 1.
        cache().addImageAsync(path, [&](Texture2D* texture) { calls += texture ? 1 : 100; });
        cache().waitForDecoding();
        EXPECT_EQ(calls, 0);
        harness.step();
        EXPECT_EQ(calls, 1);
        // A further frame must not deliver the same completion twice.
        harness.step();
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TextureCacheTest, AssetPathsAreRelativeToTheResourceRoot) {
    dir_.writePng("rel.png", solidImage(5, 3, Color4B{}));
    FileAccess& files = FileAccess::getInstance();
    const std::filesystem::path previousRoot = files.resourceRoot();
    files.setResourceRoot(dir_.path());
    RefPtr<Texture2D> sync = cache().addImage("rel.png");
    // Empties the cache so that the asynchronous request below has to find and decode the file
    // itself.
    cache().removeAllTextures();
    Texture2D* async = nullptr;
    cache().addImageAsync("rel.png", [&](Texture2D* texture) { async = texture; });
    files.setResourceRoot("/nowhere"); // a later change of root does not affect the request
    cache().waitForDecoding();
    cache().processAsyncCompletions();
    // The root is shared by the whole process. It is put back before the ASSERT lines, which leave
    // the test at once when they fail.
    files.setResourceRoot(previousRoot);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->pixelsWide(), 5);
    ASSERT_NE(async, nullptr);
    EXPECT_EQ(async->pixelsHigh(), 3);
}

TEST_F(TextureCacheTest, PrefetchedPicturesGoToTheLoadsThatAskForThemInRequestOrder) {
    const std::string a = dir_.writePng("a.png", solidImage(3, 3, Color4B{}));
    const std::string b = dir_.writePng("b.png", solidImage(5, 5, Color4B{}));
    const std::string c = dir_.writePng("c.png", solidImage(7, 7, Color4B{}));
    const std::string missing = dir_.file("missing.png");
    cache().prefetchImages({a, b, missing});
    EXPECT_FALSE(cache().getTextureForKey(a)); // nothing is cached before a load asks
    cache().waitForDecoding();
    // Rewritten after the prefetch: a load that read the file again would see the new size.
    dir_.writePng("a.png", solidImage(2, 2, Color4B{}));
    dir_.writePng("b.png", solidImage(2, 2, Color4B{}));

    RefPtr<Texture2D> sync = cache().addImage(a);
    ASSERT_TRUE(sync);
    // The file is now 2 pixels wide, so a width of 3 can only come from the prefetched picture.
    EXPECT_EQ(sync->pixelsWide(), 3);
    EXPECT_EQ(cache().addImage(a), sync);
    // Prefetching a file that does not exist is no error in itself; the load that asks for it gets
    // null.
    EXPECT_FALSE(cache().addImage(missing));

    std::vector<int> widths;
    // Here b was decoded during the prefetch while c has yet to be read. The callbacks still
    // follow the order of the requests, c before b, and the width of 5 shows that b used its
    // prefetched picture.
    for (const std::string& path : {c, b}) {
        cache().addImageAsync(
            path, [&](Texture2D* texture) { widths.push_back(texture ? texture->pixelsWide() : 0); });
    }
    cache().waitForDecoding();
    cache().processAsyncCompletions();
    EXPECT_EQ(widths, (std::vector<int>{7, 5}));
}

// Counts the textures handed over ahead of their first draw.
class PreparingRenderer : public NullRenderer {
public:
    // Records the width as the texture's identity, since the test gives every picture a different
    // one.
    void prepareTexture(Texture2D& texture) override { prepared.push_back(texture.pixelsWide()); }
    std::vector<int> prepared;
};

TEST_F(TextureCacheTest, TexturesOfAsyncLoadsAreHandedToTheRendererOneAFrame) {
    PreparingRenderer renderer;
    Director::getInstance().setRenderer(&renderer);
    for (int width : {3, 4, 5}) {
        cache().addImageAsync(dir_.writePng(std::to_string(width) + ".png", solidImage(width, 1, Color4B{})),
                              [](Texture2D*) {});
    }
    cache().waitForDecoding();
    cache().processAsyncCompletions(); // all three arrive, none is uploaded in the same frame
    EXPECT_TRUE(renderer.prepared.empty());
    // Each pump hands over one more texture, in the order of loading. The fourth round expects the
    // same list as the third: a texture is not handed over again.
    for (const std::vector<int>& expected : {std::vector<int>{3}, std::vector<int>{3, 4},
                                             std::vector<int>{3, 4, 5}, std::vector<int>{3, 4, 5}}) {
        cache().processAsyncCompletions();
        EXPECT_EQ(renderer.prepared, expected);
    }
    // The Director lives until TearDown(), longer than the local renderer, so it must let go of
    // the pointer here.
    Director::getInstance().setRenderer(nullptr);
}

TEST_F(TextureCacheTest, DestroyingTheCacheWithLoadsInFlightIsSafe) {
    for (int i = 0; i < 8; ++i) {
        cache().addImageAsync(dir_.writePng("p" + std::to_string(i) + ".png", solidImage(64, 64, Color4B{})),
                              [](Texture2D*) { ADD_FAILURE() << "completion after destruction"; });
    }
    // There was no wait and no pump, so the loads may be at any stage of decoding. Their callbacks
    // have to be dropped, because running one would fail the test.
    TextureCache::destroyInstance();
}

} // namespace
} // namespace engine::test
