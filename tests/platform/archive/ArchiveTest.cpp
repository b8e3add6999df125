// Tests of the archive container: writing, opening from memory, typed lookups and unloading.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveTestData.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/render/Texture.h"

namespace Quenbrook::Platform {
namespace {

using Testing::Bytes;
using Testing::PngHeader;

// The ending of an entry name decides the asset type: ".png" is a sprite, ".txt" or no ending is
// text, ".ogg" is a clip, and ".template.json" and ".material.json" have types of their own.
// "button.sprite.json" is no asset of its own kind but the settings for "button.png".
std::unique_ptr<Archive> SampleArchive() {
    ArchiveWriter writer;
    writer.Add("b01.png", PngHeader(960, 540));
    writer.Add("button.png", PngHeader(64, 32));
    writer.Add("button.sprite.json", Bytes(R"({"border": {"left": 8, "right": 8, "top": 4, "bottom": 2},
                                                 "pivot": {"x": 0, "y": 1}})"));
    writer.Add("story_01_002.txt", Bytes("1\tfile\tnone"));
    writer.Add("localize_text", Bytes("0000-0001\tはい"));
    // Not playable sound; loading a clip hands back the bytes unchanged, so any content will do.
    writer.Add("se_012.ogg", Bytes("OggS-not-really"));
    writer.Add("Dialog.template.json", Bytes(R"({"name": "Dialog"})"));
    writer.Add("slit.material.json", Bytes(R"({"shader": "Slit", "floats": {"_Value": 0.25}})"));
    writer.Add("faces/deep/c_0001_01.png", PngHeader(300, 600));
    // The second argument is a label for the archive, which error messages put in front of the
    // entry name.
    return Archive::Open(writer.Finish(), "sample");
}

TEST(ArchiveTest, ListsEveryEntryAndFindsAssetsByShortKeyOrEntryName) {
    auto archive = SampleArchive();
    // The nine names include the settings entry "button.sprite.json".
    EXPECT_EQ(archive->GetAllAssetNames().size(), 9u);
    // The same sprite is found by its bare name, by its path without the ending and by its full
    // entry name; name and path come out the same each time.
    for (std::string_view name : {"c_0001_01", "faces/deep/c_0001_01", "faces/deep/c_0001_01.png"}) {
        SCOPED_TRACE(name);
        auto sprite = archive->LoadAsset<SpriteAsset>(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, "c_0001_01");
        EXPECT_EQ(sprite->path, "faces/deep/c_0001_01.png");
        EXPECT_EQ(sprite->width, 300);
        EXPECT_EQ(sprite->height, 600);
    }
    EXPECT_TRUE(archive->Contains("story_01_002"));
    EXPECT_TRUE(archive->Contains("localize_text"));
    EXPECT_FALSE(archive->Contains("story_01_003"));
}

TEST(ArchiveTest, AnAssetIsFoundOnlyAsItsOwnType) {
    auto archive = SampleArchive();
    // Asking for a name as the wrong type gives null, the same as for a name that is not there,
    // and does not throw.
    EXPECT_EQ(archive->LoadAsset<TextAsset>("b01"), nullptr);
    EXPECT_EQ(archive->LoadAsset<SpriteAsset>("story_01_002"), nullptr);
    EXPECT_EQ(archive->LoadAsset<AudioClipAsset>("Dialog"), nullptr);
    EXPECT_FALSE(archive->Contains("button.sprite", AssetType::Text));
    EXPECT_EQ(archive->LoadAsset<TextAsset>("story_01_002")->text, "1\tfile\tnone");
    EXPECT_EQ(archive->LoadAsset<TextAsset>("localize_text")->text, "0000-0001\tはい");
    EXPECT_EQ(archive->LoadAsset<TemplateAsset>("Dialog")->json, R"({"name": "Dialog"})");
    auto clip = archive->LoadAsset<AudioClipAsset>("se_012");
    EXPECT_EQ(clip->format, "ogg");
    EXPECT_EQ(clip->bytes, Bytes("OggS-not-really"));
}

TEST(ArchiveTest, SpriteSettingsGiveBordersAndPivotAndDefaultToNone) {
    auto archive = SampleArchive();
    auto button = archive->LoadAsset<SpriteAsset>("button");
    // The order of the border values is left, bottom, right, top, so the 2 from "bottom" comes
    // second and the 4 from "top" last.
    EXPECT_EQ(button->border, (SpriteBorder{8, 2, 8, 4}));
    EXPECT_EQ(button->pivot, (Vector2{0, 1}));
    EXPECT_EQ(button->format, "png");
    // "b01.png" has no settings entry, so it gets no border and a pivot in the centre.
    auto background = archive->LoadAsset<SpriteAsset>("b01");
    EXPECT_FALSE(background->border.Any());
    EXPECT_EQ(background->pivot, (Vector2{0.5f, 0.5f}));
}

TEST(ArchiveTest, MaterialCarriesShaderAndFloats) {
    auto archive = SampleArchive();
    auto slit = archive->LoadAsset<MaterialAsset>("slit");
    ASSERT_NE(slit, nullptr);
    // The JSON has no name field; the name comes from the entry.
    EXPECT_EQ(slit->material.name, "slit");
    EXPECT_EQ(slit->material.shader, "Slit");
    EXPECT_FLOAT_EQ(slit->material.GetFloat("_Value"), 0.25f);
}

TEST(ArchiveTest, TheSameAssetIsHandedOutOnceUntilReleased) {
    auto archive = SampleArchive();
    auto first = archive->LoadAsset<SpriteAsset>("b01");
    EXPECT_EQ(archive->LoadAsset<SpriteAsset>("b01"), first);
    // While an asset is not released, loading it again returns the same object. After Release the
    // archive builds a new one with its bytes loaded afresh, not the released one.
    first->Release();
    auto again = archive->LoadAsset<SpriteAsset>("b01");
    EXPECT_NE(again, first);
    EXPECT_FALSE(again->bytes.empty());
}

TEST(ArchiveTest, UnloadReleasesHandedOutAssetsOnlyWhenAsked) {
    auto keep = SampleArchive();
    auto kept = keep->LoadAsset<TextAsset>("story_01_002");
    // With false, assets already handed out keep their content, but the archive itself stops
    // serving: even a name loaded a moment ago now gives null.
    keep->Unload(false);
    EXPECT_TRUE(keep->IsUnloaded());
    EXPECT_FALSE(kept->released);
    EXPECT_EQ(kept->text, "1\tfile\tnone");
    EXPECT_EQ(keep->LoadAsset<TextAsset>("story_01_002"), nullptr);

    auto drop = SampleArchive();
    auto dropped = drop->LoadAsset<SpriteAsset>("b01");
    // With true, assets that callers still hold are marked released and lose their bytes.
    drop->Unload(true);
    EXPECT_TRUE(dropped->released);
    EXPECT_TRUE(dropped->bytes.empty());
}

TEST(ArchiveTest, BytesThatAreNoZipFailToOpen) {
    // No bytes at all, plain text, and the start of a picture, which is binary data of another
    // format.
    const std::vector<uint8_t> cases[] = {Bytes(""), Bytes("definitely not a zip"), PngHeader(1, 1)};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_THROW(Archive::Open(cases[i], "broken"), ArchiveError) << "case " << i;
    }
}

TEST(ArchiveTest, ACutOffArchiveDoesNotOpenAndADamagedEntryFailsToLoad) {
    ArchiveWriter writer;
    // A clip is stored uncompressed behind a 30-byte local header and its 8-byte name, so a length
    // of 1000 puts byte 100, changed below, well inside the data.
    writer.Add("clip.ogg", std::vector<uint8_t>(1000, 'a'));
    std::vector<uint8_t> bytes = writer.Finish();
    // A zip ends with its directory and a 22-byte end record that readers start from; cutting 30
    // bytes removes that record.
    EXPECT_THROW(Archive::Open(std::vector<uint8_t>(bytes.begin(), bytes.end() - 30), "cut"), ArchiveError);

    bytes[100] ^= 0xff;  // inside the stored clip: the checksum no longer matches
    // Opening still works, since the headers are intact. The damage shows when the entry is read,
    // and the error names both archive and entry.
    auto archive = Archive::Open(bytes, "damaged");
    try {
        archive->LoadAsset<AudioClipAsset>("clip");
        FAIL() << "expected an error";
    } catch (const ArchiveError& error) {
        EXPECT_NE(std::string(error.what()).find("damaged: clip.ogg"), std::string::npos) << error.what();
    }
}

// Sets the uncompressed size that the local and the central header of every entry declare.
void DeclareSize(std::vector<uint8_t>& bytes, uint32_t size) {
    // 46 bytes is the fixed part of a central header. The bound keeps the furthest access, at +
    // 27, inside the buffer, and adding to "at" instead of subtracting from the size avoids
    // wrapping round when the buffer is shorter than that.
    for (size_t at = 0; at + 46 <= bytes.size(); ++at) {
        // A local header starts with "PK" 3 4 and a central one with "PK" 1 2. Both are rewritten
        // so that the two declared sizes agree.
        const bool local =
            bytes[at] == 'P' && bytes[at + 1] == 'K' && bytes[at + 2] == 3 && bytes[at + 3] == 4;
        const bool central =
            bytes[at] == 'P' && bytes[at + 1] == 'K' && bytes[at + 2] == 1 && bytes[at + 3] == 2;
        if (local || central) {
            for (int i = 0; i < 4; ++i) {
                // The size field is at offset 22 in a local header and 24 in a central one, lowest
                // byte first: 0xF7FFFF87 is written as 87 FF FF F7.
                bytes[at + (local ? 22 : 24) + i] = static_cast<uint8_t>(size >> (8 * i));
            }
        }
    }
}

// Found by fuzzing: a 5 KB archive whose header claimed a 4 GB entry made the reader allocate 4 GB.
TEST(ArchiveTest, AnEntryDeclaringMoreThanItsDataCanHoldIsDamagedAndAllocatesNothing) {
    for (const char* entry : {"notes.txt", "clip.ogg"}) {  // deflated, stored
        ArchiveWriter writer;
        writer.Add(entry, Bytes("a few bytes of text"));
        std::vector<uint8_t> bytes = writer.Finish();
        DeclareSize(bytes, 0xF7FFFF87u);
        // The false size does not stop the archive from opening; ReadEntry is the call that must
        // refuse it.
        auto archive = Archive::Open(bytes, "sound/se");
        try {
            archive->ReadEntry(entry);
            FAIL() << "expected an error for " << entry;
        } catch (const ArchiveError& error) {
            // Searches for the start of the message, where 4160749447 is 0xF7FFFF87 in decimal,
            // and leaves the rest of the wording open.
            EXPECT_NE(
                std::string(error.what())
                    .find(std::string("sound/se: ") + entry + ": damaged entry: declared size 4160749447"),
                std::string::npos)
                << error.what();
        }
    }
}

TEST(ArchiveTest, BadSpriteSettingsNameTheEntryAndField) {
    ArchiveWriter writer;
    writer.Add("b.png", PngHeader(4, 4));
    writer.Add("b.sprite.json", Bytes(R"({"border": {"left": "wide"}})"));
    auto archive = Archive::Open(writer.Finish(), "ui/common");
    try {
        // Loading the picture also reads its settings, so the error names "b.sprite.json" and the
        // path of the field inside it, not "b.png".
        archive->LoadAsset<SpriteAsset>("b");
        FAIL() << "expected an error";
    } catch (const ArchiveError& error) {
        EXPECT_STREQ(error.what(), "ui/common: b.sprite.json: border.left: expected a number");
    }
}

TEST(ArchiveTest, PicturesAndAudioAreStoredTextIsDeflated) {
    ArchiveWriter writer;
    // All three contents are one repeated byte and would shrink well. That the first two are
    // stored anyway shows that the ending of the name decides, not the content or the gain.
    writer.Add("a.ogg", std::vector<uint8_t>(4096, 7));
    writer.Add("b.png", std::vector<uint8_t>(4096, 7));
    writer.Add("c.txt", std::vector<uint8_t>(4096, 'x'));
    std::vector<uint8_t> bytes = writer.Finish();
    // The 0 leaves the buffer in the hands of the vector, so "bytes" has to outlive the zip
    // handle.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    ASSERT_NE(zip, nullptr);
    zip_stat_t stat;
    for (const auto& [name, method] : {std::pair{"a.ogg", ZIP_CM_STORE}, std::pair{"b.png", ZIP_CM_STORE},
                                       std::pair{"c.txt", ZIP_CM_DEFLATE}}) {
        ASSERT_EQ(zip_stat(zip, name, 0, &stat), 0);
        EXPECT_EQ(stat.comp_method, method) << name;
    }
    // Closes the handle without writing anything back.
    zip_discard(zip);
}

TEST(ArchiveTest, WritingTheSameEntriesGivesTheSameBytes) {
    // Each call uses a writer of its own, so the output must not depend on anything like the time
    // of writing. Both add the entries in the same order; whether order matters is not tested.
    auto build = [] {
        ArchiveWriter writer;
        writer.Add("z.txt", Bytes("last"));
        writer.Add("a.txt", Bytes("first"));
        return writer.Finish();
    };
    EXPECT_EQ(build(), build());
}

TEST(ArchiveTest, WriterRefusesUnsafeAndDuplicateNames) {
    ArchiveWriter writer;
    // A slash between folder and name is allowed, which the refused names below must be read
    // against.
    writer.Add("ok/name.txt", Bytes("x"));
    // The name alone makes it a duplicate, even though the content differs.
    EXPECT_THROW(writer.Add("ok/name.txt", Bytes("y")), ArchiveError);
    // In turn: an empty name, an absolute path, a step to the parent folder, a backslash, and an
    // empty part between two slashes.
    for (std::string_view bad : {"", "/abs", "../up", "a\\b", "a//b"}) {
        EXPECT_THROW(writer.Add(std::string(bad), Bytes("x")), ArchiveError) << bad;
    }
}

TEST(ArchiveTest, ASpriteAssetDecodesIntoADrawableSpriteWithItsBorders) {
    // A real 2 x 1 PNG, written by SDL_image into memory.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    // A memory stream cannot grow, so the buffer is made far larger than a picture of two pixels
    // needs.
    std::vector<uint8_t> png(4096);
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The last argument 0 keeps the stream open, because its position is needed next.
    ASSERT_EQ(IMG_SavePNG_RW(surface, out, 0), 0);
    // The position after saving is the length of the PNG; the unused rest of the buffer is cut
    // off.
    png.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);

    ArchiveWriter writer;
    writer.Add("frame.png", png);
    writer.Add("frame.sprite.json", Bytes(R"({"border": {"left": 1}})"));
    auto archive = Archive::Open(writer.Finish(), "ui/common");
    auto asset = archive->LoadAsset<SpriteAsset>("frame");
    EXPECT_EQ(asset->width, 2);
    EXPECT_EQ(asset->height, 1);
    // This step decodes the pixels, which is why the test needs a complete picture and not just a
    // PngHeader.
    auto sprite = SpriteFromAsset(*asset);
    EXPECT_EQ(sprite->Width(), 2);
    EXPECT_EQ(sprite->Height(), 1);
    EXPECT_EQ(sprite->border.left, 1);
    EXPECT_EQ(sprite->name, "frame");
    asset->Release();
    // A released asset has no bytes left to decode, so a sprite has to be made before Release.
    EXPECT_THROW(SpriteFromAsset(*asset), std::runtime_error);
}

TEST(ArchiveTest, AnEmptyArchiveOpensWithNoAssets) {
    // A writer without entries still produces an archive that opens, whereas the zero-length input
    // in the earlier test is refused.
    auto archive = Archive::Open(ArchiveWriter().Finish(), "empty");
    EXPECT_TRUE(archive->GetAllAssetNames().empty());
    EXPECT_FALSE(archive->Contains("anything"));
}

}  // namespace
}  // namespace Quenbrook::Platform
