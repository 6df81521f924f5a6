#pragma once
/// Sound recipes to Ogg, and sound lists to banks, for the packer.
///
/// A recipe is `.abc` (notes played by the General MIDI sound font) or `.sox` (a line of SoX synth
/// arguments for noises). Either may hold a directive line, `% render: loop SECONDS` in ABC or
/// `# render: loop SECONDS` in a SoX recipe: the sound is then cut to exactly that length with no
/// fade, so it loops cleanly. Other sounds lose their leading and trailing silence and fade out
/// briefly; `render: length SECONDS` cuts a long ringing tail at that length, with a longer fade. Every sound is
/// brought to one loudness (-18 dB RMS), with its peaks kept under -1 dB.
///
/// A sound list (`NAME.sounds`, one bank) has a line per event:
///   event:/ui/click  ui/click.abc  [bus:/Sfx | bus:/Music]  [volume 0.8]  [loop]
/// with the recipe relative to the list's folder; `#` starts a comment. An event path that holds a
/// space is written in double quotes: "event:/ui/a b"  ui/ab.abc
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torv::pack {

/// Renders `source` to `outOgg`. Returns an error text naming the file, empty on success.
std::string RenderSound(const std::filesystem::path& source, const std::filesystem::path& outOgg);

/// One event of a sound list.
struct SoundEntry {
    std::string path;              ///< "event:/ui/click"
    std::filesystem::path source;  ///< the recipe, resolved against the list's folder
    std::string bus = "bus:/Sfx";
    float volume = 1;
    bool looping = false;
    int line = 0;
};

/// Reads a sound list. Returns an error text "file:line: reason", empty on success.
std::string ReadSoundList(const std::filesystem::path& list, std::vector<SoundEntry>& entries);

/// A rendered event for a bank.
struct BankSound {
    std::string path;
    std::filesystem::path ogg;
    std::string bus = "bus:/Sfx";
    float volume = 1;
    bool looping = false;
};

/// Writes the bank file (replaced whole, never half-written). Returns an error text, empty on success.
std::string BuildBank(std::span<const BankSound> events, const std::filesystem::path& outPath);

/// A sound list to its bank: each recipe is rendered once into `renderDir` (again only when it is
/// newer than its Ogg there), then the bank is written to `outBank`. Returns an error text, empty
/// on success.
std::string PackSoundList(const std::filesystem::path& list, const std::filesystem::path& renderDir,
                          const std::filesystem::path& outBank);

}  // namespace torv::pack
