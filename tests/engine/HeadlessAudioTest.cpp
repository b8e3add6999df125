// The headless audio keeps the audio manager's bookkeeping rules that the sound commands read back.
#include <gmock/gmock.h>

#include "engine/HeadlessAudio.h"

namespace Quenbrook::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(HeadlessAudioTest, MusicAndLoopsAreRecordedAsTheAudioManagerRecordsThem) {
    NovelEngine::HeadlessAudio audio;
    audio.StopBGM(0);
    EXPECT_FALSE(audio.IsPlayBGM());
    audio.PlayBGM("3", true, 2);
    EXPECT_TRUE(audio.IsPlayBGM());
    EXPECT_EQ(audio.IsPlayBGMId(), "3");
    audio.Stop();  // everything silent, the record kept
    EXPECT_FALSE(audio.IsPlayBGM());
    EXPECT_EQ(audio.IsPlayBGMId(), "3");
    audio.StopBGM(1);  // nothing plays: the id stays
    EXPECT_EQ(audio.IsPlayBGMId(), "3");
    audio.PlayBGM("4", true, 0);
    audio.StopBGM(1);
    EXPECT_EQ(audio.IsPlayBGMId(), "");

    audio.PlaySE("1", true);
    audio.PlaySE("2", false);
    audio.PlaySE("1", true);
    EXPECT_THAT(audio.IsPlaySEId(), ElementsAre("1", "1"));
    audio.StopSE(2);  // one source, but the list empties
    EXPECT_THAT(audio.IsPlaySEId(), IsEmpty());
}

}  // namespace
}  // namespace Quenbrook::Testing
