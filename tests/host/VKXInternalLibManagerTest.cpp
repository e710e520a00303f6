/*
 * Exercises the manager's album save, its recording mode, its rating call and its tablet check,
 * with files written under the test's writable path. A trace listener registered before each test
 * gathers events in a vector, and the save callback's answers go into another. A test can so
 * compare what the caller was told, what was traced and what lies on disk. Gathering answers in a
 * vector also makes a missing or repeated callback fail, not just a wrong value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "DeviceInfo.h"
#include "HostTest.h"
#include "VKXInternalLibManager.h"
#include "kiln/base/RefPtr.h"
#include "kiln/base/Trace.h"
#include "kiln/image/Image.h"
#include "kiln/platform/UserDefault.h"

namespace {

class VKXInternalLibManagerTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The listener writes through this, so TearDown has to remove it before the fixture is
        // destroyed.
        traceId = kiln::Trace::getInstance()->addListener([this](const nlohmann::json& e) { traced.push_back(e); });
        // 4 x 3 pixels of 4 bytes, 48 in all; the loop makes each of the 12 opaque with a first
        // channel of 200, which the album test looks for after reading the PNG back.
        std::vector<uint8_t> rgba(4 * 3 * 4, 0);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 200;
            rgba[i + 3] = 255;
        }
        image = kiln::RefPtr<kiln::Image>(new kiln::Image());
        image->release();  // the RefPtr holds the only reference
        image->initWithRawData(rgba.data(), 4, 3);
    }
    void TearDown() override
    {
        kiln::Trace::getInstance()->removeListener(traceId);
        HostTest::TearDown();
    }
    VKXInternalLibManager* lib() { return VKXInternalLibManager::getInstance(); }
    // The lambda refers to a local vector that is returned as soon as saveToAlbum does, so the
    // callback has to run within that call.
    std::vector<bool> save()
    {
        std::vector<bool> answers;
        lib()->saveToAlbum(image.get(), [&](bool ok) { answers.push_back(ok); }, "Bakewise");
        return answers;
    }

    int traceId = 0;
    std::vector<nlohmann::json> traced;
    kiln::RefPtr<kiln::Image> image;
};

TEST_F(VKXInternalLibManagerTest, AlbumSaveWritesAFreshPngIntoTheAlbumFolder)
{
    lib()->setPicturesFolder(writablePath() + "Pictures");
    EXPECT_EQ(save(), std::vector<bool>{true});
    std::string first = writablePath() + "Pictures/Bakewise/Bakewise_0001.png";
    EXPECT_EQ(lib()->getLastSavedPath(), first);
    kiln::Image back;
    ASSERT_TRUE(back.initWithImageFile(first));
    EXPECT_EQ(back.getWidth(), 4);
    EXPECT_EQ(back.getHeight(), 3);
    EXPECT_EQ(back.pixelAt(2, 1)[0], 200);

    // One save gives one event; the assertion also guards the indexing below it.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["ev"], "album");
    EXPECT_EQ(traced[0]["ok"], true);
    EXPECT_EQ(traced[0]["path"], first);
    EXPECT_EQ(traced[0]["bytes"].get<long long>(), static_cast<long long>(std::filesystem::file_size(first)));

    // The next save does not overwrite the first.
    EXPECT_EQ(save(), std::vector<bool>{true});
    EXPECT_EQ(lib()->getLastSavedPath(), writablePath() + "Pictures/Bakewise/Bakewise_0002.png");
}

TEST_F(VKXInternalLibManagerTest, AlbumSaveAnswersFalseWhenItCannotWrite)
{
    // A file where the pictures folder should be: nothing can go under it.
    std::ofstream(writablePath() + "blocked") << "x";
    lib()->setPicturesFolder(writablePath() + "blocked");
    EXPECT_EQ(save(), std::vector<bool>{false});
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["ok"], false);
    // A failed save is still traced, with a byte count of zero.
    EXPECT_EQ(traced[0]["bytes"], 0);

    // No picture at all.
    lib()->setPicturesFolder(writablePath() + "Pictures");
    std::vector<bool> answers;
    lib()->saveToAlbum(nullptr, [&](bool ok) { answers.push_back(ok); }, "Bakewise");
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(VKXInternalLibManagerTest, RecordingFormRecordsAndTouchesNothing)
{
    lib()->setRecording(true);
    lib()->setPicturesFolder(writablePath() + "Pictures");
    EXPECT_EQ(save(), std::vector<bool>{true});
    // Changes the answer of later saves only: the first save has already answered true.
    lib()->setRecordedAlbumAnswer(false);
    EXPECT_EQ(save(), std::vector<bool>{false});
    lib()->rateUs();
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "Pictures"));
    EXPECT_TRUE(traced.empty());
    // Two saves and one rating, in call order, so rateUs is at index 2; the save answered with
    // false is recorded as well.
    ASSERT_EQ(lib()->getCalls().size(), 3u);
    EXPECT_EQ(lib()->getCalls()[0].name, "saveToAlbum");
    EXPECT_EQ(lib()->getCalls()[0].args, std::vector<std::string>{"Bakewise"});
    EXPECT_EQ(lib()->getCalls()[2].name, "rateUs");
}

TEST_F(VKXInternalLibManagerTest, RatingTracesAndHasRatedReadsTheStoredSetting)
{
    lib()->rateUs();
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["ev"], "rate");
    EXPECT_FALSE(lib()->hasRated());  // the game stores "rated", not the facade
    kiln::UserDefault::getInstance()->setBoolForKey("rated", true);
    EXPECT_TRUE(lib()->hasRated());

    EXPECT_FALSE(lib()->isTablet());
    DeviceInfo::setDiagonal(9.7f);
    EXPECT_TRUE(lib()->isTablet());
    DeviceInfo::setDiagonal(-1);  // refused
    EXPECT_FLOAT_EQ(DeviceInfo::getDiagonal(), 9.7f);
}

}  // namespace
