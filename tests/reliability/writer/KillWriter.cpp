// A writer for the kill tests: on one writable folder it opens the stored
// settings as the game does, says "ready", waits for a line on its input,
// then writes settings and snapshot pictures through the engine without end,
// drawn from a seed, until it is killed. Before each write it prints what it
// is about to write and after the call has returned "done", so whoever kills
// it knows which writes returned.
//
//   kill_writer FOLDER SEED
//
//   begin set KEY TYPE VALUE      TYPE: bool, int, float, double, string
//   begin png NAME WIDTH HEIGHT PATTERN
//   done
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "KillWriterPicture.h"
#include "kiln/image/Image.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UserDefault.h"

namespace {

const char* const kTypes[] = {"bool", "int", "float", "double", "string"};
const char* const kPictures[] = {"mixture.png", "carame_mixture.png", "dec.png"};
constexpr int kKeys = 12;

void say(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kill_writer FOLDER SEED\n");
        return 2;
    }
    kiln::FileUtils* files = kiln::FileUtils::getInstance();
    files->setWritablePath(argv[1]);
    const std::string folder = files->getWritablePath();
    kiln::UserDefault* settings = kiln::UserDefault::getInstance();
    say("ready");
    std::string go;
    if (!std::getline(std::cin, go))
        return 0;

    std::mt19937_64 random(std::strtoull(argv[2], nullptr, 10));
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (;;) {
        if (between(0, 9) < 7) {
            // A key keeps its type, so a value read back is read as it was set.
            const int k = between(0, kKeys - 1);
            const std::string type = kTypes[k % 5];
            const std::string key = "key" + std::to_string(k);
            std::string value;
            if (type == "bool")
                value = between(0, 1) ? "true" : "false";
            else if (type == "int")
                value = std::to_string(between(-1000000, 1000000));
            else if (type == "float")
                value = std::to_string(between(-100000, 100000) / 8);  // exact in a float
            else if (type == "double")
                value = std::to_string(between(-1000000, 1000000)) + ".25";
            else
                for (int n = between(1, 4000); n > 0; --n)
                    value += static_cast<char>('a' + between(0, 25));
            say("begin set " + key + " " + type + " " + value);
            if (type == "bool")
                settings->setBoolForKey(key, value == "true");
            else if (type == "int")
                settings->setIntegerForKey(key, std::stoi(value));
            else if (type == "float")
                settings->setFloatForKey(key, std::stof(value));
            else if (type == "double")
                settings->setDoubleForKey(key, std::stod(value));
            else
                settings->setStringForKey(key, value);
        } else {
            const std::string name = kPictures[between(0, 2)];
            const int width = between(16, 640), height = between(16, 640), pattern = between(0, 255);
            say("begin png " + name + " " + std::to_string(width) + " " + std::to_string(height) + " " +
                std::to_string(pattern));
            std::vector<uint8_t> pixels = KillWriterPicture::pixels(width, height, pattern);
            kiln::Image* image = new kiln::Image();
            image->initWithRawData(pixels.data(), width, height);
            image->saveToPNG(folder + name);
            image->release();
        }
        say("done");
    }
}
