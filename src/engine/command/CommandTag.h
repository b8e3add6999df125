// The script keywords and the keyword table that names each keyword's command class.
#pragma once

#include <span>
#include <string_view>

namespace Quenbrook::NovelEngine {

// Holds the exact words that select a command, together with the row type that ties such a word to
// a class name. The words serve in two directions: CommandFactory looks up a script line's keyword
// among them, and commands put them at the head of the undo lines they build for rewinding.
// Changing one here therefore changes both uses together, but scripts that still contain the old
// word would run as "NULL".
struct CommandTag {
    static constexpr std::string_view TEXT = "テキスト";
    // Keywords are matched whole, so this one is not mistaken for the shorter keyword it begins
    // with. The digit is the ASCII one; a full-width digit would make a different, unknown
    // keyword.
    static constexpr std::string_view TEXT2 = "テキスト2";
    static constexpr std::string_view NAMEPLATE = "ネームプレート";
    static constexpr std::string_view BGMPLAY = "BGM再生";
    static constexpr std::string_view BGMSTOP = "BGM停止";
    static constexpr std::string_view SEPLAY = "SE再生";
    static constexpr std::string_view SESTOP = "SE停止";
    static constexpr std::string_view BGSHOW = "背景表示";
    static constexpr std::string_view BGHIDE = "背景非表示";
    static constexpr std::string_view STEELSHOW = "スチル表示";
    static constexpr std::string_view STEELHIDE = "スチル非表示";
    static constexpr std::string_view BRANCHMENU = "分岐";
    static constexpr std::string_view BRANCHJUMP = "分岐ジャンプ";
    static constexpr std::string_view BRANCHCANCEL = "分岐キャンセル";
    static constexpr std::string_view FRIENDLYJUMP = "親密度ジャンプ";
    static constexpr std::string_view JUMP = "ジャンプ";
    static constexpr std::string_view JUMP2 = "ジャンプ2";
    static constexpr std::string_view LABEL = "ラベル";
    static constexpr std::string_view CHARSHOW = "キャラクター表示";
    static constexpr std::string_view CHARHIDE = "キャラクター非表示";
    static constexpr std::string_view CHARUPDATE = "キャラクター更新";
    static constexpr std::string_view RAINSTART = "雨表示";
    static constexpr std::string_view RAINSTOP = "雨非表示";
    static constexpr std::string_view FIRESTART = "炎表示";
    static constexpr std::string_view FIRESTOP = "炎非表示";
    static constexpr std::string_view SNOWSTART = "雪表示";
    static constexpr std::string_view SNOWSTOP = "雪非表示";
    static constexpr std::string_view CUTINSHOW = "カットイン表示";
    static constexpr std::string_view CUTINHIDE = "カットイン非表示";
    static constexpr std::string_view SHEETSHOW = "シート表示";
    static constexpr std::string_view SHEETHIDE = "シート非表示";
    static constexpr std::string_view SHEETUPDATE = "シート更新";
    // The leading zeros belong to the keyword, so the same word ending in a plain "1" would not be
    // found.
    static constexpr std::string_view TRANSITION001 = "トランジション001";
    static constexpr std::string_view TRANSITION002 = "トランジション002";
    static constexpr std::string_view TRANSITION003 = "トランジション003";
    static constexpr std::string_view UISHOW = "UI表示";
    static constexpr std::string_view UIHIDE = "UI非表示";
    static constexpr std::string_view WAIT = "ウェイト";
    static constexpr std::string_view NAMEINPUT = "名前入力";
    // "NULL" itself is a macro name in C++.
    static constexpr std::string_view NULL_COMMAND = "NULL";
};

// Both members are views that own no text, so they must refer to storage that outlives the entry;
// the built-in rows use string constants.
struct CommandTableEntry {
    std::string_view keyword;
    std::string_view className;  // full class name, resolved only when a command is created
};

// Every built-in keyword with its command class, in one table.
std::span<const CommandTableEntry> BuiltInCommands();

}  // namespace Quenbrook::NovelEngine
