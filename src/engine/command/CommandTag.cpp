// The built-in keyword table.
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine {

namespace {

using T = CommandTag;
// Class names are spelled out in full so that the table reads as it is stored.
constexpr CommandTableEntry TABLE[] = {
    {T::TEXT, "Quenbrook.NovelEngine.Command.Text"},
    {T::TEXT2, "Quenbrook.NovelEngine.Command.Text2"},
    {T::NAMEPLATE, "Quenbrook.NovelEngine.Command.NamePlate"},
    {T::BGMPLAY, "Quenbrook.NovelEngine.Command.BGMPlay"},
    {T::BGMSTOP, "Quenbrook.NovelEngine.Command.BGMStop"},
    {T::SEPLAY, "Quenbrook.NovelEngine.Command.SEPlay"},
    {T::SESTOP, "Quenbrook.NovelEngine.Command.SEStop"},
    {T::BGSHOW, "Quenbrook.NovelEngine.Command.BackgroundShow"},
    {T::BGHIDE, "Quenbrook.NovelEngine.Command.BackgroundHide"},
    {T::STEELSHOW, "Quenbrook.NovelEngine.Command.SteelShow"},
    {T::STEELHIDE, "Quenbrook.NovelEngine.Command.SteelHide"},
    {T::BRANCHMENU, "Quenbrook.NovelEngine.Command.BranchMenu"},
    {T::BRANCHJUMP, "Quenbrook.NovelEngine.Command.BranchJump"},
    {T::BRANCHCANCEL, "Quenbrook.NovelEngine.Command.BranchCancel"},
    {T::FRIENDLYJUMP, "Quenbrook.NovelEngine.Command.FriendlyJump"},
    {T::JUMP, "Quenbrook.NovelEngine.Command.Jump"},
    {T::JUMP2, "Quenbrook.NovelEngine.Command.Jump2"},
    {T::LABEL, "Quenbrook.NovelEngine.Command.Label"},
    {T::CHARSHOW, "Quenbrook.NovelEngine.Command.CharacterShow"},
    {T::CHARHIDE, "Quenbrook.NovelEngine.Command.CharacterHide"},
    {T::CHARUPDATE, "Quenbrook.NovelEngine.Command.CharacterUpdate"},
    {T::RAINSTART, "Quenbrook.NovelEngine.Command.EffectRainStart"},
    {T::RAINSTOP, "Quenbrook.NovelEngine.Command.EffectRainStop"},
    {T::FIRESTART, "Quenbrook.NovelEngine.Command.EffectFireStart"},
    {T::FIRESTOP, "Quenbrook.NovelEngine.Command.EffectFireStop"},
    {T::SNOWSTART, "Quenbrook.NovelEngine.Command.EffectSnowStart"},
    {T::SNOWSTOP, "Quenbrook.NovelEngine.Command.EffectSnowStop"},
    {T::CUTINSHOW, "Quenbrook.NovelEngine.Command.CutinShow"},
    {T::CUTINHIDE, "Quenbrook.NovelEngine.Command.CutinHide"},
    {T::SHEETSHOW, "Quenbrook.NovelEngine.Command.SheetShow"},
    {T::SHEETHIDE, "Quenbrook.NovelEngine.Command.SheetHide"},
    {T::SHEETUPDATE, "Quenbrook.NovelEngine.Command.SheetUpdate"},
    {T::TRANSITION001, "Quenbrook.NovelEngine.Command.Transition001"},
    {T::TRANSITION002, "Quenbrook.NovelEngine.Command.Transition002"},
    {T::TRANSITION003, "Quenbrook.NovelEngine.Command.Transition003"},
    {T::UISHOW, "Quenbrook.NovelEngine.Command.UIShow"},
    {T::UIHIDE, "Quenbrook.NovelEngine.Command.UIHide"},
    {T::WAIT, "Quenbrook.NovelEngine.Command.Wait"},
    {T::NAMEINPUT, "Quenbrook.NovelEngine.Command.NameInput"},
    {T::NULL_COMMAND, "Quenbrook.NovelEngine.Command.Null"},
};

}  // namespace

// Each row pairs a keyword with a class name as plain text, and nothing here checks that the class
// exists. The name has to match a key of CommandClasses exactly, otherwise Create throws when a
// line with that keyword needs its object. Keywords must be unique, because the run-time table
// built from these rows keeps just the first of two equal ones. Changes made through
// CommandFactory::Register or Unregister affect that run-time copy and leave these rows as they
// are, which is what lets CommandFactory::Reset restore them.
std::span<const CommandTableEntry> BuiltInCommands() {
    // The span takes its length from the array, so a new row needs no count updated. The array is
    // a constexpr at namespace scope and lives as long as the program, so callers may keep the
    // span and the views in its entries.
    return TABLE;
}

}  // namespace Quenbrook::NovelEngine
