// Writes the whole Resources/ tree: atlases, loading pictures, bitmap fonts, sounds, particle
// definitions and skeletal animations, plus a contact sheet of every picture for review.
//
//   velmora_assetgen RESOURCES_DIR [CONTACT_SHEET.png]
//   velmora_assetgen --frame NAME OUT.png      (paints one frame, for a closer look)

#include "Animations.h"
#include "ArmaturePreview.h"
#include "AtlasPacker.h"
#include "ContactSheet.h"
#include "Fonts.h"
#include "FrameCatalog.h"
#include "OggEncoder.h"
#include "OutputFiles.h"
#include "ParticleDefs.h"
#include "PngFile.h"
#include "ScenePreview.h"
#include "Sounds.h"
#include "TaskPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Folders this program owns; emptied first so no stale file survives a rename.
void clearOutput(const fs::path& root) {
    // Only these five folders go; anything else under the root stays. A folder that does not exist
    // is no error for remove_all, so a first run into an empty place works too.
    for (const char* folder : {"Textures", "Fonts", "Audio", "Particles", "Animations"})
        fs::remove_all(root / folder);
}

// The contact sheet finds each frame by its name and stops at the first match, so a second frame
// of that name would show the wrong picture. The throw ends the run in main's catch, before
// anything is painted.
void checkUniqueNames(const std::vector<FrameRecipe>& frames) {
    std::set<std::string> seen;
    for (const FrameRecipe& f : frames)
        if (!seen.insert(f.name).second)
            throw std::runtime_error("frame " + f.name + " is defined twice");
}

// Recipes and results run in parallel: frameArt[i] is painted from frames[i] and fileArt[i] from
// files[i], while atlases and sheets go by atlas number. The tasks hold references into these
// vectors, and the packed frames hold pointers to frameArt, so no vector may grow or shrink once
// the tasks exist.
struct Generated {
    std::vector<FrameRecipe> frames = allFrames();
    std::vector<FileRecipe> files = loadingPictures();
    std::vector<Canvas> frameArt;
    std::vector<Canvas> fileArt;
    std::vector<PackedAtlas> atlases{kAtlasCount};
    std::vector<Canvas> sheets{kAtlasCount};
};

std::vector<std::function<void()>> pictureTasks(Generated& g, const fs::path& root) {
    // Sized before the tasks run: each task then writes its own element only, so they need no
    // lock.
    g.frameArt.resize(g.frames.size());
    g.fileArt.resize(g.files.size());
    std::vector<std::function<void()>> tasks;
    // The big pictures go first so that the small ones fill the gaps at the end.
    for (std::size_t i = 0; i < g.files.size(); ++i)
        tasks.push_back([&g, &root, i] {
            // A loading picture goes to its file at once; a frame only stays in memory until
            // atlasTasks packs it.
            g.fileArt[i] = g.files[i].paint();
            writePng(root / g.files[i].path, g.fileArt[i]);
        });
    for (std::size_t i = 0; i < g.frames.size(); ++i)
        tasks.push_back([&g, i] { g.frameArt[i] = g.frames[i].paint(); });
    return tasks;
}

void addContentTasks(std::vector<std::function<void()>>& tasks, const fs::path& root) {
    for (const BitmapFontRecipe& font : fontRecipes())
        tasks.insert(tasks.begin(), [font, &root] { writeBitmapFont(root / "Fonts", font); });
    // The number is taken while the list is built, not when a task runs, so the first sound gets
    // 0x56454c01 and the second 0x56454c02 whichever finishes first.
    int serial = 1;
    for (const SoundRecipe& sound : soundRecipes())
        tasks.push_back([sound, &root, s = serial++] {
            writeOggVorbis(root / "Audio" / (sound.name + ".ogg"), sound.make(), 0x56454c00 + s);
        });
    // All particle and animation files share this one task.
    tasks.push_back([&root] {
        for (const ParticleFile& p : particleFiles())
            writeTextFile(root / p.path, p.def.toPlist().document());
        for (const Armature& a : allArmatures())
            writeTextFile(root / "Animations" / (a.name + ".ExportJson"), a.json());
    });
}

// These tasks read frameArt, so they may start only when the picture tasks are done. Each goes
// through the whole frame list and keeps the frames of its own atlas, in catalog order.
std::vector<std::function<void()>> atlasTasks(Generated& g, const fs::path& root) {
    std::vector<std::function<void()>> tasks;
    for (int atlas = 0; atlas < kAtlasCount; ++atlas)
        tasks.push_back([&g, &root, atlas] {
            std::vector<PackedFrame> frames;
            for (std::size_t i = 0; i < g.frames.size(); ++i)
                if (static_cast<int>(g.frames[i].atlas) == atlas)
                    frames.push_back({g.frames[i].name, &g.frameArt[i]});
            const char* name = atlasName(static_cast<Atlas>(atlas));
            g.atlases[static_cast<std::size_t>(atlas)] = packAtlas(name, std::move(frames));
            // The sheet that writeAtlas returns is kept because writeSheet crops the frames out of
            // it.
            g.sheets[static_cast<std::size_t>(atlas)] =
                writeAtlas(root / "Textures", g.atlases[static_cast<std::size_t>(atlas)]);
        });
    return tasks;
}

// The sheet shows the frames as they were written into the atlases, so a packing fault shows too.
void writeSheet(const Generated& g, const fs::path& path) {
    // shipped and names are filled side by side, so one index serves both. Pointers into shipped
    // are taken only after this loop, since a push_back may move the canvases.
    std::vector<Canvas> shipped;
    std::vector<std::string> names;
    for (std::size_t a = 0; a < g.atlases.size(); ++a)
        for (const PackedFrame& f : g.atlases[a].frames) {
            shipped.push_back(crop(g.sheets[a], f.x, f.y, f.picture->width(), f.picture->height()));
            names.push_back(f.name);
        }
    std::vector<SheetEntry> entries;
    std::vector<const Canvas*> gems;
    const Canvas* background = nullptr;
    for (const FrameRecipe& recipe : g.frames) {
        // The place in names is the place in shipped. This counts on every recipe having been
        // packed into one of the atlases.
        const auto it = std::find(names.begin(), names.end(), recipe.name);
        const Canvas* picture = &shipped[static_cast<std::size_t>(it - names.begin())];
        entries.push_back({recipe.name, picture});
        // The prefix has 11 characters, so a length of 16 leaves one character and ".png":
        // "game_block_3.png" counts as a gem, a longer name such as "game_block_12.png" does not.
        if (recipe.name.starts_with("game_block_") && recipe.name.size() == 16)
            gems.push_back(picture);
        if (recipe.name == "game_bg.png")
            background = picture;
    }
    for (std::size_t i = 0; i < g.files.size(); ++i)
        entries.push_back({fs::path(g.files[i].path).filename().string(), &g.fileArt[i]});
    // Previews ask by bare file name for frames and loading pictures alike, and get null for an
    // unknown name. The tasks below call this at the same time, so entries must be complete by
    // now.
    const FrameLookup lookup = [&entries](const std::string& name) -> const Canvas* {
        for (const SheetEntry& e : entries)
            if (e.name == name)
                return e.picture;
        return nullptr;
    };
    const auto previews = {previewLoadingScreen, previewGameScreen, previewHomeScreen,
                           previewGameOverForm,  previewReviveForm, previewRateForm};
    const std::vector<Armature> armatures = allArmatures();
    // The pointers lead into armatures, which has to outlive the tasks.
    std::vector<std::pair<const Armature*, const Movement*>> movements;
    for (const Armature& a : armatures)
        for (const Movement& m : a.movements)
            movements.emplace_back(&a, &m);
    // One slot for each preview and each movement, made beforehand so that the tasks can fill them
    // in any order.
    std::vector<Canvas> scenes(previews.size());
    std::vector<Canvas> strips(movements.size());
    std::vector<std::function<void()>> tasks;
    std::size_t i = 0;
    for (auto preview : previews)
        tasks.push_back([&, preview, i = i++] { scenes[i] = preview(lookup); });
    for (std::size_t k = 0; k < movements.size(); ++k)
        tasks.push_back([&, k] {
            const auto [armature, movement] = movements[k];
            const double scale = armature->name == "ani_jiesuan_block" ? 0.42 : 0.38;
            strips[k] = filmstrip(*armature, *movement, lookup, 12, scale, 165);
        });
    runTasks(tasks);
    // The sheet needs the background picture: without a frame named "game_bg.png" none is written.
    if (background)
        writeContactSheet(path, entries, gems, *background, scenes, strips);
}

} // namespace

// Paints the one matching frame and leaves the Resources tree alone. The result is the program's
// exit code: 0 when written, 1 for an unknown name.
int paintOne(const std::string& name, const fs::path& out) {
    for (const FrameRecipe& f : allFrames())
        if (f.name == name) {
            writePng(out, f.paint());
            return 0;
        }
    std::fprintf(stderr, "velmora_assetgen: no frame %s\n", name.c_str());
    return 1;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--frame")
        return paintOne(argv[2], argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR [CONTACT_SHEET.png]\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        const fs::path root = argv[1];
        // By default the sheet lands beside the tree: "out/Resources" gives
        // "out/contact-sheet.png", and a bare "Resources" gives the working directory. With a
        // slash at the end, "out/Resources/" has "out/Resources" as its parent, so the sheet lands
        // inside.
        const fs::path sheet = argc > 2 ? fs::path(argv[2]) : root.parent_path() / "contact-sheet.png";
        clearOutput(root);
        Generated g;
        checkUniqueNames(g.frames);
        std::vector<std::function<void()>> tasks = pictureTasks(g, root);
        addContentTasks(tasks, root);
        // Two rounds, because packing needs the finished frames: the atlas tasks must not start
        // before this round is over. The contact sheet in turn needs the sheets of the second
        // round.
        runTasks(tasks);
        runTasks(atlasTasks(g, root));
        writeSheet(g, sheet);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora_assetgen: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("velmora_assetgen: Resources written in %.2f s\n", seconds);
    return 0;
}
