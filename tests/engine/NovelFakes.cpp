// The interpreter's test doubles.
#include "engine/NovelFakes.h"

#include "app/localization/TableText.h"
#include "engine/Context.h"

namespace Quenbrook::Testing {

// The live game starts with characters 0 to 5, which covers character 1 that the fixture plays.
MemorySaves::MemorySaves() {
    for (int id = 0; id <= 5; ++id) {
        live.character.TryAdd(id, NE::Data::CharacterSlotData(id));
    }
    global.currentLanguage = 22;
}

// Returns a new object each time, so changes to it reach the slot only through SaveGame. A slot
// never saved gives a fresh game with the same six characters and stays absent from the files.
std::unique_ptr<NE::Data::GameData> MemorySaves::LoadGame(int slot) {
    auto found = files.find(slot);
    if (found != files.end()) {
        return std::make_unique<NE::Data::GameData>(found->second);
    }
    auto fresh = std::make_unique<NE::Data::GameData>(slot);
    for (int id = 0; id <= 5; ++id) {
        fresh->character.TryAdd(id, NE::Data::CharacterSlotData(id));
    }
    return fresh;
}

void MemorySaves::SaveGame(int slot, const NE::Data::GameData& data) {
    files.insert_or_assign(slot, data);
    ++saveCount;
}

// The fade is cut to three characters, not rounded: 2 is recorded as "2.0" and 0.25 as "0.2".
void RecordingAudio::PlayBGM(const std::string& id, bool loop, float fadeSeconds) {
    bgm = id;
    playing = true;
    calls.push_back("PlayBGM " + id + (loop ? " loop " : " once ") +
                    std::to_string(fadeSeconds).substr(0, 3));
}

void RecordingAudio::StopBGM(float fadeSeconds) {
    // The id is cleared only while music plays. After Stop it therefore survives a StopBGM, though
    // the call is still recorded.
    if (playing) {
        bgm.clear();
        playing = false;
    }
    calls.push_back("StopBGM " + std::to_string(fadeSeconds).substr(0, 3));
}

void RecordingAudio::PlaySE(const std::string& id, bool loop) {
    // Only loops enter the list, and an id played twice is listed twice.
    if (loop) {
        loops.push_back(id);
    }
    calls.push_back("PlaySE " + id + (loop ? " loop" : " once"));
}

void RecordingAudio::StopSE(int channel) {
    // The whole list empties whatever the channel.
    loops.clear();
    calls.push_back("StopSE " + std::to_string(channel));
}

void RecordingAudio::Stop() {
    playing = false;
    calls.push_back("Stop");
}

// In auto play the completion flag is left as it was. Otherwise it is turned off, and the line
// stays open until CommandCancel ends the typing. Only normal play marks the line as read.
void FakeText::CommandExecute() {
    isPause = true;
    if (playMode == NE::PlayMode::AUTO) {
        return;  // typed out at once: completes when it starts
    }
    autoCompleteEvent = false;
    typing = true;
    if (playMode == NE::PlayMode::NORMAL) {
        context().AddReadLine(commandLine);
    }
}

void FakeText::CommandForward(bool screenUpdate) {
    isPause = screenUpdate;  // a text line passed in skip play does not stop it
}

bool FakeText::CommandCancel(bool force) {
    (void)force;
    if (typing) {
        // Cleared before the completion runs, so a cancel reached from inside it cannot complete
        // the line twice.
        typing = false;
        InvokeCompleteEvent();
    }
    return true;
}

void FakeText::PostExecute(NE::PlayMode mode) {
    AbstractCommand::PostExecute(mode);
}

void Transcript::OnLineStart(int line, const NE::ScriptLine& command, NE::PlayMode mode) {
    // An empty command leaves the keyword blank but keeps the space before it.
    std::string text = "exec " + std::to_string(line) + " " + (command.empty() ? "" : command[0]);
    if (withMode) {
        text += " @" + std::to_string(static_cast<int>(mode));
    }
    lines.push_back(text);
}

void Transcript::OnModeChange(NE::PlayMode mode, int line) {
    if (withModeChanges) {
        lines.push_back("mode " + std::string(NE::PlayModeName(mode)) + " " + std::to_string(line));
    }
}

void Transcript::OnPauseInMode(int line, NE::PlayMode mode) {
    if (withModeChanges) {
        lines.push_back("pause " + std::to_string(line) + " in " + std::string(NE::PlayModeName(mode)));
    }
}

// One vector element makes one script line: "ジャンプ|A" becomes the keyword and one argument. An
// empty vector gives an empty script.
NE::ScriptData Script(const std::vector<std::string>& lines) {
    NE::ScriptData script;
    for (const std::string& line : lines) {
        script.push_back(Text::Split(line, '|'));
    }
    return script;
}

}  // namespace Quenbrook::Testing
