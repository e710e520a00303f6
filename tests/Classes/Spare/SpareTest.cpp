/*
 * Puts a component into a running scene, checks what it shows and plays, and lets a test alter
 * pack files while the pack stays as it is. Replacing and removing both go through useOverrides,
 * which builds two folders once and points the file search at them. Each then purges the cached
 * lookups, so that later loads see the change.
 */
#include "SpareTest.h"

#include <filesystem>
#include <fstream>

#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/physics/PhysicsWorld.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;
namespace fs = std::filesystem;

Layer* SpareTest::startScene(bool physics, Vec2 gravity)
{
    scene = physics ? Scene::createWithPhysics() : Scene::create();
    if (physics)
        scene->getPhysicsWorld()->setGravity(gravity);
    layer = Layer::create();
    scene->addChild(layer);
    runScene(scene);
    return layer;
}

bool SpareTest::shows(const Node* node, const std::string& tail)
{
    if (!node)
        return false;
    const std::string picture = node->getDescriptionPicture();
    // The length is compared first because the subtraction is unsigned and would wrap for a
    // picture name shorter than the tail.
    return picture.size() >= tail.size() && picture.compare(picture.size() - tail.size(), tail.size(), tail) == 0;
}

bool SpareTest::loopPlaying(const std::string& file) const
{
    for (const AudioCall& call : audio()->callsOf(AudioCall::Op::PlayEffect))
        if (call.file == file && call.loop && audio()->isEffectPlaying(call.id))
            return true;
    return false;
}

void SpareTest::useOverrides()
{
    // A non-empty path means the folders are already built. Building them twice would throw, as
    // create_symlink fails on a name that exists.
    if (!overrides.empty())
        return;
    overrides = writablePath() + "overrides/";
    packView = writablePath() + "pack/";
    fs::create_directories(overrides);
    fs::create_directories(packView);
    // The pack's top-level entries are linked, not copied, so removing a link hides the name and
    // leaves the real file alone.
    for (const auto& entry : fs::directory_iterator(assetRoot()))
        fs::create_symlink(entry.path(), packView + entry.path().filename().string());
    FileUtils::getInstance()->setSearchPaths({overrides, packView});
}

void SpareTest::replaceFile(const std::string& name, const std::string& text)
{
    useOverrides();
    fs::path path = overrides + name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    FileUtils::getInstance()->purgeCachedEntries();
}

void SpareTest::removeFile(const std::string& name)
{
    useOverrides();
    // Only names at the pack's root can be hidden this way.
    fs::remove(packView + name);
    FileUtils::getInstance()->purgeCachedEntries();
}
